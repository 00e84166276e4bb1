#pragma once

#include <optional>

#include "StageNames.h"
#include "skeleton/Skeleton.h"

namespace seaglow {

/// A sprite on a skeleton that follows one of its bones.
class KtSkeletonSprite : public Sprite {
public:
    /// The skeleton owns the sprite. `part` is in pixels from the picture's top left.
    static KtSkeletonSprite* create(Skeleton* skeleton, const std::string& file, std::optional<Rect> part = {});

    KtSkeletonSprite(Skeleton* skeleton, const std::string& file) : Sprite(file), skeleton(skeleton) {}

    /// The offsets are added to the bone's own place, rotation and scale.
    void AttachBone(const std::string& name, float offsetX = 0, float offsetY = 0, float rotation = 0, float scaleX = 0,
                    float scaleY = 0);
    void CanUpdatePosition(bool on) { followsPosition = on; }
    void CanUpdateRotation(bool on) { followsRotation = on; }
    void CanUpdateScaling(bool on) { followsScale = on; }
    /// Adds an animation to the list of excluded ones, if the skeleton has it.
    void ExcludedAnimationInList(const std::string& animation);

    // Kept for the owner; the sprite does not act on them.
    bool forcedVisible = false;
    int track = 0;
    std::vector<std::string> excludedAnimations;

private:
    void update(float seconds) override;

    Skeleton* skeleton;
    std::string bone;
    Vec2 positionOffset{0, 0};
    float rotationOffset = 0;
    Vec2 scaleOffset{0, 0};
    bool followsPosition = true;
    bool followsRotation = true;
    bool followsScale = true;
};

}  // namespace seaglow
