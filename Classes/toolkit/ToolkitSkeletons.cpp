/*
 * Finds a skeleton's slots and animations by name and logs what its data holds. Names and
 * durations come from the data, while hiding and showing set the alpha of slots on the skeleton
 * itself.
 */
#include <algorithm>
#include <cctype>

#include "Toolkit.h"

namespace seaglow {

void HideSlot(Skeleton* skeleton, const std::string& slot) { skeleton->setSlotAlpha(slot, 0); }

// Sets full alpha whatever the slot had before, so a half-transparent slot does not get its
// earlier value back.
void ShowSlot(Skeleton* skeleton, const std::string& slot) { skeleton->setSlotAlpha(slot, 1); }

// Case counts in the match, and an empty `part` is found in every name, so it hides all slots. The
// logged index is the slot's place in the data, not a count of those hidden.
void HideSlotSubStr(Skeleton* skeleton, const std::string& part) {
    for (int index = 0; const auto& slot : skeleton->data().slots) {
        logDebug("Slot %s", slot.name.c_str());
        logDebug("Str %s", part.c_str());
        if (slot.name.find(part) != std::string::npos) {
            HideSlot(skeleton, slot.name);
            logDebug("Hidden %d", index);
        }
        ++index;
    }
}

void ShowSlotSubStr(Skeleton* skeleton, const std::string& part) {
    for (int index = 0; const auto& slot : skeleton->data().slots) {
        if (slot.name.find(part) != std::string::npos) {
            ShowSlot(skeleton, slot.name);
            logDebug("show %d", index);
        }
        ++index;
    }
}

float GetAnimationDuration(const Skeleton* skeleton, const std::string& animation) {
    const auto& animations = skeleton->data().animations;
    const int index = indexByName(animations, animation);
    // An unknown name gives None, which must be ruled out before the result serves as an index.
    return index == SkeletonData::None ? 0 : animations[index].duration;
}

bool CompareRunningAnimation(const Skeleton* skeleton, const std::string& animation) {
    // The empty name is turned away first, so it cannot match a track whose current name is empty
    // too.
    return !animation.empty() && skeleton->currentAnimation(0) == animation;
}

std::string GetRandomTapAnimation(const Skeleton* skeleton) {
    std::vector<std::string> names;
    for (const auto& animation : skeleton->data().animations) {
        std::string lower = animation.name;
        // The letter is taken as unsigned char because tolower is undefined for the negative
        // values a plain char can hold. Only the copy is lowered; the name that is returned keeps
        // its case.
        std::ranges::transform(lower, lower.begin(), [](unsigned char letter) { return std::tolower(letter); });
        if (lower.find("tap") != std::string::npos) names.push_back(animation.name);
    }
    // The fallback is an ordinary string, so callers compare with it before they play the result.
    return names.empty() ? "NOTFOUND" : randomOf(names);
}

void PrintAllAnimation(const Skeleton* skeleton) {
    for (const auto& animation : skeleton->data().animations)
        logDebug("%s,%f", animation.name.c_str(), animation.duration);
}

void PrintAllSlots(const Skeleton* skeleton) {
    for (const auto& slot : skeleton->data().slots) logDebug("%s", slot.name.c_str());
}

void PrintAllBones(const Skeleton* skeleton) {
    for (const auto& bone : skeleton->data().bones) logDebug("%s", bone.name.c_str());
}

void PrintAllBonesPosition(const Skeleton* skeleton) {
    // The lines come in the same order as those of PrintAllBones, which gives the names that
    // belong to these places.
    for (const auto& bone : skeleton->data().bones) {
        const Vec2 place = skeleton->bonePosition(bone.name);
        logDebug("X:%f,Y:%f", place.x, place.y);
    }
}

}  // namespace seaglow
