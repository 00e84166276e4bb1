/*
 * Runs the game in a desktop window: run() passes SDL's events to handle(), takes as many steps of
 * fixed length as the clock calls for and then draws once. Touches wait in the queue until a step
 * delivers them, while keys, shakes and sensor readings go to the stage's input at once. Mouse and
 * finger positions both become shares of the window, then of the picture, and last the stage's
 * units. While the director is paused, the loop blocks on events and neither steps nor draws.
 */
#include "GameLoop.h"

#include <chrono>
#include <thread>

#include "input/Input.h"
#include "scene/Director.h"

namespace seaglow {

using namespace stage;
using Phase = TouchQueue::Phase;

namespace {

// The mouse shares the queue with real fingers, so its number must differ from theirs.
constexpr int MouseFinger = -1;
constexpr Acceleration SpaceBarShake{0, 1, 0};
constexpr int MostStepsPerFrame = 6;  // after a longer stall the game goes on from where it was

}  // namespace

GameLoop::GameLoop(AppDelegate& app, const DesktopHost& host) : app_(app), host_(host) {
    if (SDL_InitSubSystem(SDL_INIT_SENSOR) != 0) return;
    // A sensor that can't be opened leaves the pointer null, and the search goes on. With none the
    // game still runs; the one found is held open so that its updates keep coming.
    for (int index = 0; index < SDL_NumSensors() && !accelerometer_; ++index) {
        if (SDL_SensorGetDeviceType(index) == SDL_SENSOR_ACCEL) accelerometer_.reset(SDL_SensorOpen(index));
    }
}

void GameLoop::run() {
    using Clock = std::chrono::steady_clock;
    // Read once, so a later change of the director's interval does not reach a loop that is
    // running.
    const auto interval =
        std::chrono::round<Clock::duration>(std::chrono::duration<double>(director().frameInterval()));
    auto nextStep = Clock::now();
    while (!closed_ && !host_.wantsToQuit()) {
        SDL_Event event;
        if (director().isPaused()) {
            if (SDL_WaitEvent(&event) != 0) handle(event);
            // Moves the schedule along with the pause, so that the time spent paused is not caught
            // up afterwards.
            nextStep = Clock::now();
            continue;
        }
        std::this_thread::sleep_until(nextStep);
        while (SDL_PollEvent(&event) != 0) handle(event);
        const auto now = Clock::now();
        // Limits the backlog. With an interval of 10 ms and a stall of a second, nextStep becomes
        // now - 50 ms; the loop below steps at -50, -40 and so on to 0, six times, and leaves
        // nextStep at now + 10 ms.
        nextStep = std::max(nextStep, now - (MostStepsPerFrame - 1) * interval);
        for (; nextStep <= now; nextStep += interval) step();
        director().draw();
        director().view()->present();
    }
}

void GameLoop::step() {
    // Touches come first, so that the director's step already sees their effect.
    touches_.deliver();
    if (shaking_) input().accelerated(SpaceBarShake);
    director().step();
}

void GameLoop::handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT: closed_ = true; break;
        case SDL_WINDOWEVENT: handleWindow(event.window); break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (event.button.button != SDL_BUTTON_LEFT) break;
            handleMouse(event.button.state == SDL_PRESSED ? Phase::Began : Phase::Ended, event.button.which,
                        event.button.x, event.button.y);
            break;
        case SDL_MOUSEMOTION: handleMouse(Phase::Moved, event.motion.which, event.motion.x, event.motion.y); break;
        case SDL_FINGERDOWN: handleFinger(Phase::Began, event.tfinger); break;
        case SDL_FINGERMOTION: handleFinger(Phase::Moved, event.tfinger); break;
        case SDL_FINGERUP: handleFinger(Phase::Ended, event.tfinger); break;
        case SDL_KEYDOWN:
            if (event.key.keysym.sym != SDLK_SPACE) break;
            shaking_ = true;
            input().accelerated(SpaceBarShake);  // a tap may be over before the next step
            break;
        case SDL_KEYUP:
            if (event.key.keysym.sym == SDLK_SPACE) shaking_ = false;
            if (event.key.keysym.sym == SDLK_ESCAPE) input().keyReleased(Key::Back);
            break;
        case SDL_SENSORUPDATE: {
            // SDL gives m/s², with about +9.81 on the axis that points up when the device is at
            // rest. Turned round and divided, a device lying on its back reads -1 on its z axis.
            const auto inG = [&](int axis) { return -event.sensor.data[axis] / SDL_STANDARD_GRAVITY; };
            input().accelerated({inG(0), inG(1), inG(2)});
            break;
        }
        default: break;
    }
}

void GameLoop::handleWindow(const SDL_WindowEvent& event) {
    const bool hidden = event.event == SDL_WINDOWEVENT_MINIMIZED || event.event == SDL_WINDOWEVENT_HIDDEN;
    const bool shown = event.event == SDL_WINDOWEVENT_RESTORED || event.event == SDL_WINDOWEVENT_MAXIMIZED ||
                       event.event == SDL_WINDOWEVENT_SHOWN;
    // The pause test keeps a second event of the same kind, such as hidden after minimized, from
    // being passed on once the game is paused, and ignores the window's first showing.
    if (hidden && !director().isPaused()) app_.enterBackground();
    if (shown && director().isPaused()) app_.enterForeground();
}

void GameLoop::handleMouse(Phase phase, Uint32 device, int x, int y) {
    if (device == SDL_TOUCH_MOUSEID) return;  // a finger, which is reported as such too
    const Size window = director().view()->windowSize();
    // Half a pixel is added to aim at the pixel's centre: in a window 800 wide, x = 0 gives
    // 0.000625 and x = 799 gives 0.999375, so neither edge is touched.
    pushTouch(phase, MouseFinger, (Vec2{x, y} + 0.5F) / Vec2{window.width, window.height});
}

void GameLoop::handleFinger(Phase phase, const SDL_TouchFingerEvent& event) {
    // A touch pad's fingers are not on the picture.
    if (SDL_GetTouchDeviceType(event.touchId) != SDL_TOUCH_DEVICE_DIRECT || event.touchId == SDL_MOUSE_TOUCHID) return;
    // SDL already gives a finger's place as a share of the window, so nothing is divided here.
    pushTouch(phase, static_cast<int>(event.fingerId), {event.x, event.y});
}

void GameLoop::pushTouch(Phase phase, int finger, Vec2 shareOfWindow) {
    const Vec2 share = director().view()->toPicture(shareOfWindow);
    // Only beginnings are turned away. A touch that began on the picture may slide onto a bar, and
    // its end must still get through, or the finger would stay down.
    if (phase == Phase::Began && !Rect{0, 0, 1, 1}.contains(share)) return;  // on a bar
    touches_.push(phase, finger, share * Vec2{windowSize().width, windowSize().height});
}

}  // namespace seaglow
