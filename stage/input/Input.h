#pragma once

#include <map>
#include <vector>

#include "scene/Node.h"

namespace stage {

/// Hands the host's events to the listeners of the running scene, the topmost first.
class Input {
public:
    /// The switch for all input of the game. A transition keeps input away whatever it says.
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }
    void setAccelerometerEnabled(bool enabled) { accelerometerEnabled_ = enabled; }
    bool isAccelerometerEnabled() const { return accelerometerEnabled_; }
    bool isDown(int finger) const { return touches_.contains(finger); }

    // For the host. Locations are in design units.

    void touchBegan(int finger, Vec2 location);
    void touchMoved(int finger, Vec2 location);
    void touchEnded(int finger);
    void keyReleased(Key key);
    void accelerated(const Acceleration& acceleration);

private:
    struct ActiveTouch {
        Touch touch;
        std::vector<Handle<Node>> claimants;
    };

    bool isOpen() const;
    /// The nodes that have such a listener now, the topmost first. Empty while input is closed.
    template <class Listener>
    std::vector<Handle<Node>> nodesWith(std::unique_ptr<Listener> Listeners::*kind) const;
    void tellClaimants(const ActiveTouch& active, std::function<void(const Touch&)> TouchListener::*callback) const;

    std::map<int, ActiveTouch> touches_;
    bool enabled_ = true;
    bool accelerometerEnabled_ = false;
};

Input& input();

}  // namespace stage
