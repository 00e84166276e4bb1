#pragma once

#include "scene/Sprite.h"

namespace stage {

/// A picture that is a button. It takes the touches that begin on it, and fires on release inside it, if it is
/// visible and enabled.
class MenuItem : public Sprite {
public:
    using Callback = std::function<void(MenuItem&)>;

    MenuItem(const std::string& picture, Callback callback) : MenuItem(picture, picture, std::move(callback)) {}
    MenuItem(std::string normal, std::string pressed, Callback callback);

    void setPictures(std::string normal, std::string pressed);
    bool isEnabled() const { return enabled_; }
    void setEnabled(bool enabled) { enabled_ = enabled; }

private:
    bool answersAt(Vec2 world) const;
    void showPressed(bool pressed) { setPicture(pressed ? pressed_ : normal_); }

    std::string normal_;
    std::string pressed_;
    Callback callback_;
    bool enabled_ = true;
};

/// Holds menu items, to place, order and hide them as one.
class Menu : public Node {};

}  // namespace stage
