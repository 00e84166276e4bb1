#pragma once

#include <concepts>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "actions/Action.h"
#include "actions/RunningActions.h"
#include "actions/Timers.h"
#include "input/Listeners.h"
#include "scene/Geometry.h"

namespace stage {

class Renderer;

/// A thing in a scene. It owns its children, and its actions, timers and listeners, which work only while it is in a
/// running scene.
class Node {
public:
    static constexpr int NoTag = -1;

    Node();
    virtual ~Node();
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    // The tree. Children draw by z, then in the order added; a negative z draws behind the parent.

    template <std::derived_from<Node> T>
    T* addChild(std::unique_ptr<T> child, int z = 0, int tag = NoTag) {
        T* added = child.get();
        if (tag != NoTag) added->setTag(tag);
        adopt(std::move(child), z);
        return added;
    }
    /// Ends the actions, timers and listeners of this node and all below it. They stay in memory until the frame ends.
    void remove();
    /// Removes the node as soon as its actions have had their turn in this frame.
    void removeAfterActions() { leaving_ = true; }
    /// Hands the node, with everything that runs on it, to another parent. Its position is not converted.
    void moveToParent(Node& parent, int z = 0);
    Node* parent() const { return parent_; }
    const std::vector<std::unique_ptr<Node>>& children() const { return children_; }
    Node* childByTag(int tag) const;
    bool isRemoved() const { return removed_; }

    int tag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }
    int z() const { return z_; }
    /// A changed z puts the node on top of its new equals.
    void setZ(int z);
    float globalZ() const { return globalZ_; }
    /// Overrides the tree's order for this node alone, not for its children.
    void setGlobalZ(float z) { globalZ_ = z; }

    // Place and shape.

    Vec2 position() const { return position_; }
    float x() const { return position_.x; }
    float y() const { return position_.y; }
    void setPosition(Vec2 position) { position_ = position; }
    void setX(float x) { position_.x = x; }
    void setY(float y) { position_.y = y; }
    Vec2 scale() const { return scale_; }
    void setScale(Vec2 scale) { scale_ = scale; }
    void setScale(float scale) { scale_ = {scale, scale}; }
    void setScaleX(float scale) { scale_.x = scale; }
    void setScaleY(float scale) { scale_.y = scale; }
    /// Degrees, clockwise.
    float rotation() const { return rotation_; }
    void setRotation(float degrees) { rotation_ = degrees; }
    /// The pivot, as a share of the size.
    Vec2 anchor() const { return anchor_; }
    void setAnchor(Vec2 anchor) { anchor_ = anchor; }
    Size size() const { return size_; }
    void setSize(Size size) { size_ = size; }

    /// From this node's space to its parent's.
    Transform transform() const;
    Transform worldTransform() const;
    Vec2 toWorld(Vec2 local) const { return apply(worldTransform(), local); }
    /// Gives a point that no rectangle contains when the node or one above it has scale 0.
    Vec2 toLocal(Vec2 world) const;
    /// In the parent's space; follows scale and rotation, and exists for hidden nodes too.
    virtual Rect box() const;
    /// Whether the box holds a point in the parent's space. A node shrunk to scale 0 holds none, not even its anchor,
    /// which its box of no area still contains. A node of no size is a mere point, and holds its very place at any
    /// scale: that is how a button without a picture answers.
    bool holds(Vec2 inParent) const;
    /// Whether the box holds a point in world space.
    bool isUnder(Vec2 world) const;

    // Look.

    bool isVisible() const { return visible_; }
    void setVisible(bool visible) { visible_ = visible; }
    /// 0 to 255.
    int opacity() const { return colour_.a; }
    void setOpacity(int opacity);
    Colour tint() const { return {colour_.r, colour_.g, colour_.b}; }
    void setTint(Colour tint);
    /// Lets opacity and tint reach the children.
    void setPassesColourOn(bool on);
    /// Tint and opacity together with what the parents pass on.
    Colour shownColour() const;

    // Actions.

    /// The action begins with the next frame.
    void run(Action action, int tag = NoTag);
    /// Drops the actions where they are, without calling their stop().
    void stopActions();
    int runningActions() const;
    bool runsAction() const { return runningActions() > 0; }
    bool runsAction(int tag) const;
    /// Changes whenever the actions are stopped, so that one that is just being stepped can notice.
    unsigned actionEpoch() const { return actions_.epoch(); }

    // Timers. Asking for one that is still pending, by the same member function or key, keeps the first time.

    void scheduleOnce(std::string key, float delay, std::function<void()> callback) {
        timers_.add(std::move(key), delay, Timers::Once, std::move(callback));
    }
    template <class T>
    void scheduleOnce(void (T::*member)(), float delay) {
        timers_.add(Timers::keyOf(member), delay, Timers::Once, bound(member));
    }
    template <class T>
    void scheduleEveryFrame(void (T::*member)()) {
        timers_.add(Timers::keyOf(member), 0, Timers::EveryFrame, bound(member));
    }
    /// Has update() called every frame.
    void scheduleUpdate(bool on = true);
    void unschedule(const std::string& key) { timers_.cancel(key); }
    template <class T>
    void unschedule(void (T::*member)()) {
        timers_.cancel(Timers::keyOf(member));
    }
    /// Cancels the timers and the per-frame update.
    void unscheduleAll();

    // Input. A node has at most one listener of each kind; the pointer returned lives as long as the node.

    TouchListener* listen(TouchListener listener);
    KeyListener* listen(KeyListener listener);
    AccelerationListener* listen(AccelerationListener listener);
    const Listeners& listeners() const { return listeners_; }

    // The frame.

    /// Draws the node itself, without its children.
    virtual void draw(Renderer& /*renderer*/, const Transform& /*toWorld*/) {}

protected:
    virtual void update(float /*seconds*/) {}
    /// Called when shownColour() may have changed.
    virtual void updateColor() {}
    /// Makes position() the place of the lower left corner. The anchor is still the pivot.
    void placeByCorner() { placedByCorner_ = true; }

private:
    friend class Director;
    template <class T>
    friend class Handle;

    template <class T>
    std::function<void()> bound(void (T::*member)()) {
        return [self = static_cast<T*>(this), member] { (self->*member)(); };
    }
    void adopt(std::unique_ptr<Node> child, int z);
    std::unique_ptr<Node> leaveParent();
    void retire();
    void colourChanged();
    void startActions();
    void stepActions(double seconds);
    void stepTimers(double seconds);
    // For a frame's step, which asks the processor a few nodes ahead for what it is about to read: the node, then its
    // actions and then the steps that they are at, each found through the one before.
    void prefetchNode() const;
    void prefetchActions() const;
    void prefetchActionSteps() const;

    // What a frame reads of every node comes first, in as few cache lines as will hold it: the tree, the flags, and
    // the place, shape and colour, which drawing reads and stepping too, then the timers and the actions. The children
    // are destroyed after the actions and timers.
    std::vector<std::unique_ptr<Node>> children_;  // in drawing order
    Node* parent_ = nullptr;
    bool removed_ = false;
    bool leaving_ = false;
    bool updating_ = false;
    bool hasUnstarted_ = false;  // of the actions
    bool visible_ = true;
    bool placedByCorner_ = false;
    bool passesColourOn_ = false;
    int z_ = 0;
    float globalZ_ = 0;
    Vec2 position_{0, 0};
    float rotation_ = 0;
    Vec2 scale_{1, 1};
    Vec2 anchor_{0, 0};
    Size size_;
    Colour colour_ = White;
    Timers timers_;
    RunningActions actions_;

    std::shared_ptr<bool> alive_;  // for handles; the node itself keeps the same at hand
    int tag_ = NoTag;

    // Of all nodes: whether any may have actions to start, as one was run or a node moved since the last look; and how
    // many have update() called. So that a frame passes over the nodes only for what some of them have.
    static inline bool mayHaveUnstarted_ = false;
    static inline long updatingNodes_ = 0;
    // Whether any node has been added, removed or moved since the director last listed the nodes.
    static inline bool treeChanged_ = true;

    Listeners listeners_;
};

/// A pointer to a node that turns null when the node is removed.
template <class T>
class Handle {
public:
    Handle() = default;
    Handle(T* node) : node_(node), alive_(node ? node->Node::alive_ : nullptr) {}  // NOLINT(*-explicit-*)

    T* get() const { return alive_ && *alive_ ? node_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }

    /// Removes the node if it is still there.
    void remove() const {
        if (T* node = get()) node->remove();
    }

private:
    T* node_ = nullptr;
    std::shared_ptr<const bool> alive_;
};

struct PlacedNode {
    Node* node;
    Transform toWorld;
};

enum class HiddenNodes { LeaveOut, Include };

/// `root` and all below it, from the back to the front. The parents of `root` play no part.
std::vector<PlacedNode> inDrawingOrder(Node& root, HiddenNodes hidden = HiddenNodes::LeaveOut);
/// The same into `order`, whose room is kept, so that a screen drawn again allocates nothing.
void inDrawingOrder(Node& root, std::vector<PlacedNode>& order, HiddenNodes hidden = HiddenNodes::LeaveOut);

}  // namespace stage
