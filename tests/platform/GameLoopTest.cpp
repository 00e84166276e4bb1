#include "GameLoop.h"

#include <gmock/gmock.h>

#include "Driver.h"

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

    static SDL_Event key(Uint32 type, SDL_Keycode code) {
        SDL_Event event{};
        event.key.type = type;
        event.key.keysym.sym = code;
        return event;
    }
    static SDL_Event button(Uint32 type, Uint8 which, int x, int y) {
        SDL_Event event{};
        event.button.type = type;
        event.button.button = which;
        event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        event.button.x = x;
        event.button.y = y;
        return event;
    }
    static SDL_Event window(SDL_WindowEventID change) {
        SDL_Event event{};
        event.window.type = SDL_WINDOWEVENT;
        event.window.event = static_cast<Uint8>(change);
        return event;
    }

    void run(std::vector<SDL_Event> events) {
        events.emplace_back().type = SDL_QUIT;
        for (SDL_Event& event : events) SDL_PushEvent(&event);
        GameLoop(app_, host_).run();
    }

    std::vector<std::string> notes;
    Driver game_;

private:
    AppDelegate app_;
    TemporaryFolder gallery_;
    DesktopHost host_{gallery_.path()};
};

TEST_F(DesktopEvents, TheLeftButtonTouchesEscIsBackAndTheSpaceBarShakes) {
    run({button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 0, 0), button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 22, 112),
         button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 22, 112), key(SDL_KEYDOWN, SDLK_SPACE), key(SDL_KEYUP, SDLK_SPACE),
         key(SDL_KEYUP, SDLK_ESCAPE), key(SDL_KEYUP, SDLK_a)});
    EXPECT_THAT(notes, ElementsAre("shake 0 1 0", "back", "down 32 896", "up 32 896"));
}

TEST_F(DesktopEvents, MinimisingIsTheBackgroundAndRestoringTheForeground) {
    run({window(SDL_WINDOWEVENT_MINIMIZED)});
    EXPECT_TRUE(director().isPaused());
    EXPECT_EQ(audio().musicVolume(), 0);
    run({window(SDL_WINDOWEVENT_RESTORED)});
    EXPECT_FALSE(director().isPaused());
    EXPECT_EQ(audio().musicVolume(), 1);
    EXPECT_EQ(game_.count("host", "AppActivity.show_chartboost"), 1);
}

}  // namespace
}  // namespace seaglow
