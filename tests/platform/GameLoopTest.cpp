/*
 * Feeds window events to the desktop loop and checks how they arrive in the game. Listeners on the
 * current layer turn touches, the back key and shakes into short notes, and run() hands over a
 * list of events and returns after the last.
 */
#include <gmock/gmock.h>

#include <utility>

#include "WindowEvents.h"

namespace seaglow {
namespace {

using testing::ElementsAre;

/// The desktop's loop on the game that a driver runs, fed with the window's events. Each run ends with the last event.
class DesktopEvents : public testing::Test {
protected:
    DesktopEvents() {
        auto* layer = game_.layer<Layer>();
        const auto note = [this](const char* word) {
            return [this, word](const Touch& touch) {
                // Returning true claims the touch, so that its end is reported as well.
                notes.push_back(format("%s %.0f %.0f", word, touch.location.x, touch.location.y));
                return true;
            };
        };
        layer->listen(TouchListener{.began = note("down"), .ended = note("up")});
        layer->listen(KeyListener{.released = [this](Key) { notes.emplace_back("back"); }});
        layer->listen(AccelerationListener{.measured = [this](const Acceleration& shake) {
            notes.push_back(format("shake %g %g %g", shake.x, shake.y, shake.z));
        }});
        input().setAccelerometerEnabled(true);
        // What earlier windows of the tests left.
        SDL_PumpEvents();
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }

    void run(std::vector<SDL_Event> events) { runDesktopLoop(game_, std::move(events)); }

    std::vector<std::string> notes;
    Driver game_;
};

TEST_F(DesktopEvents, TheLeftButtonTouchesEscIsBackAndTheSpaceBarShakes) {
    // The right button and the letter a leave no note. The shake and the back key are noted before
    // the touch although they come later in the list, and (22, 112) in the window becomes (32,
    // 896) on the board.
    run({buttonEvent(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 0, 0),
         buttonEvent(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 22, 112),
         buttonEvent(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 22, 112), keyEvent(SDL_KEYDOWN, SDLK_SPACE),
         keyEvent(SDL_KEYUP, SDLK_SPACE), keyEvent(SDL_KEYUP, SDLK_ESCAPE), keyEvent(SDL_KEYUP, SDLK_a)});
    EXPECT_THAT(notes, ElementsAre("shake 0 1 0", "back", "down 32 896", "up 32 896"));
}

TEST_F(DesktopEvents, MinimisingIsTheBackgroundAndRestoringTheForeground) {
    run({windowEvent(SDL_WINDOWEVENT_MINIMIZED)});
    EXPECT_TRUE(director().isPaused());
    EXPECT_EQ(audio().musicVolume(), 0);
    // Both runs drive the same game, so this one starts paused and silent.
    run({windowEvent(SDL_WINDOWEVENT_RESTORED)});
    EXPECT_FALSE(director().isPaused());
    EXPECT_EQ(audio().musicVolume(), 1);
    EXPECT_EQ(game_.count("host", "AppActivity.show_chartboost"), 1);
}

}  // namespace
}  // namespace seaglow
