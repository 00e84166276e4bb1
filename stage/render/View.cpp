/*
 * Opens an SDL window with an OpenGL ES 2 context and works out where in it the picture goes. The
 * constructor starts video, sets the context's attributes, then makes the window and the context,
 * and throws if a step leaves it without one. The shape of the size first asked for is kept, and
 * picture() fits it anew into the current drawable size on each call, so resizing needs no
 * handling here.
 */
#include "render/View.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <string_view>
#include <utility>

#include "storage/Log.h"

namespace stage {

// Made before video starts, so it also cleans up when View's constructor throws; hence the null
// tests. The context goes before its window, and both before the video subsystem.
struct View::Native {
    ~Native() {
        if (context) SDL_GL_DeleteContext(context);
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
};

namespace {

void startVideo(View::Kind kind) {
    if (kind == View::Kind::OffScreen) {
        // This priority beats a driver chosen in the environment. The hint also makes the test for
        // showsNothing below accept the driver.
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    }
    const bool started = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    // Without a display SDL may settle for a driver that shows nothing. That will do only if it was asked for.
    const std::string_view driver = started ? SDL_GetCurrentVideoDriver() : "";
    const bool showsNothing = (driver == "offscreen" || driver == "dummy") && !SDL_GetHint(SDL_HINT_VIDEODRIVER);
    if (!started || showsNothing) throw ViewError("There is no display to open the game's window on.");
}

// Must run before the window is created, since SDL picks the window's pixel format by these
// attributes.
void askForContext(const GlAttributes& attributes) {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, attributes.red);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, attributes.green);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, attributes.blue);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, attributes.alpha);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, attributes.depth);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, attributes.stencil);
}

}  // namespace

View::View(const std::string& title, int width, int height, const GlAttributes& attributes, Kind kind)
    : native_(std::make_unique<Native>()), shape_(static_cast<float>(width) / static_cast<float>(height)) {
    startVideo(kind);
    askForContext(attributes);
    // On screen it stays hidden until it has a picture to show.
    const Uint32 hidden = kind == Kind::OnScreen ? SDL_WINDOW_HIDDEN : 0;
    native_->window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                       SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | hidden);
    if (native_->window) native_->context = SDL_GL_CreateContext(native_->window);
    // Without a window the context stays null too, so one test covers both failures.
    if (!native_->context) {
        throw ViewError(format("The game needs OpenGL ES 2, which is not available (%s).", SDL_GetError()));
    }
    SDL_GL_SetSwapInterval(kind == Kind::OnScreen ? 1 : 0);
}

View::~View() = default;

Size View::pixelSize() const {
    int width = 0;
    int height = 0;
    SDL_GL_GetDrawableSize(native_->window, &width, &height);
    return {static_cast<float>(width), static_cast<float>(height)};
}

Size View::windowSize() const {
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(native_->window, &width, &height);
    return {static_cast<float>(width), static_cast<float>(height)};
}

Rect View::picture() const {
    const Size window = pixelSize();
    // One of the two sides keeps the window's full length and the other follows from the shape.
    // For 800 by 600 in a window of 1000 by 600, the width is min(1000, 800) and the height
    // min(600, 750), which gives {100, 0, 800, 600} with bars of 100 pixels at the sides.
    const float width = std::min(window.width, std::round(window.height * shape_));
    const float height = std::min(window.height, std::round(window.width / shape_));
    return {std::floor((window.width - width) / 2), std::floor((window.height - height) / 2), width, height};
}

Vec2 View::toPicture(Vec2 shareOfWindow) const {
    const Size window = pixelSize();
    const Rect shown = picture();
    // In that window the share {0.5, 0.25} gives x = (500 - 100) / 800 = 0.5 and y = 450 / 600 =
    // 0.75. Points on the bars are not clamped and fall outside 0 to 1.
    return {(shareOfWindow.x * window.width - shown.x) / shown.width,
            ((1 - shareOfWindow.y) * window.height - shown.y) / shown.height};
}

void View::present() {
    if (!std::exchange(isShown_, true)) SDL_ShowWindow(native_->window);
    SDL_GL_SwapWindow(native_->window);
}

}  // namespace stage
