/*
 * Builds one SkeletonData from two JSON files. load() reads the atlas first, because slots take
 * their pictures from it, then the bones, the slots and the animations; names become indices into
 * lists that are already filled by then. Lengths are multiplied by `scale` as they are read. The
 * readers throw at what they can't use, and load() catches that, reports the file and returns
 * null.
 */
#include "skeleton/SkeletonData.h"

#include <algorithm>
#include <map>
#include <nlohmann/json.hpp>

#include "render/TextureCache.h"
#include "storage/Files.h"
#include "storage/Log.h"

namespace stage {
namespace {

using Json = nlohmann::json;
using Atlas = std::map<std::string, SpriteFrame>;

// findAsset() reports a file that it can't find. reportMissing() takes each name once, so load()'s
// own report on the same file is then dropped.
Json readJson(const std::string& file) {
    const auto path = files().findAsset(file);
    return Json::parse(path ? readFile(*path).value_or("") : "");
}

Atlas readAtlas(const Json& json) {
    const auto page = textures().get(json.at("page").get<std::string>());
    // A page that can't be read is reported by itself, and then has no size to hold the regions.
    const Size whole = page->size();
    const bool isRead = whole.width > 0;
    Atlas atlas;
    for (const auto& [name, area] : json.at("regions").items()) {
        const Rect region{area.at(0), area.at(1), area.at(2), area.at(3)};
        const bool fits =
            region.x >= 0 && region.y >= 0 && region.right() <= whole.width && region.top() <= whole.height;
        // A negative size could pass the bounds check: x 100 with width -20 ends at 80, inside a
        // page 128 wide. So it is refused by itself, even when the page's size is unknown.
        if (region.width < 0 || region.height < 0 || (isRead && !fits)) {
            throw std::invalid_argument("its region " + name + " lies outside its page");
        }
        atlas[name] = {page, region};
    }
    return atlas;
}

// `first` skips what stands before the point: the key [0.5, 10, 20] read from 1 gives (10, 20).
Vec2 readPoint(const Json& list, size_t first = 0) {
    return {list.at(first).get<float>(), list.at(first + 1).get<float>()};
}

template <class Named>
int find(const std::vector<Named>& list, const std::string& name) {
    const int index = indexByName(list, name);
    if (index == SkeletonData::None) throw std::invalid_argument(name + " is not defined");
    return index;
}

template <class Named>
int findOrNone(const std::vector<Named>& list, const Json& name) {
    return name.is_null() ? SkeletonData::None : find(list, name);
}

template <class Read>
auto readKeys(const Json& keys, Read readValue) {
    // The reader stands inside decltype only to give its result type; it isn't called on the whole
    // list.
    std::vector<SkeletonData::Key<decltype(readValue(keys))>> timeline;
    for (const Json& key : keys) timeline.push_back({key.at(0), readValue(key)});
    // Keys of equal time keep their order in the file.
    std::ranges::stable_sort(timeline, {}, [](const auto& key) { return key.time; });
    return timeline;
}

SkeletonData::Slot readSlot(const Json& json, const SkeletonData& data, const Atlas& atlas, float scale) {
    SkeletonData::Slot slot{json.at("name"), find(data.bones, json.at("bone")), json.at("alpha"), {}};
    for (const auto& [name, centre] : json.at("attachments").items()) {
        if (!atlas.contains(name)) throw std::invalid_argument(name + " is not in the atlas");
        slot.attachments.push_back({name, atlas.at(name), readPoint(centre) * scale, 0, scale});
    }
    // An index into the attachments, so the list has to be complete by now.
    slot.shown = findOrNone(slot.attachments, json.at("show"));
    return slot;
}

SkeletonData::Animation readAnimation(const std::string& name, const Json& json, const SkeletonData& data,
                                      float scale) {
    SkeletonData::Animation animation{name, std::max(0.F, json.at("duration").get<float>()), {}, {}};
    for (const auto& [bone, channels] : json.at("bones").items()) {
        // A channel may be absent and then has no keys, but `bones` and `slots` themselves must be
        // there. Only moves are lengths: at scale 0.5 the key [1, 40, 20] moves by (20, 10).
        animation.bones.push_back(
            {find(data.bones, bone),
             readKeys(channels.value("move", Json::array()),
                      [=](const Json& key) { return readPoint(key, 1) * scale; }),
             readKeys(channels.value("rotate", Json::array()), [](const Json& key) { return key.at(1).get<float>(); }),
             readKeys(channels.value("scale", Json::array()), [](const Json& key) { return readPoint(key, 1); })});
    }
    for (const auto& [slotName, keys] : json.at("slots").items()) {
        const int slot = find(data.slots, slotName);
        animation.slots.push_back({slot, readKeys(keys, [&](const Json& key) {
                                       return findOrNone(data.slots[slot].attachments, key.at(1));
                                   })});
    }
    return animation;
}

SkeletonData readSkeleton(const Json& json, const Atlas& atlas, float scale) {
    SkeletonData data;
    // The parent is sought among the bones read so far, so one that comes later in the file is
    // refused. That keeps a parent's index below its child's.
    for (const Json& bone : json.at("bones")) {
        data.bones.push_back(
            {bone.at("name"), findOrNone(data.bones, bone.at("parent")), readPoint(bone.at("at")) * scale});
    }
    for (const Json& slot : json.at("slots")) data.slots.push_back(readSlot(slot, data, atlas, scale));
    for (const auto& [name, animation] : json.at("animations").items()) {
        data.animations.push_back(readAnimation(name, animation, data, scale));
    }
    return data;
}

}  // namespace

std::shared_ptr<const SkeletonData> SkeletonData::load(const std::string& jsonFile, const std::string& atlasFile,
                                                       float scale, Failure* failure) {
    // Moves on with the work, so that the handler knows which file failed.
    Failure reading = Failure::Atlas;
    try {
        const Atlas atlas = readAtlas(readJson(atlasFile));
        reading = Failure::Skeleton;
        return std::make_shared<SkeletonData>(readSkeleton(readJson(jsonFile), atlas, scale));
    } catch (const std::exception& error) {
        reportMissing(reading == Failure::Atlas ? atlasFile : jsonFile, format("it is damaged (%s)", error.what()));
        if (failure) *failure = reading;
        return nullptr;
    }
}

}  // namespace stage
