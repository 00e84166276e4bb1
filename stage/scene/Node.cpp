#include "scene/Node.h"

#include <algorithm>
#include <glm/matrix.hpp>
#include <limits>
#include <utility>

#include "scene/Director.h"

namespace stage {
namespace {

// A sprite, the commonest node, fills this many cache lines.
constexpr size_t SpriteLines = 6;

}  // namespace

Node::Node() : alive_(std::make_shared<bool>(true)) {}

Node::~Node() {
    *alive_ = false;
    if (updating_) --updatingNodes_;
}

void Node::adopt(std::unique_ptr<Node> child, int z) {
    mayHaveUnstarted_ = treeChanged_ = true;
    child->parent_ = this;
    child->z_ = z;
    if (passesColourOn_) child->colourChanged();
    const auto place = std::ranges::upper_bound(children_, z, {}, [](const auto& sibling) { return sibling->z_; });
    children_.insert(place, std::move(child));
}

std::unique_ptr<Node> Node::leaveParent() {
    treeChanged_ = true;
    auto& siblings = parent_->children_;
    const auto place = std::ranges::find(siblings, this, &std::unique_ptr<Node>::get);
    auto self = std::move(*place);
    siblings.erase(place);
    parent_ = nullptr;
    return self;
}

void Node::remove() {
    if (!parent_) return;
    retire();
    director().keepUntilFrameEnds(leaveParent());
}

void Node::retire() {
    *alive_ = false;
    removed_ = true;
    stopActions();
    unscheduleAll();
    for (const auto& child : children_) child->retire();
}

void Node::moveToParent(Node& parent, int z) {
    if (parent_) parent.adopt(leaveParent(), z);
}

Node* Node::childByTag(int tag) const {
    const auto found = std::ranges::find(children_, tag, [](const auto& child) { return child->tag_; });
    return found == children_.end() ? nullptr : found->get();
}

void Node::setZ(int z) {
    if (parent_ && z != z_) moveToParent(*parent_, z);
    z_ = z;
}

Transform Node::transform() const {
    const Vec2 pivot = anchor_ * Vec2{size_.width, size_.height};
    Transform result = makeTransform(placedByCorner_ ? position_ + pivot : position_, -rotation_, scale_);
    // As result * (-pivot, 1), to the last bit.
    const Vec2 offset = Vec2{result[0]} * -pivot.x + Vec2{result[1]} * -pivot.y + Vec2{result[2]};
    result[2] = glm::vec3(offset, 1);
    return result;
}

Transform Node::worldTransform() const { return parent_ ? parent_->worldTransform() * transform() : transform(); }

Vec2 Node::toLocal(Vec2 world) const {
    const Transform toWorld = worldTransform();
    if (glm::determinant(glm::mat2(toWorld)) == 0) return Vec2(std::numeric_limits<float>::quiet_NaN());
    return glm::inverse(glm::mat2(toWorld)) * (world - Vec2(toWorld[2]));
}

Rect Node::box() const { return apply(transform(), Rect{0, 0, size_.width, size_.height}); }

bool Node::holds(Vec2 inParent) const {
    const bool isPoint = size_.width == 0 && size_.height == 0;
    return (isPoint || glm::determinant(glm::mat2(transform())) != 0) && box().contains(inParent);
}

bool Node::isUnder(Vec2 world) const { return holds(parent_ ? parent_->toLocal(world) : world); }

void Node::setOpacity(int opacity) {
    colour_.a = static_cast<std::uint8_t>(std::clamp(opacity, 0, 255));
    colourChanged();
}

void Node::setTint(Colour tint) {
    colour_ = {tint.r, tint.g, tint.b, colour_.a};
    colourChanged();
}

void Node::setPassesColourOn(bool on) {
    passesColourOn_ = on;
    for (const auto& child : children_) child->colourChanged();
}

void Node::colourChanged() {
    updateColor();
    if (!passesColourOn_) return;
    for (const auto& child : children_) child->colourChanged();
}

Colour Node::shownColour() const {
    return parent_ && parent_->passesColourOn_ ? colour_ * parent_->shownColour() : colour_;
}

void Node::run(Action action, int tag) {
    actions_.add(std::move(action), tag);
    hasUnstarted_ = mayHaveUnstarted_ = true;
}

void Node::stopActions() {
    // One of them may be the caller, so they are only marked here and deleted by stepActions().
    actions_.stopAll();
}

int Node::runningActions() const {
    int running = 0;
    for (std::uint32_t i = 0; i < actions_.size(); ++i) running += actions_[i].over ? 0 : 1;
    return running;
}

bool Node::runsAction(int tag) const {
    for (std::uint32_t i = 0; i < actions_.size(); ++i) {
        if (!actions_[i].over && actions_[i].tag == tag) return true;
    }
    return false;
}

void Node::stepActions(double seconds) {
    if (actions_.empty()) {
        if (leaving_) remove();
        return;
    }
    // Indices, because a step may add actions. Those wait for the next frame.
    std::uint32_t count = 0;  // those started come first
    while (count < actions_.size() && actions_[count].started) ++count;
    for (std::uint32_t i = 0; i < count && !isRemoved(); ++i) {
        if (actions_[i].over) continue;
        ActionStep& action = *actions_[i].action;
        const double elapsed = actions_[i].elapsed += seconds;
        const bool ends = action.hasEndedAt(elapsed);
        action.update(ends ? action.duration() : elapsed);
        if (ends && !actions_[i].over) {
            actions_[i].over = true;
            action.stop();
        }
    }
    actions_.dropOver();
    if (leaving_) remove();
}

void Node::startActions() {
    if (!hasUnstarted_) return;
    hasUnstarted_ = false;                                                // until one of those started runs another
    for (std::uint32_t i = 0, count = actions_.size(); i < count; ++i) {  // NOLINT(modernize-loop-convert): it may grow
        if (std::exchange(actions_[i].started, true) || actions_[i].over) continue;
        actions_[i].action->startWithTarget(*this);
    }
}

void Node::prefetchNode() const {
    // Up to the end of the actions, and as far as a sprite's picture and look, which drawing reads next.
    const auto* const first = reinterpret_cast<const char*>(this);
    const auto* const end = std::max(reinterpret_cast<const char*>(&actions_ + 1), first + SpriteLines * CacheLine);
    for (const auto* line = first; line < end; line += CacheLine) __builtin_prefetch(line);
}

void Node::prefetchActions() const {
    for (std::uint32_t i = 0; i < actions_.size(); ++i) prefetchAction(actions_[i].action.get());
}

void Node::prefetchActionSteps() const {
    for (std::uint32_t i = 0; i < actions_.size(); ++i) actions_[i].action->prefetch();
}

void Node::stepTimers(double seconds) {
    if (updating_) update(static_cast<float>(seconds));
    timers_.step(seconds);
}

void Node::scheduleUpdate(bool on) {
    if (on != updating_) updatingNodes_ += on ? 1 : -1;
    updating_ = on;
}

void Node::unscheduleAll() {
    timers_.cancelAll();
    scheduleUpdate(false);
}

TouchListener* Node::listen(TouchListener listener) {
    return (listeners_.touch = std::make_unique<TouchListener>(std::move(listener))).get();
}

KeyListener* Node::listen(KeyListener listener) {
    return (listeners_.key = std::make_unique<KeyListener>(std::move(listener))).get();
}

AccelerationListener* Node::listen(AccelerationListener listener) {
    return (listeners_.acceleration = std::make_unique<AccelerationListener>(std::move(listener))).get();
}

namespace {

/// The parent's `toWorld` comes as its columns, `across`, `up` and `offset`, which stay in registers on their way
/// down, where a whole matrix would be written out and read back at every level.
void collect(Node& node, Vec2 across, Vec2 up, Vec2 offset, HiddenNodes hidden, std::vector<PlacedNode>& order) {
    if (!node.isVisible() && hidden == HiddenNodes::LeaveOut) return;
    // The parent's columns times the node's transform, as the product of the two matrices gives it to the last bit for
    // transforms that only scale, turn, slant and move, as all here do.
    const Transform inner = node.transform();
    const Vec2 ownAcross = across * inner[0].x + up * inner[0].y;
    const Vec2 ownUp = across * inner[1].x + up * inner[1].y;
    const Vec2 ownOffset = across * inner[2].x + up * inner[2].y + offset;
    auto child = node.children().begin();
    const auto end = node.children().end();
    for (; child != end && (*child)->z() < 0; ++child) collect(**child, ownAcross, ownUp, ownOffset, hidden, order);
    PlacedNode& placed = order.emplace_back();
    placed.node = &node;
    placed.toWorld = {ownAcross.x, ownAcross.y, 0, ownUp.x, ownUp.y, 0, ownOffset.x, ownOffset.y, 1};
    for (; child != end; ++child) collect(**child, ownAcross, ownUp, ownOffset, hidden, order);
}

}  // namespace

void inDrawingOrder(Node& root, std::vector<PlacedNode>& order, HiddenNodes hidden) {
    order.clear();
    collect(root, {1, 0}, {0, 1}, {0, 0}, hidden, order);
    const auto globalZ = [](const PlacedNode& placed) { return placed.node->globalZ(); };
    if (std::ranges::is_sorted(order, {}, globalZ)) return;
    // Stable without a buffer of its own, unlike std::stable_sort; what is out of order is seldom far out of it.
    for (auto next = order.begin() + 1; next != order.end(); ++next) {
        if (globalZ(*(next - 1)) <= globalZ(*next)) continue;
        const auto place = std::upper_bound(order.begin(), next, globalZ(*next),
                                            [&](float z, const PlacedNode& placed) { return z < globalZ(placed); });
        std::rotate(place, next, next + 1);
    }
}

std::vector<PlacedNode> inDrawingOrder(Node& root, HiddenNodes hidden) {
    std::vector<PlacedNode> order;
    order.reserve(root.children().size() + 1);
    inDrawingOrder(root, order, hidden);
    return order;
}

}  // namespace stage
