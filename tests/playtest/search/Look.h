#pragma once

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "Driver.h"

// What a player sees and hears, as a child would tell it: pictures and texts with their places, her animations, the
// sounds. Two games are compared by their looks, never by what the game keeps of itself.

namespace seaglow {

/// What shows at one frame.
struct Look {
    std::vector<std::string> shown;
    std::string scene;
    bool changing = false;
};

Look lookAt(const Driver& game);

/// How `tapped` differs from `untouched`: "… showed", "… went", "the scene changed".
std::vector<std::string> differences(const Look& tapped, const Look& untouched);

/// Whether a picture of one of those names that showed `before` shows fewer times `now`, wherever each stands: a popup
/// that closed, by its shade or its panel. One that only moves is still there.
bool hasGone(const std::vector<Driver::Shown>& before, const std::vector<Driver::Shown>& now,
             const std::set<std::string>& names);

/// What shows and sounds over a stretch of frames.
class Watching {
public:
    /// Sounds named in `unheeded` do not count, such as the click of the button that was pressed.
    explicit Watching(std::vector<std::string> unheeded = {}) : unheeded_(std::move(unheeded)) {}

    /// From now on.
    void start(const Driver& game);
    void frame(const Driver& game);
    /// How it first differs from `other`, frame for frame; nothing if it does not.
    std::optional<std::string> firstDifference(const Watching& other) const;
    size_t frames() const { return frames_.size(); }

private:
    std::vector<std::string> sounds_;
    std::vector<Look> frames_;
    std::vector<std::string> unheeded_;
    size_t events_ = 0;
};

}  // namespace seaglow
