/*
 * Makes a sprite act as a button: a touch switches its picture as it enters and leaves, and a
 * release inside calls the callback.
 */
#include "scene/Menu.h"

namespace stage {

MenuItem::MenuItem(std::string normal, std::string pressed, Callback callback) : callback_(std::move(callback)) {
    setPictures(std::move(normal), std::move(pressed));
    const auto follow = [this](const Touch& touch) {
        const bool inside = answersAt(touch.location);
        showPressed(inside);
        return inside;
    };
    const auto release = [this](const Touch& touch) {
        // The normal picture returns first, so nothing here uses the item after its callback.
        showPressed(false);
        if (answersAt(touch.location) && callback_) callback_(*this);
    };
    listen(TouchListener{.began = follow, .moved = follow, .ended = release, .swallows = true});
}

void MenuItem::setPictures(std::string normal, std::string pressed) {
    normal_ = std::move(normal);
    pressed_ = std::move(pressed);
    showPressed(false);
}

bool MenuItem::answersAt(Vec2 world) const {
    for (const Node* node = this; node; node = node->parent()) {
        if (!node->isVisible()) return false;
    }
    // Testing in the item's own space follows its turn and scale.
    return enabled_ && Rect{0, 0, size().width, size().height}.contains(toLocal(world));
}

}  // namespace stage
