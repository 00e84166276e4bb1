/*
 * Makes the steps that move, turn, scale, fade and otherwise change a node. Each timed factory
 * hands Tween a closure that, when the step starts, reads the node's present values and returns a
 * second closure, which writes the value for a share of the time. Instant steps do their work on
 * starting. The second closures refer to the node itself, so it must outlive their use, and a step
 * must be started before it is updated.
 */
#include "actions/Actions.h"

#include <algorithm>
#include <cmath>
#include <glm/common.hpp>
#include <optional>
#include <type_traits>

#include "scene/ProgressBar.h"

namespace stage {
namespace {

/// Changes its target by the share of its time that has passed. `Start` is called with the target when the step
/// starts, and gives the change, which is called with the share.
template <class Start>
class Tween : public ActionStep {
public:
    Tween(float seconds, Start start) : ActionStep(seconds), start_(std::move(start)) {}

    // Built in place, as closures with captures can't be assigned. Each start replaces the change,
    // so a repeated step takes fresh starting values.
    void startWithTarget(Node& target) override { change_.emplace(start_(target)); }
    // A step of no length goes straight to share 1 instead of dividing by zero. An ease may
    // overshoot, so the share can leave 0 to 1.
    void update(double elapsed) override { (*change_)(duration() > 0 ? static_cast<float>(elapsed / duration()) : 1); }

private:
    Start start_;
    std::optional<std::invoke_result_t<Start&, Node&>> change_;
};

class Instant : public ActionStep {
public:
    explicit Instant(std::function<void(Node&)> effect) : effect_(std::move(effect)) {}

    void startWithTarget(Node& target) override { effect_(target); }

private:
    std::function<void(Node&)> effect_;
};

template <class Start>
Action tween(float seconds, Start start) {
    return std::make_unique<Tween<Start>>(seconds, std::move(start));
}

/// Exact at both ends, because the game compares the values that steps arrive at.
template <class T>
T blend(T from, T to, float share) {
    // The sum alone can miss `to`: from 1e8 to 1 in floats, the difference rounds to -1e8 and the
    // sum gives 0.
    return share == 1 ? to : from + (to - from) * share;
}

/// Carries the node to `goal` in hops. Whatever else moves the node meanwhile shifts the whole path.
auto travel(Node& node, Vec2 goal, float height, int hops) {
    return [&node, goal, height, hops, from = node.position(), last = node.position()](float share) mutable {
        Vec2 next = blend(from, goal, share);
        if (height != 0) {
            // Each hop is a parabola, 0 at both ends and `height` in the middle. With 2 hops,
            // share 0.25 gives hop 0.5 and the full height; share 0.5 gives hop 0.
            const float hop = std::fmod(share * static_cast<float>(hops), 1.F);
            next.y += 4 * height * hop * (1 - hop);
        }
        // The difference is what others have moved the node. If `last` is 40, the node was pushed
        // to 45 and `next` is 50, it goes to 55. `last` then becomes the unpushed 50, so the shift
        // of 5 carries on.
        node.setPosition(next + (node.position() - last));
        last = next;
    };
}

auto turn(Node& node, float degrees) {
    return [&node, degrees, from = node.rotation()](float share) { node.setRotation(from + degrees * share); };
}

// An eased share can push the blend out of range, hence the clamp before the cast.
std::uint8_t blendChannel(int from, int to, float share) {
    // In double, where 254 and almost 1 does not round up to 255.
    return static_cast<std::uint8_t>(std::clamp(from + (to - from) * static_cast<double>(share), 0., 255.));
}

}  // namespace

Action wait(float seconds) { return std::make_unique<ActionStep>(seconds); }

Action moveTo(float seconds, Vec2 place) { return jumpTo(seconds, place, 0, 0); }

Action moveBy(float seconds, Vec2 distance) { return jumpBy(seconds, distance, 0, 0); }

Action jumpTo(float seconds, Vec2 place, float height, int jumps) {
    return tween(seconds, [=](Node& node) { return travel(node, place, height, jumps); });
}

Action jumpBy(float seconds, Vec2 distance, float height, int jumps) {
    // The goal is worked out at the start, so each round of a repeat sets off from where the node
    // then is.
    return tween(seconds, [=](Node& node) { return travel(node, node.position() + distance, height, jumps); });
}

Action scaleTo(float seconds, Vec2 scale) {
    return tween(seconds, [scale](Node& node) {
        return [&node, scale, from = node.scale()](float share) { node.setScale(blend(from, scale, share)); };
    });
}

Action scaleTo(float seconds, float scale) { return scaleTo(seconds, Vec2{scale, scale}); }

Action rotateTo(float seconds, float degrees) {
    return tween(seconds, [degrees](Node& node) {
        node.setRotation(std::fmod(node.rotation(), 360.F));
        // From 350 to 10 the difference is -340, which remainder makes 20, so the node ends at
        // 370. The reduction above keeps full turns from piling up.
        return turn(node, std::remainder(degrees - node.rotation(), 360.F));
    });
}

Action rotateBy(float seconds, float degrees) {
    return tween(seconds, [degrees](Node& node) { return turn(node, degrees); });
}

Action fadeTo(float seconds, int opacity) {
    return tween(seconds, [opacity](Node& node) {
        return [&node, opacity, from = node.opacity()](float share) {
            node.setOpacity(blendChannel(from, opacity, share));
        };
    });
}

Action fadeIn(float seconds) { return fadeTo(seconds, 255); }

Action fadeOut(float seconds) { return fadeTo(seconds, 0); }

Action tintTo(float seconds, Colour tint) {
    return tween(seconds, [tint](Node& node) {
        return [&node, tint, from = node.tint()](float share) {
            node.setTint({blendChannel(from.r, tint.r, share), blendChannel(from.g, tint.g, share),
                          blendChannel(from.b, tint.b, share)});
        };
    });
}

Action progressTo(float seconds, float percent) {
    return tween(seconds, [percent](Node& node) {
        // A node of another kind throws std::bad_cast when the step starts, not when it is made.
        auto& bar = dynamic_cast<ProgressBar&>(node);
        return [&bar, percent, from = bar.percent()](float share) { bar.setPercent(blend(from, percent, share)); };
    });
}

Action callOnTarget(std::function<void(Node&)> callback) { return std::make_unique<Instant>(std::move(callback)); }

Action call(std::function<void()> callback) {
    return callOnTarget([callback = std::move(callback)](Node&) { callback(); });
}

Action show() {
    return callOnTarget([](Node& node) { node.setVisible(true); });
}

Action hide() {
    return callOnTarget([](Node& node) { node.setVisible(false); });
}

Action place(Vec2 position) {
    return callOnTarget([position](Node& node) { node.setPosition(position); });
}

Action flipX(bool flipped) {
    return callOnTarget([flipped](Node& node) { dynamic_cast<Sprite&>(node).setFlippedX(flipped); });
}

Action changePicture(std::string file) {
    return callOnTarget([file = std::move(file)](Node& node) { dynamic_cast<Sprite&>(node).setPicture(file); });
}

Action removeSelf() {
    return callOnTarget([](Node& node) { node.removeAfterActions(); });
}

}  // namespace stage
