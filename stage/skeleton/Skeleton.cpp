/*
 * Plays animations on a tree of bones and draws what its slots show. Tracks hold queues of
 * animations: update() moves their times and switches entries, and pose() samples the front ones
 * when somebody asks. The result is cached until poseIsStale_ is set, so a change to tracks, times
 * or data must set it. Slot colours and replacement attachments are kept apart in slots_, and
 * animations do not alter them.
 */
#include "skeleton/Skeleton.h"

#include <algorithm>
#include <cmath>
#include <glm/common.hpp>

#include "render/Renderer.h"
#include "storage/Log.h"

namespace stage {
namespace {

constexpr float CrossFadeSeconds = 0.15F;
constexpr int None = SkeletonData::None;

// Needs keys sorted by time. A key exactly at `time` counts as reached, so the one before the
// result is the key in force.
template <class Value>
auto firstKeyAfter(const std::vector<SkeletonData::Key<Value>>& keys, float time) {
    return std::ranges::upper_bound(keys, time, {}, &SkeletonData::Key<Value>::time);
}

/// Leaves `value` alone if there are no keys.
template <class Value>
void sample(const std::vector<SkeletonData::Key<Value>>& keys, float time, Value& value) {
    if (keys.empty()) return;
    const auto next = firstKeyAfter(keys, time);
    // Outside the keys the nearest end value holds.
    if (next == keys.begin() || next == keys.end()) {
        value = next == keys.begin() ? keys.front().value : keys.back().value;
    } else {
        // Eases in and out: from 0 at second 0 to 10 at second 1, second 0.25 gives 1.5625. The
        // two times differ, since the earlier is at most `time` and the later is above it.
        value = glm::mix(next[-1].value, next->value, glm::smoothstep(next[-1].time, next->time, time));
    }
}

Colour toColour(glm::vec4 colour) {
    // Adding 0.5 makes the cut to whole bytes round: 0.5 becomes 128.
    const glm::vec<4, std::uint8_t> bytes = glm::clamp(colour, 0.F, 1.F) * 255.F + 0.5F;
    return {bytes.r, bytes.g, bytes.b, bytes.a};
}

}  // namespace

Skeleton::Skeleton(std::shared_ptr<const SkeletonData> data) {
    setData(std::move(data));
    scheduleUpdate();
}

void Skeleton::setData(std::shared_ptr<const SkeletonData> data) {
    // Empty data stands in for null, so the other methods need no check.
    data_ = data ? std::move(data) : std::make_shared<SkeletonData>();
    // Entries point into the old data's animations, and fadeFrom_ is indexed by the old bones, so
    // neither the tracks nor a running fade may survive.
    tracks_.clear();
    fadeLeft_ = 0;
    poseIsStale_ = true;
    resetSlots();
}

template <class Named>
int Skeleton::find(const std::vector<Named>& list, const std::string& name, const char* kind) const {
    const int index = indexByName(list, name);
    // A skeleton whose files could not be read has been reported already.
    if (index == None && !data_->bones.empty()) reportMissing(name, format("the skeleton has no such %s", kind));
    return index;
}

// Call it before changing tracks, as it captures the pose that they still give. A fade under way
// is part of that pose, so interrupting it causes no jump. A second call before time moves on
// captures the same bones again, because the old pose then has full weight.
void Skeleton::beginCrossFade() {
    // The first animation is taken up at once: the set-up pose may be nothing like it.
    if (!tracks_.empty()) {
        fadeFrom_ = pose().bones;
        fadeLeft_ = CrossFadeSeconds;
    }
    poseIsStale_ = true;
}

// Sets when the second entry takes over, so there must be two. A loop finishes its current pass:
// with duration 2 and time 5, passes is 3 and the switch comes at 6 plus the delay. An animation
// that has already ended without looping is left after the delay alone, counted from now.
void Skeleton::planSwitch(Track& track) {
    const Entry& current = track.entries[0];
    const double duration = current.animation->duration;
    // The time is below 0 for an animation that takes over within the frame being stepped.
    const double passes = current.loop && duration > 0 ? std::floor(std::max(track.time, 0.) / duration) + 1 : 1;
    track.switchTime = std::max(track.time, passes * duration) + track.entries[1].delay;
}

bool Skeleton::setAnimation(int track, const std::string& name, bool loop) {
    const int index = find(data_->animations, name, "animation");
    if (index == None) return false;
    beginCrossFade();
    // Replaces the whole queue of the track, including what was waiting.
    tracks_[track] = {{{&data_->animations[index], loop, 0}}};
    return true;
}

bool Skeleton::addAnimation(int track, const std::string& name, bool loop, float delay) {
    // With nothing to wait for, the animation starts at once and the delay is not used.
    if (!tracks_.contains(track)) return Skeleton::setAnimation(track, name, loop);
    const int index = find(data_->animations, name, "animation");
    if (index == None) return false;
    Track& queue = tracks_[track];
    queue.entries.push_back({&data_->animations[index], loop, delay});
    // Later entries are planned in update(), when they become second.
    if (queue.entries.size() == 2) planSwitch(queue);
    return true;
}

void Skeleton::clearTracks() {
    beginCrossFade();
    tracks_.clear();
}

const std::string& Skeleton::currentAnimation(int track) const {
    // Something that outlives the call, as a reference is returned. It hides the index constant of
    // the same name here.
    static const std::string None;
    const auto found = tracks_.find(track);
    return found == tracks_.end() ? None : found->second.entries.front().animation->name;
}

bool Skeleton::hasQueuedAnimation(int track) const {
    const auto found = tracks_.find(track);
    return found != tracks_.end() && found->second.entries.size() > 1;
}

void Skeleton::update(float seconds) {
    // Before the switches, so that a fade begun in this step keeps its full length.
    fadeLeft_ = std::max(0.F, fadeLeft_ - seconds);
    for (auto& [number, track] : tracks_) {
        // A loop, because a long step may pass several short animations.
        while (track.entries.size() > 1 && track.time + seconds >= track.switchTime - TimeTolerance) {
            beginCrossFade();
            // Carries the surplus over: at time 1.9 with a switch at 2, a step of 0.2 leaves -0.1
            // here and 0.1 after the step is added.
            track.time -= track.switchTime;
            track.entries.pop_front();
            if (track.entries.size() > 1) planSwitch(track);
        }
        // The tolerance can switch slightly early, which would leave a time just below 0.
        track.time = std::max(0., track.time + seconds);
    }
    poseIsStale_ = true;
}

const Skeleton::Pose& Skeleton::pose() const {
    if (!poseIsStale_) return pose_;
    poseIsStale_ = false;
    pose_.bones.assign(data_->bones.size(), {});
    pose_.shown.clear();
    for (const auto& slot : data_->slots) pose_.shown.push_back(slot.shown);

    // Tracks visited later overwrite earlier ones wherever both have keys. What no track keys
    // stays as in the set-up pose.
    for (const auto& [number, track] : tracks_) {
        const auto& [animation, loop, delay] = track.entries.front();
        const double duration = animation->duration;
        // At time 5 with duration 2, a loop is at 1, while an animation that does not loop holds
        // its end at 2.
        const auto time =
            static_cast<float>(loop && duration > 0 ? std::fmod(track.time, duration) : std::min(track.time, duration));
        for (const auto& timeline : animation->bones) {
            BonePose& bone = pose_.bones[timeline.bone];
            sample(timeline.move, time, bone.move);
            sample(timeline.rotate, time, bone.rotation);
            sample(timeline.scale, time, bone.scale);
        }
        for (const auto& [slot, keys] : animation->slots) {
            // Attachments switch at their keys and are not blended, not even during a cross-fade.
            if (const auto next = firstKeyAfter(keys, time); next != keys.begin()) pose_.shown[slot] = next[-1].value;
        }
    }

    pose_.transforms.clear();
    for (size_t i = 0; i < pose_.bones.size(); ++i) {
        BonePose& bone = pose_.bones[i];
        // The old pose's weight falls from 1 to 0: with 0.05 of 0.15 seconds left it is a third.
        // Mixing before the transforms are built lets children follow their faded parents.
        if (const float old = fadeLeft_ / CrossFadeSeconds; old > 0) {
            bone = {glm::mix(bone.move, fadeFrom_[i].move, old), glm::mix(bone.rotation, fadeFrom_[i].rotation, old),
                    glm::mix(bone.scale, fadeFrom_[i].scale, old)};
        }
        const auto& [name, parent, place] = data_->bones[i];
        const Transform local = makeTransform(place + bone.move, bone.rotation, bone.scale);
        // Reads a transform already pushed, so a parent must come before its children in the data.
        pose_.transforms.push_back(parent == None ? local : pose_.transforms[parent] * local);
    }
    return pose_;
}

// Tracks keep running, so the bones that they key are still posed by them.
void Skeleton::setToSetupPose() {
    fadeLeft_ = 0;
    poseIsStale_ = true;
    resetSlots();
}

void Skeleton::setSlotsToSetupPose() { resetSlots(); }

void Skeleton::resetSlots() {
    // Also drops replacement attachments, so pointers to them from attachment() become invalid.
    slots_.clear();
    for (const auto& slot : data_->slots) slots_.push_back({{1, 1, 1, slot.alpha}, std::nullopt});
}

glm::vec4 Skeleton::slotColour(const std::string& slot) const {
    const int index = find(data_->slots, slot, "slot");
    return index == None ? glm::vec4(0) : slots_[index].colour;
}

void Skeleton::setSlotColour(const std::string& slot, glm::vec4 colour) {
    if (const int index = find(data_->slots, slot, "slot"); index != None) slots_[index].colour = colour;
}

void Skeleton::setSlotAlpha(const std::string& slot, float alpha) {
    if (const int index = find(data_->slots, slot, "slot"); index != None) slots_[index].colour.a = alpha;
}

const Attachment* Skeleton::shownIn(size_t slot) const {
    // A replacement wins over whatever the animation shows, even over nothing.
    if (const auto& replacement = slots_[slot].replacement) return &*replacement;
    const int shown = pose().shown[slot];
    return shown == None ? nullptr : &data_->slots[slot].attachments[shown];
}

const Attachment* Skeleton::attachment(const std::string& slot) const {
    const int index = find(data_->slots, slot, "slot");
    return index == None ? nullptr : shownIn(index);
}

void Skeleton::setAttachment(const std::string& slot, Attachment attachment) {
    if (const int index = find(data_->slots, slot, "slot"); index != None) {
        slots_[index].replacement = std::move(attachment);
    }
}

// In the skeleton's own space, without the node's transform.
std::optional<Transform> Skeleton::boneTransform(const std::string& bone) const {
    const int index = find(data_->bones, bone, "bone");
    if (index == None) return std::nullopt;
    return pose().transforms[index];
}

// An unknown bone gives (0, 0), the translation of the identity.
Vec2 Skeleton::bonePosition(const std::string& bone) const { return boneTransform(bone).value_or(Transform(1))[2]; }

// Read from right to left: the frame is centred on the origin, scaled and turned, moved to its
// place on the bone, and then carried by the bone.
Transform Skeleton::placeOf(const Attachment& attachment, size_t slot) const {
    return pose().transforms[data_->slots[slot].bone] *
           makeTransform(attachment.centre, attachment.rotation, Vec2(attachment.scale)) *
           makeTransform(-attachment.frame.size().centre());
}

Rect Skeleton::box() const {
    std::optional<Rect> bounds;
    for (size_t slot = 0; slot < slots_.size(); ++slot) {
        const Attachment* shown = shownIn(slot);
        // Slots that show nothing or are fully transparent do not widen the box.
        if (!shown || slots_[slot].colour.a <= 0) continue;
        const Size size = shown->frame.size();
        const Rect covered = apply(transform() * placeOf(*shown, slot), Rect{0, 0, size.width, size.height});
        // The first rectangle is united with itself, so the origin is not pulled into the bounds.
        bounds = unite(bounds.value_or(covered), covered);
    }
    return bounds.value_or(Node::box());
}

void Skeleton::draw(Renderer& renderer, const Transform& toWorld) {
    // Slots are drawn in the order of the data.
    for (size_t slot = 0; slot < slots_.size(); ++slot) {
        if (const Attachment* shown = shownIn(slot)) {
            renderer.drawFrame(shown->frame, toWorld * placeOf(*shown, slot),
                               toColour(slots_[slot].colour) * shownColour());
        }
    }
}

}  // namespace stage
