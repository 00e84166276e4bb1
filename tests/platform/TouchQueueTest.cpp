/*
 * Pushes finger reports into a TouchQueue and checks what a layer hears at each deliver(). A
 * listener notes arriving touches as finger, phase and x, and step() delivers once and hands over
 * the notes. A finger's moves within a step are merged into the latest.
 */
#include "TouchQueue.h"

#include <gmock/gmock.h>

#include <utility>

#include "Driver.h"

namespace seaglow {
namespace {

using testing::ElementsAre;
using enum TouchQueue::Phase;

class QueuedTouches : public testing::Test {
protected:
    QueuedTouches() {
        const auto note = [this](const char* phase) {
            return [this, phase](const Touch& touch) {
                arrived_.push_back(format("%d %s %.0f", touch.finger, phase, touch.location.x));
                return true;
            };
        };
        game_.layer<Layer>()->listen(TouchListener{.began = note("down"), .moved = note("to"), .ended = note("up")});
    }

    void push(TouchQueue::Phase phase, int finger, float x) { queue_.push(phase, finger, {x, 0}); }
    std::vector<std::string> step() {
        queue_.deliver();
        // Emptying arrived_ here keeps one step's notes out of the next.
        return std::exchange(arrived_, {});
    }

private:
    std::vector<std::string> arrived_;
    Driver game_;
    TouchQueue queue_;
};

TEST_F(QueuedTouches, EachFingerMovesOnceAStepToItsLatestPlace) {
    push(Began, 1, 0);
    push(Began, 2, 100);
    for (int report = 1; report <= 16; ++report) {
        push(Moved, 1, static_cast<float>(report));
        push(Moved, 2, static_cast<float>(100 + report));
    }
    push(Ended, 1, 16);
    EXPECT_THAT(step(), ElementsAre("1 down 0", "2 down 100", "1 to 16", "2 to 116", "1 up 16"));
    EXPECT_THAT(step(), testing::IsEmpty());
}

// Both strokes use finger 1. The second may still begin in the first step, after "1 up 15", but
// its move to 55 would be that step's second, so it waits, and the up waits behind it.
TEST_F(QueuedTouches, TwoStrokesWithinAStepStayApart) {
    for (const float start : {10.F, 50.F}) {
        push(Began, 1, start);
        push(Moved, 1, start + 5);
        push(Ended, 1, start + 5);
    }
    EXPECT_THAT(step(), ElementsAre("1 down 10", "1 to 15", "1 up 15", "1 down 50"));
    EXPECT_THAT(step(), ElementsAre("1 to 55", "1 up 55"));
}

}  // namespace
}  // namespace seaglow
