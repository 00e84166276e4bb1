/*
 * Copies a bone's place, turn and size onto a sprite. AttachBone() picks the bone and starts the
 * updates, and each update() then reads the bone's current pose and adds the offsets.
 */
#include "KtSkeletonSprite.h"

#include <cmath>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

namespace seaglow {

KtSkeletonSprite* KtSkeletonSprite::create(Skeleton* skeleton, const std::string& file, std::optional<Rect> part) {
    auto* sprite = skeleton->addChild(std::make_unique<KtSkeletonSprite>(skeleton, file));
    if (part) sprite->setFrame({sprite->texture(), *part});
    return sprite;
}

void KtSkeletonSprite::AttachBone(const std::string& name, float offsetX, float offsetY, float rotation, float scaleX,
                                  float scaleY) {
    // An unknown name changes nothing: an earlier attachment stays, and a sprite without one stays
    // unscheduled.
    if (!skeleton->boneTransform(name)) return logDebug("Argument must be non-NULL, Can not find Bone");
    bone = name;
    positionOffset = {offsetX, offsetY};
    rotationOffset = rotation;
    scaleOffset = {scaleX, scaleY};
    scheduleUpdate();
}

void KtSkeletonSprite::ExcludedAnimationInList(const std::string& animation) {
    if (indexByName(skeleton->data().animations, animation) == SkeletonData::None)
        return logError("Invalid Animation Name");
    excludedAnimations.push_back(animation);
}

void KtSkeletonSprite::update(float /*seconds*/) {
    const Transform pose = skeleton->boneTransform(bone).value_or(Transform(1));
    if (followsPosition) setPosition(Vec2(pose[2]) + positionOffset);
    // The first column of the pose is the bone's x axis, and its angle is subtracted because
    // rotation counts the other way: an axis of (0, 1) is 90 degrees and gives the offset minus
    // 90.
    if (followsRotation) setRotation(rotationOffset - glm::degrees(std::atan2(pose[0].y, pose[0].x)));
    if (followsScale) setScale(Vec2{glm::length(pose[0]), glm::length(pose[1])} + scaleOffset);
}

}  // namespace seaglow
