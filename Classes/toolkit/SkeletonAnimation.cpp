/*
 * Loads skeletons through a cache that lasts one run, and passes animation calls on to a mirroring
 * child. The parsed data sits in mydata, while the store holds each atlas's flag and place, the
 * next free place, and a numbered list of cached atlases. resetSkeletonCache() has to run before
 * the first skeleton is loaded, since the store outlives the run and mydata does not.
 */
#include "SkeletonAnimation.h"

#include <algorithm>
#include <cmath>

#include "render/TextureCache.h"
#include "storage/Store.h"

namespace seaglow {
namespace {

// From this number on, the store's keys hold the names of cached atlases, so that the reset can
// find their flags.
constexpr int FirstRecord = 1000;
constexpr int CacheSize = static_cast<int>(std::tuple_size_v<decltype(mydata)>);

std::string flagKey(const std::string& atlas) { return "SpineDataFlag_" + atlas; }
std::string indexKey(const std::string& atlas) { return "SpineDataIndexNumber_" + atlas; }

// The numbers come from a file, so they are checked.
bool isCachePlace(int index) { return index >= 1 && index < CacheSize; }
// Capped at 1000 + 200 = 1200, which also bounds the loop in resetSkeletonCache().
int nextRecord() { return std::min(store().getInt("SpineResetData"), FirstRecord + CacheSize); }

std::shared_ptr<const SkeletonData> findInCache(const std::string& atlas) {
    const int index = store().getInt(indexKey(atlas));
    // The flag and place may be left from an earlier run, so the entry must also carry the right
    // atlas name. The place is checked before at() uses it.
    const bool isCached = store().getBool(flagKey(atlas)) && isCachePlace(index) && mydata.at(index).atlas == atlas;
    return isCached ? mydata.at(index).data : nullptr;
}

void addToCache(const std::string& atlas, const std::shared_ptr<const SkeletonData>& data) {
    const int index = store().getInt("SpineIndex");
    // Places 1 to 199 can be filled. After that, further atlases still load but are parsed anew
    // each time.
    if (!isCachePlace(index)) return;
    mydata.at(index) = {atlas, data};
    const int record = nextRecord();
    store().set(flagKey(atlas), true);
    store().set(indexKey(atlas), index);
    store().set("SpineIndex", index + 1);
    store().set(std::to_string(record), atlas);
    store().save("SpineResetData", record + 1);
}

}  // namespace

void resetSkeletonCache() {
    // The bound is read from the store on each pass, so SpineResetData may go back to 1000 only
    // after the loop. mydata keeps its entries; with the flags cleared, findInCache() no longer
    // returns them.
    for (int record = FirstRecord; record <= nextRecord(); ++record) {
        store().set(flagKey(store().getString(std::to_string(record))), false);
    }
    store().set("SpineIndex", 1);
    store().set("IsAppOpenFirsTime_Spine", false);
    store().save("SpineResetData", FirstRecord);
}

void SkeletonAnimation::initWithFile(const std::string& json, const std::string& atlas, float scale) {
    if (auto cached = findInCache(atlas)) {
        logDebug("%s Created From Cache Animations ", atlas.c_str());
        return setData(std::move(cached));
    }
    SkeletonData::Failure failure{};
    auto parsed = SkeletonData::load(json, atlas, scale, &failure);
    if (parsed) {
        addToCache(atlas, parsed);
    } else {
        logDebug(failure == SkeletonData::Failure::Atlas ? "Error reading atlas file."
                                                         : "Error reading skeleton data file.");
    }
    // After a failed parse this passes null. Nothing was cached, so the next attempt reads the
    // files again.
    setData(std::move(parsed));
}

// The result is this skeleton's own; whether the mirror knows the animation is not reported.
bool SkeletonAnimation::setAnimation(int track, const std::string& name, bool loop) {
    if (mirror()) mirror()->setAnimation(track, name, loop);
    return Skeleton::setAnimation(track, name, loop);
}

bool SkeletonAnimation::addAnimation(int track, const std::string& name, bool loop, float delay) {
    if (mirror()) mirror()->addAnimation(track, name, loop, delay);
    return Skeleton::addAnimation(track, name, loop, delay);
}

void SkeletonAnimation::clearTracks() {
    if (mirror()) mirror()->clearTracks();
    Skeleton::clearTracks();
}

void SkeletonAnimation::setToSetupPose() {
    if (mirror()) mirror()->setToSetupPose();
    Skeleton::setToSetupPose();
    // Comes last so that the pose reset can't undo the tint. Without a shadow the call returns at
    // once.
    setDropShadow(dropShadow);
}

void SkeletonAnimation::setDropShadow(bool on) {
    if (!on) return;
    dropShadow = true;
    for (const auto& slot : data().slots) setSlotColour(slot.name, {0.1, 0.1, 0.1, 0.25});
}

std::optional<Attachment> SkeletonAnimation::EyeRotation_regionWithTexture2d(const std::string& file,
                                                                             const std::string& slot, float offsetX,
                                                                             float offsetY) const {
    const Attachment* shown = attachment(slot);
    if (!shown) return std::nullopt;
    // The offset is cut to whole units (3.7 to 3, -3.7 to -3) and turned with the attachment.
    // Unrotated, a centre of (10, 10) and an offset of (2, 0) give (12, 10).
    const Vec2 centre =
        apply(makeTransform(shown->centre, shown->rotation), Vec2{std::trunc(offsetX), std::trunc(offsetY)});
    return Attachment{slot, SpriteFrame::whole(textures().get(file)), centre, shown->rotation};
}

// Starts from what the slot shows at the time, so the offsets of repeated calls add up.
bool SkeletonAnimation::EyeRotation_setTexture(const std::string& file, const std::string& slot, float offsetX,
                                               float offsetY) {
    auto picture = EyeRotation_regionWithTexture2d(file, slot, offsetX, offsetY);
    if (!picture) return false;
    setAttachment(slot, std::move(*picture));
    return true;
}

}  // namespace seaglow
