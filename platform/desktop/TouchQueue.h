#pragma once

#include <deque>

#include "scene/Geometry.h"

namespace seaglow {

/// Holds touches until the game steps. Rubbing counts moves, so a finger gives at most one a step, however fast its
/// device reports.
class TouchQueue {
public:
    enum class Phase { Began, Moved, Ended };

    void push(Phase phase, int finger, stage::Vec2 location);
    /// Hands the stage one step's worth.
    void deliver();

private:
    struct Event {
        Phase phase;
        int finger;
        stage::Vec2 location;
    };

    std::deque<Event> events_;
};

}  // namespace seaglow
