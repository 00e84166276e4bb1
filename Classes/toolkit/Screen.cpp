#include "Screen.h"

#include <glm/common.hpp>

#include "Globals.h"

namespace seaglow {
namespace {

/// Takes off the rounding error of a squeezed layer, so that a touch on a box's edge or on a mere point hits it.
Vec2 snapped(Vec2 point) { return glm::round(point * 256.F) / 256.F; }

}  // namespace

Screen::Screen(Touches touches, Fingers fingers) : fingers_(fingers) {
    const auto moved = [this](const Touch& touch) {
        if (follow(touch)) onTouchMoved();
    };
    const auto ended = [this](const Touch& touch) {
        if (!follow(touch)) return;
        finger_.reset();
        onTouchEnded();
    };
    touchListener = listen(TouchListener{.began = [this](const Touch& touch) { return begin(touch); },
                                         .moved = moved,
                                         .ended = ended,
                                         .swallows = touches == Touches::Swallow});
    const auto released = [this](Key key) {
        if (key == Key::Back) onBackKey();
    };
    keyListener = listen(KeyListener{.released = released, .enabled = false});
}

bool Screen::begin(const Touch& touch) {
    // A further finger is claimed all the same, so that a popup keeps it from what lies beneath.
    const bool isFurtherFinger = finger_ && finger_ != touch.finger && input().isDown(*finger_);
    if (isFurtherFinger && fingers_ == Fingers::OneAtATime) return true;
    finger_ = touch.finger;
    follow(touch);
    const bool claimed = onTouchBegan();
    if (!claimed) finger_.reset();
    return claimed;
}

bool Screen::follow(const Touch& touch) {
    if (finger_ != touch.finger && fingers_ == Fingers::OneAtATime) return false;
    touchPoint = snapped(toLocal(touch.location));
    previousTouchPoint = snapped(toLocal(touch.previousLocation));
    return true;
}

void Screen::onTouchEnded() { logDebug("Vec2(POSX*%.0f,POSY*%.0f)", touchPoint.x, touchPoint.y); }

bool Screen::isTouched(const Node* node) const {
    return node->parent() == this ? node->holds(touchPoint) : node->isUnder(toWorld(touchPoint));
}

bool Screen::hasPopup() const { return childByTag(PopupLayerTag) != nullptr; }

}  // namespace seaglow
