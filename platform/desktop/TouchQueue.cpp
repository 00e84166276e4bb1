/*
 * Evens out touches between steps: push() folds a finger's move into its latest queued event if
 * that is a move too, and deliver() passes events on in order until a finger would move twice.
 */
#include "TouchQueue.h"

#include <algorithm>
#include <set>

#include "input/Input.h"

namespace seaglow {

void TouchQueue::push(Phase phase, int finger, stage::Vec2 location) {
    // Searched from the back, so a press or release of the same finger keeps the moves on either
    // side of it apart.
    const auto last = std::ranges::find(events_.rbegin(), events_.rend(), finger, &Event::finger);
    if (phase == Phase::Moved && last != events_.rend() && last->phase == Phase::Moved) {
        last->location = location;
    } else {
        events_.push_back({phase, finger, location});
    }
}

void TouchQueue::deliver() {
    std::set<int> moved;
    for (; !events_.empty(); events_.pop_front()) {
        const auto [phase, finger, location] = events_.front();
        // Returning skips the pop, so the second move stays in front for the next step, and
        // everything behind it waits too, which keeps the order.
        if (phase == Phase::Moved && !moved.insert(finger).second) return;
        switch (phase) {
            case Phase::Began: stage::input().touchBegan(finger, location); break;
            case Phase::Moved: stage::input().touchMoved(finger, location); break;
            case Phase::Ended: stage::input().touchEnded(finger); break;
        }
    }
}

}  // namespace seaglow
