#pragma once

#include <deque>
#include <glm/vec4.hpp>
#include <map>

#include "scene/Node.h"
#include "skeleton/SkeletonData.h"

namespace stage {

/// An animated figure, placed by its own origin. A slot, bone or animation that it lacks is reported, and the call
/// does nothing.
class Skeleton : public Node {
public:
    /// Without data it draws nothing.
    explicit Skeleton(std::shared_ptr<const SkeletonData> data = nullptr);

    const SkeletonData& data() const { return *data_; }
    void setData(std::shared_ptr<const SkeletonData> data);

    // Tracks. A higher track overrides what a lower one keys, and every change of animation is cross-faded.

    /// Plays an animation in place of the track's current and queued ones. Returns whether it exists.
    virtual bool setAnimation(int track, const std::string& name, bool loop);
    /// Queues an animation for `delay` seconds after the one before it ends its pass. The last one stays current.
    virtual bool addAnimation(int track, const std::string& name, bool loop, float delay = 0);
    virtual void clearTracks();
    /// Empty if the track plays nothing. Good while the skeleton's data lives.
    const std::string& currentAnimation(int track) const;
    bool hasQueuedAnimation(int track) const;

    // Slots. Animations leave their colours alone.

    /// Also drops what setAttachment() has put there.
    virtual void setToSetupPose();
    virtual void setSlotsToSetupPose();
    float slotAlpha(const std::string& slot) const { return slotColour(slot).a; }
    void setSlotAlpha(const std::string& slot, float alpha);
    /// Red, green, blue and alpha, 0 to 1.
    glm::vec4 slotColour(const std::string& slot) const;
    void setSlotColour(const std::string& slot, glm::vec4 colour);
    /// What the slot shows now; null if nothing.
    const Attachment* attachment(const std::string& slot) const;
    /// Shows an attachment in the slot whatever the animations say.
    void setAttachment(const std::string& slot, Attachment attachment);

    /// From a bone's space to the skeleton's own; nothing if there is no such bone.
    std::optional<Transform> boneTransform(const std::string& bone) const;
    /// In the skeleton's own space.
    Vec2 bonePosition(const std::string& bone) const;

    /// Around the attachments that can be seen.
    Rect box() const override;
    void draw(Renderer& renderer, const Transform& toWorld) override;

protected:
    void update(float seconds) override;

private:
    struct Entry {
        const SkeletonData::Animation* animation;
        bool loop;
        float delay;
    };

    struct Track {
        std::deque<Entry> entries;  // the current one, then the queue; never empty
        double time = 0;
        double switchTime = 0;  // when the first of the queue takes over
    };

    struct BonePose {
        Vec2 move{0, 0};
        float rotation = 0;
        Vec2 scale{1, 1};
    };

    struct Pose {
        std::vector<BonePose> bones;
        std::vector<Transform> transforms;
        std::vector<int> shown;
    };

    struct SlotState {
        glm::vec4 colour;
        std::optional<Attachment> replacement;
    };

    template <class Named>
    int find(const std::vector<Named>& list, const std::string& name, const char* kind) const;
    void beginCrossFade();
    static void planSwitch(Track& track);
    void resetSlots();
    /// Worked out only when someone asks.
    const Pose& pose() const;
    const Attachment* shownIn(size_t slot) const;
    Transform placeOf(const Attachment& attachment, size_t slot) const;

    std::shared_ptr<const SkeletonData> data_;
    std::map<int, Track> tracks_;
    std::vector<SlotState> slots_;
    std::vector<BonePose> fadeFrom_;
    float fadeLeft_ = 0;  // seconds
    mutable Pose pose_;
    mutable bool poseIsStale_ = true;
};

}  // namespace stage
