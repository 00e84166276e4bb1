/*
 * Hands touches, key releases and accelerometer readings to the listeners of the running scene's
 * nodes, topmost first. Each event gathers handles to the nodes, then looks each listener up again
 * just before calling it, because an earlier callback may have removed the node or switched the
 * listener off. Nodes claim a touch when it begins, and only they hear of its moves and end.
 */
#include "input/Input.h"

#include <algorithm>

#include "scene/Director.h"

namespace stage {
namespace {

/// The node's listener of that kind, if the node is still there and the listener is on.
template <class Listener>
Listener* liveListener(const Handle<Node>& node, std::unique_ptr<Listener> Listeners::*kind) {
    Listener* listener = node ? (node->listeners().*kind).get() : nullptr;
    return listener && listener->enabled ? listener : nullptr;
}

}  // namespace

bool Input::isOpen() const { return enabled_ && director().runningScene() && !director().isChangingScene(); }

template <class Listener>
std::vector<Handle<Node>> Input::nodesWith(std::unique_ptr<Listener> Listeners::*kind) const {
    std::vector<Handle<Node>> nodes;
    if (!isOpen()) return nodes;
    for (const PlacedNode& placed : inDrawingOrder(*director().runningScene(), HiddenNodes::Include)) {
        // Listeners that are off are gathered too, since whether one is on is decided when its
        // turn comes.
        if (placed.node->listeners().*kind) nodes.emplace_back(placed.node);
    }
    std::ranges::reverse(nodes);
    return nodes;
}

void Input::touchBegan(int finger, Vec2 location) {
    touchEnded(finger);  // in case the host lost the end of its last touch
    ActiveTouch active{{finger, location, location}, {}};
    for (const Handle<Node>& node : nodesWith(&Listeners::touch)) {
        const TouchListener* listener = liveListener(node, &Listeners::touch);
        if (!listener || !listener->began(active.touch)) continue;
        active.claimants.push_back(node);
        // Only a node that claims the touch can swallow it; one that refuses lets it through to
        // those beneath.
        if (listener->swallows) break;
    }
    // Kept even if unclaimed; its moves and end then reach no one.
    touches_[finger] = std::move(active);
}

void Input::touchMoved(int finger, Vec2 location) {
    const auto found = touches_.find(finger);
    if (found == touches_.end()) return;
    Touch& touch = found->second.touch;
    touch.previousLocation = touch.location;
    touch.location = location;
    tellClaimants(found->second, &TouchListener::moved);
}

void Input::touchEnded(int finger) {
    // Taken out of the map before the callbacks run, so they find the touch already gone. An
    // unknown finger does nothing.
    if (const auto ended = touches_.extract(finger)) tellClaimants(ended.mapped(), &TouchListener::ended);
}

void Input::tellClaimants(const ActiveTouch& active, std::function<void(const Touch&)> TouchListener::*callback) const {
    // An end that comes while input is closed is not delivered later.
    if (!isOpen()) return;
    for (const Handle<Node>& node : active.claimants) {
        const TouchListener* listener = liveListener(node, &Listeners::touch);
        if (listener && listener->*callback) (listener->*callback)(active.touch);
    }
}

void Input::keyReleased(Key key) {
    // Nothing swallows a key: every node with a live listener hears it.
    for (const Handle<Node>& node : nodesWith(&Listeners::key)) {
        if (const auto* listener = liveListener(node, &Listeners::key)) listener->released(key);
    }
}

void Input::accelerated(const Acceleration& acceleration) {
    if (!accelerometerEnabled_) return;
    for (const Handle<Node>& node : nodesWith(&Listeners::acceleration)) {
        if (const auto* listener = liveListener(node, &Listeners::acceleration)) listener->measured(acceleration);
    }
}

}  // namespace stage
