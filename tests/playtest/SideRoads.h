#pragma once

#include <optional>
#include <string>
#include <vector>

#include "Driver.h"
#include "search/Twins.h"

// A search off the main road: each level's playthrough is broken off at every step and at the moments that matter
// inside it, the player does something else, and then goes on, either with the rest of the playthrough or by
// skipping to the end. Every branch must end with the level finished and left, as a child would expect.

namespace seaglow {

/// Where in a step the player breaks off.
enum class Moment {
    StepStart,
    MidDrag,       // a finger has been down for a while
    Lift,          // the last lift of the step, the one that usually completes it
    FlightHome,    // a tool is on its way back to the shelf
    PopupOpening,  // a check list, a skip question, a reward screen or a story is opening
    FadeOut,       // a scene change has begun
    Sampled,       // one of the moments a tenth of a second apart across a transition, for the sweep
};

/// What the player does instead.
enum class Deviation {
    SkipYes,
    SkipNo,
    BackKey,
    HomeButton,
    LiftFinger,
    DropOddly,     // the finger slides to the edge of the screen and lets go
    SecondFinger,  // touches her with another finger meanwhile
    Background,    // and back again
    EarlyTool,     // taps a tool whose turn has not come
    UsedTool,      // taps the tool that was just used
    Touching,      // makes the branch's own touch: a tap on a thing on screen, or the back key
};

/// How the player goes on once the deviation is over.
enum class GoingOn { Playthrough, Skipping };

struct Fork {
    int level;
    /// In the level's playthrough.
    int step;
    Moment moment;
    /// Frames since the step began, in a fresh game.
    long frame;
    /// Whether the step had been played to its end by then, so that going on starts with the next one.
    bool stepIsDone;
    /// Where the tool of the next step that takes one was when that step began, and that of the step before.
    std::optional<Vec2> earlyTool = {}, usedTool = {};
};

struct Branch {
    Fork fork;
    Deviation deviation;
    GoingOn goingOn;
    /// For Deviation::Touching.
    Touch touch = {};
};

/// What a branch came to.
struct Walked {
    /// What a child would notice as wrong; nothing if all is well.
    std::vector<std::string> faults;
    /// Touches that the player made again after her deviation, as the level was still busy.
    std::vector<std::string> retries = {};
};

/// Plays the level's playthrough once, and finds every fork in it.
std::vector<Fork> findForks(int level);

/// Plays the branch in a fresh game, and then, where it goes on with the playthrough, asks whether the thing whose
/// turn it is answers a touch once the level's locks are over, against the same moment untouched.
Walked walkBranch(const Branch& branch);

/// The sweep: moments a tenth of a second apart across every transition of the level's playthrough (a popup opening
/// or closing, a tool flying home, a step's end, a round's change, a fade), and at each a tap on every tool and
/// button on screen, and the back key.
std::vector<Branch> sweepOf(int level);

/// The sweep's touches at a moment: a tap on every tool and button on screen there, and the back key.
std::vector<Touch> touchesAt(const Fork& fork);

std::string describe(const Branch& branch);
std::string describe(const Fork& fork);

/// All deviations and both ways of going on.
std::vector<Branch> branchesAt(const std::vector<Fork>& forks, Deviation deviation);

const char* nameOf(Moment moment);
const char* nameOf(Deviation deviation);

}  // namespace seaglow
