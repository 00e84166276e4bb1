#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "Driver.h"
#include "search/Look.h"

// Whether a touch answers, asked as a child would ask it: the same moment is played twice in fresh games, once with
// the touch and once without, and what shows and sounds afterwards is compared.

namespace seaglow {

struct Touch {
    /// A nudge puts a finger down, moves it a little and lifts it: a tool that follows the finger shows it. A shake
    /// shakes the device.
    enum Kind { Nothing, Tap, Nudge, BackKey, Shake } kind = Nothing;
    Vec2 place = {};
    /// What the player meant to touch there.
    std::string name = {};
};

std::string describe(const Touch& touch);
/// Makes the touch, in the frames that a tap takes.
void make(Driver& game, const Touch& touch);

/// Makes a fresh game, brings it to the moment, and hands it to `there`.
using Reach = std::function<void(const std::function<void(Driver&)>& there)>;

/// Chooses the touch once the game is at the moment, by what shows there; Touch::Nothing for none.
using Choose = std::function<Touch(Driver&)>;

/// What a touch changed of what followed it.
struct Answer {
    Touch touch;
    /// The first thing that showed, went, moved or sounded otherwise than in the same moment untouched; nothing if
    /// it changed nothing.
    std::optional<std::string> change;
};

/// Plays the moment untouched and touched. The untouched twin is remembered by `moment`, `seconds` and `unheeded` for
/// the next question about the same moment, watched alike.
Answer whatTouchChanged(const std::string& moment, const Reach& reach, const Choose& choose, double seconds,
                        const std::vector<std::string>& unheeded = {});

}  // namespace seaglow
