/*
 * Wipes three patches of mud off her face with the towel. Each call to useTowel fades the patches
 * under the tool's tip by one step. As soon as none is left on the face, the same call ends the
 * towel's turn and hands over.
 */
#include <algorithm>

#include "Phase2.h"

namespace seaglow {
namespace {

struct Mud {
    const char* bone;
    const char* slot;
};

constexpr std::array<Mud, 3> MudPatches{{
    {"black_drut_1", "black_drut_1"},
    {"bone6", "black_drut_2"},
    {"black_drut_3", "black_drut_3"},
}};

}  // namespace

void Phase2::useTowel() {
    for (const Mud& mud : MudPatches) {
        if (isOnFace(mud.slot) && tipReaches(placeOfBone(mud.bone))) wipe(mud.slot);
    }
    if (std::ranges::none_of(MudPatches, [this](const Mud& mud) { return isOnFace(mud.slot); })) finishTowel();
}

void Phase2::wipe(const std::string& slot) {
    if (!isBusy()) {
        keepBusy(0.57);
        toolSoundId = playEffect("towel.mp3");
    }
    const auto left = static_cast<float>(girl->slotAlpha(slot) - 0.3);
    // From an alpha of 1 the first wipe leaves 0.7. The second would leave 0.4, which is not above
    // 0.6 and so becomes 0: two wipes clear a patch.
    girl->setSlotAlpha(slot, left <= 0.6 ? 0 : left);
}

void Phase2::finishTowel() {
    tickOff(1);
    cheer();
    endDrag();
    heldTool.remove();
    backOnShelf(Towel);
    handOver(0, {372, 244});
    ChangeAnimation(Mood::Happy);
    act("P_2_Laugh");
}

}  // namespace seaglow
