#pragma once

#include <functional>
#include <memory>

#include "scene/Geometry.h"

namespace stage {

/// One finger, in world space.
struct Touch {
    int finger = 0;
    Vec2 location{0, 0};
    Vec2 previousLocation{0, 0};
};

enum class Key { Back = 6 };

/// In g.
struct Acceleration {
    double x = 0;
    double y = 0;
    double z = 0;
};

struct TouchListener {
    /// Returns whether it claims the touch. Only then do its moves and its end follow.
    std::function<bool(const Touch&)> began = {};
    std::function<void(const Touch&)> moved = {};
    std::function<void(const Touch&)> ended = {};
    /// Keeps a touch that it claims from the listeners beneath.
    bool swallows = false;
    /// While it is off it gets nothing, not even the end of a touch that it claimed.
    bool enabled = true;
};

struct KeyListener {
    std::function<void(Key)> released = {};
    bool enabled = true;
};

struct AccelerationListener {
    std::function<void(const Acceleration&)> measured = {};
    bool enabled = true;
};

struct Listeners {
    std::unique_ptr<TouchListener> touch;
    std::unique_ptr<KeyListener> key;
    std::unique_ptr<AccelerationListener> acceleration;
};

}  // namespace stage
