#pragma once

#include <SDL.h>

#include <vector>

#include "Driver.h"
#include "GameLoop.h"

namespace seaglow {

// What a window reports, for the desktop's loop.

inline SDL_Event keyEvent(Uint32 type, SDL_Keycode code) {
    SDL_Event event{};
    event.key.type = type;
    event.key.keysym.sym = code;
    return event;
}

inline SDL_Event buttonEvent(Uint32 type, Uint8 which, int x, int y) {
    SDL_Event event{};
    event.button.type = type;
    event.button.button = which;
    event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.button.x = x;
    event.button.y = y;
    return event;
}

inline SDL_Event windowEvent(SDL_WindowEventID change) {
    SDL_Event event{};
    event.window.type = SDL_WINDOWEVENT;
    event.window.event = static_cast<Uint8>(change);
    return event;
}

/// Runs the desktop's loop on the game that the driver runs, through these events and then the window's closing.
inline void runDesktopLoop(const Driver& game, std::vector<SDL_Event> events) {
    events.emplace_back().type = SDL_QUIT;
    for (SDL_Event& event : events) SDL_PushEvent(&event);
    AppDelegate app;
    const DesktopHost host(game.galleryFolder());
    GameLoop(app, host).run();
}

}  // namespace seaglow
