#pragma once

#include "StageNames.h"

namespace seaglow {

/// A layer that takes touches and the back key: a menu, a level or a popup. Unless it asks for all fingers, it
/// follows one at a time, and ignores others that land meanwhile. Touch starts on and the back key off.
class Screen : public Layer {
public:
    virtual void EnableTouch() { touchListener->enabled = true; }
    virtual void DisableTouch() { touchListener->enabled = false; }
    void EnableKeyBack() { keyListener->enabled = true; }
    void DisableKeyBack() { keyListener->enabled = false; }

protected:
    enum class Touches { PassThrough, Swallow };
    enum class Fingers { OneAtATime, All };

    explicit Screen(Touches touches = Touches::PassThrough, Fingers fingers = Fingers::OneAtATime);

    /// Returns whether the touch is claimed, so that its moves and its end follow.
    virtual bool onTouchBegan() { return true; }
    virtual void onTouchMoved() {}
    /// Logs the place, which is how positions are read off for the code.
    virtual void onTouchEnded();
    virtual void onBackKey() {}

    /// Whether the node's box holds the touch, whoever its parent is. Being hidden makes no difference; being shrunk
    /// to scale 0 does, even on the node's anchor.
    bool isTouched(const Node* node) const;
    bool hasPopup() const;

    TouchListener* touchListener;
    KeyListener* keyListener;
    /// In the screen's own space, set before each touch handler.
    Vec2 touchPoint{0, 0};
    Vec2 previousTouchPoint{0, 0};

private:
    bool begin(const Touch& touch);
    /// Returns whether it is the finger that is being followed.
    bool follow(const Touch& touch);

    Fingers fingers_;
    std::optional<int> finger_;
};

}  // namespace seaglow
