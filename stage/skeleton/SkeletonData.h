#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "render/Texture.h"

namespace stage {

/// A picture on a bone.
struct Attachment {
    std::string name;
    SpriteFrame frame;
    Vec2 centre{0, 0};   // in the bone's space
    float rotation = 0;  // degrees, anticlockwise
    float scale = 1;
};

/// What all skeletons made from one pair of files share. assets/README.md describes their sources.
struct SkeletonData {
    static constexpr int None = -1;

    struct Bone {
        std::string name;
        int parent = None;  // always an earlier bone
        Vec2 place{0, 0};
    };

    struct Slot {
        std::string name;
        int bone = 0;
        float alpha = 1;
        std::vector<Attachment> attachments;
        int shown = None;
    };

    template <class Value>
    struct Key {
        float time;
        Value value;
    };

    struct BoneTimeline {
        int bone = 0;
        std::vector<Key<Vec2>> move;
        std::vector<Key<float>> rotate;
        std::vector<Key<Vec2>> scale;
    };

    struct SlotTimeline {
        int slot = 0;
        std::vector<Key<int>> shown;
    };

    struct Animation {
        std::string name;
        float duration = 0;
        std::vector<BoneTimeline> bones;
        std::vector<SlotTimeline> slots;
    };

    std::vector<Bone> bones;
    std::vector<Slot> slots;  // in drawing order
    std::vector<Animation> animations;

    enum class Failure { Atlas, Skeleton };

    /// Null if a file can't be read. That file is reported, and `failure` says which it was.
    static std::shared_ptr<const SkeletonData> load(const std::string& jsonFile, const std::string& atlasFile,
                                                    float scale = 1, Failure* failure = nullptr);
};

/// The index of the first element of that name, or SkeletonData::None.
template <class Named>
int indexByName(const std::vector<Named>& list, const std::string& name) {
    for (size_t i = 0; i < list.size(); ++i) {
        if (list[i].name == name) return static_cast<int>(i);
    }
    return SkeletonData::None;
}

}  // namespace stage
