/*
 * Burns two dark marks off the face with the laser. While the tool is dragged, useLaser looks for
 * a visible mark under the tip, burnMark parks the tool beside it and runs the burn, and
 * putLaserBack brings in the next tool once both slots are hidden. The slots' visibility is the
 * progress record, so there is no separate counter.
 */
#include "Phase2.h"

namespace seaglow {
namespace {

constexpr const char* ForeheadMark = "dark_Black_part_1";
constexpr const char* CheekMark = "dark_Black_part_2";

}  // namespace

struct Phase2::LaserMark {
    const char* slot;
    Vec2 place;
    Vec2 toolPlace;
};

void Phase2::addLaserRay() {
    laserRay = AddParticle(heldTool.get(), "LaserRay.plist", {70, heldTool->size().height - 35}, true, false, -10);
    laserRay->setGrouped(true);
}

void Phase2::hintLaser() {
    if (isOnFace(ForeheadMark)) showArrow(0, {210, 700}, Pointing::Right, -10);
    if (isOnFace(CheekMark)) showArrow(1, {484, 525}, Pointing::Left, 10);
}

void Phase2::useLaser() {
    static constexpr std::array<LaserMark, 2> Marks{{
        {CheekMark, {438, 518}, {620, 295}},
        {ForeheadMark, {255, 717}, {453, 470}},
    }};
    for (const LaserMark& mark : Marks) {
        if (isOnFace(mark.slot) && tipReaches(mark.place)) return burnMark(mark);
    }
}

void Phase2::burnMark(const LaserMark& mark) {
    act("P_2_Laser_Use", 2);
    if (!isBusy()) background->run(KtSoundAction::create("Laser Gun.mp3", 1.49));
    workAt(mark.toolPlace, 3);
    laserRay->restart();

    const auto clearMark = [this, mark] {
        HideSlot(girl, mark.slot);
        // The ray hangs on a handle because it can be gone before this runs.
        if (laserRay) laserRay->stop();
        act("P_2_Idle");
    };
    // Removal comes last, since the sequence runs on the very sprite it removes.
    heldTool->run(
        sequence(wait(2), call(clearMark), flyToShelf(Laser), call([this] { putLaserBack(); }), removeSelf()));
}

void Phase2::putLaserBack() {
    backOnShelf(Laser);
    // With one mark left the laser just waits on the shelf to be taken again.
    if (isOnFace(ForeheadMark) || isOnFace(CheekMark)) return;
    handOver(0.1, {362, 239});
    tickOff(3);
    act("P_2_Laugh");
    cheer();
}

}  // namespace seaglow
