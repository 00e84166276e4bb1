#pragma once

#include <memory>
#include <stdexcept>
#include <string>

#include "scene/Geometry.h"

namespace stage {

/// Bits for each pixel of the window.
struct GlAttributes {
    int red = 8;
    int green = 8;
    int blue = 8;
    int alpha = 8;
    int depth = 0;
    int stencil = 0;
};

/// There is no display, or no OpenGL ES 2 on it. what() is a sentence for the user.
class ViewError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// A window with its GL context. It can be resized, and the picture keeps the first shape between bars.
class View {
public:
    enum class Kind { OnScreen, OffScreen };

    /// Throws ViewError.
    View(const std::string& title, int width, int height, const GlAttributes& attributes = {},
         Kind kind = Kind::OnScreen);
    ~View();

    /// The part of the window that shows the game, in pixels from its lower left corner.
    Rect picture() const;
    Size frameSize() const { return {picture().width, picture().height}; }
    /// The window's size in the units in which the mouse is reported.
    Size windowSize() const;
    /// From a share of the window, y down, to a share of the picture, y up.
    Vec2 toPicture(Vec2 shareOfWindow) const;
    /// Shows what has been drawn. The window itself is shown with its first picture.
    void present();

private:
    struct Native;

    Size pixelSize() const;

    std::unique_ptr<Native> native_;
    float shape_;  // width over height
    bool isShown_ = false;
};

}  // namespace stage
