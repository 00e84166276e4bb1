#pragma once

#include <SDL.h>

#include <memory>

#include "AppDelegate.h"
#include "DesktopHost.h"
#include "TouchQueue.h"

namespace seaglow {

/// Turns the window's events into the game's, and steps the game at its own rate on any display.
class GameLoop {
public:
    GameLoop(AppDelegate& app, const DesktopHost& host);

    /// Returns when the window is closed or the game quits.
    void run();

private:
    void handle(const SDL_Event& event);
    void handleWindow(const SDL_WindowEvent& event);
    void handleMouse(TouchQueue::Phase phase, Uint32 device, int x, int y);
    void handleFinger(TouchQueue::Phase phase, const SDL_TouchFingerEvent& event);
    void pushTouch(TouchQueue::Phase phase, int finger, stage::Vec2 shareOfWindow);
    void step();

    AppDelegate& app_;
    const DesktopHost& host_;
    TouchQueue touches_;
    std::unique_ptr<SDL_Sensor, decltype(&SDL_SensorClose)> accelerometer_{nullptr, SDL_SensorClose};
    bool shaking_ = false;  // the space bar is down
    bool closed_ = false;
};

}  // namespace seaglow
