/*
 * Turns a frame of the game into lines of text, and compares two games by those lines. lookAt()
 * describes the pictures, texts and acting figures of one frame, and differences() compares two
 * such frames. Watching gathers a look and the new sounds for each frame; start() comes first,
 * then frame() once a frame, and firstDifference() sets two such records side by side.
 */
#include "search/Look.h"

#include <algorithm>
#include <filesystem>

#include "skeleton/Skeleton.h"

namespace seaglow {

Look lookAt(const Driver& game) {
    Look look{{}, game.scene(), director().isChangingScene()};
    for (const Driver::Shown& thing : game.nodes()) {
        if (thing.opacity == 0) continue;
        // A photo is named by its file, which lies in each game's own folder; a text is told whole, for a
        // slash in it is no folder.
        const std::string name = dynamic_cast<const Label*>(thing.node)
                                     ? format("\"%s\"", thing.name.c_str())
                                     : std::filesystem::path(thing.name).filename().string();
        // Places are rounded to whole units, so a picture at 100.2 in one game and 100.4 in the
        // other looks the same.
        look.shown.push_back(format("%s at (%.0f, %.0f, %.0f, %.0f), opacity %d", name.c_str(), thing.box.x,
                                    thing.box.y, thing.box.width, thing.box.height, thing.opacity));
    }
    if (director().runningScene()) {
        for (const PlacedNode& placed : inDrawingOrder(*director().runningScene())) {
            const auto* figure = dynamic_cast<const Skeleton*>(placed.node);
            if (!figure || figure->scale().x == 0 || figure->scale().y == 0) continue;
            for (int track = 0; track <= 2; ++track) {
                if (const std::string acting = figure->currentAnimation(track); !acting.empty())
                    look.shown.push_back(format("a figure acting %s on track %d", acting.c_str(), track));
            }
        }
    }
    return look;
}

std::vector<std::string> differences(const Look& tapped, const Look& untouched) {
    std::vector<std::string> found;
    if (tapped.scene != untouched.scene || tapped.changing != untouched.changing)
        found.emplace_back("the scene changed");
    for (const std::string& shown : tapped.shown) {
        // Copies are counted, so two equal pictures against one is a difference. A picture that
        // moved gives two lines, as its old place "went" and its new one "showed".
        if (std::ranges::count(untouched.shown, shown) < std::ranges::count(tapped.shown, shown))
            found.push_back(shown + " showed");
    }
    for (const std::string& shown : untouched.shown) {
        if (std::ranges::count(tapped.shown, shown) < std::ranges::count(untouched.shown, shown))
            found.push_back(shown + " went");
    }
    // Each copy adds its own line: three against one gives the same line three times, of which one
    // is kept.
    std::ranges::sort(found);
    found.erase(std::unique(found.begin(), found.end()), found.end());
    return found;
}

bool hasGone(const std::vector<Driver::Shown>& before, const std::vector<Driver::Shown>& now,
             const std::set<std::string>& names) {
    const auto count = [&](const std::vector<Driver::Shown>& shown, const std::string& name) {
        return std::ranges::count_if(
            shown, [&](const Driver::Shown& thing) { return thing.name == name && thing.opacity > 0; });
    };
    // A name that didn't show before can't be gone, as no count is below 0. Of two open popups
    // with the same shade, closing one takes the count from 2 to 1, which is enough.
    return std::ranges::any_of(names, [&](const std::string& name) { return count(now, name) < count(before, name); });
}

void Watching::start(const Driver& game) {
    // Skips what happened earlier. This is a position in the game's list of events, so that list
    // must not be cleared while watching.
    events_ = game.events().size();
    frames_.clear();
    sounds_.clear();
}

void Watching::frame(const Driver& game) {
    for (; events_ < game.events().size(); ++events_) {
        const Driver::Event& event = game.events()[events_];
        if (event.kind == "sound" && std::ranges::count(unheeded_, event.name) == 0)
            sounds_.push_back(format("\"%s\" played at frame %zu", event.name.c_str(), frames_.size()));
    }
    // Added after the sounds, so that a sound's frame number is the index of the look taken with
    // it.
    frames_.push_back(lookAt(game));
}

std::optional<std::string> Watching::firstDifference(const Watching& other) const {
    // Sounds are compared before looks, so a late sound is told ahead of an earlier picture. The
    // frame is part of the text: the same sound one frame later counts as different.
    for (const std::string& sound : sounds_) {
        if (std::ranges::count(other.sounds_, sound) == 0) return sound;
    }
    // Only the frames that both have are compared; the rest of the longer record is left out.
    const size_t frames = std::min(frames_.size(), other.frames_.size());
    for (size_t frame = 0; frame < frames; ++frame) {
        if (const auto found = differences(frames_[frame], other.frames_[frame]); !found.empty())
            return format("at frame %zu, ", frame) + found.front();
    }
    return std::nullopt;
}

}  // namespace seaglow
