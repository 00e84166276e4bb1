/*
 * Holds the value types that nodes are measured, placed and coloured with, and carries points and
 * rectangles through transforms. A point is multiplied from the right, so in a product of
 * transforms the rightmost acts first. makeTransform() settles the unturned case inline and passes
 * the others to makeTurningTransform().
 */
#pragma once

#include <cstdint>
#include <glm/mat3x3.hpp>
#include <glm/vec2.hpp>

namespace stage {

/// A point or a distance in design units. y points up.
using Vec2 = glm::vec2;

/// A 2D affine transform.
using Transform = glm::mat3;

struct Size {
    float width = 0;
    float height = 0;

    Vec2 centre() const { return {width / 2, height / 2}; }
    bool operator==(const Size&) const = default;
};

/// Given by its lower left corner. Its edges belong to it.
struct Rect {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;

    static Rect around(Vec2 centre, float width, float height) {
        return {centre.x - width / 2, centre.y - height / 2, width, height};
    }
    // Expects `low` to be no greater than `high` on either axis; otherwise a side comes out
    // negative and contains() finds no point.
    static Rect between(Vec2 low, Vec2 high) { return {low.x, low.y, high.x - low.x, high.y - low.y}; }

    float right() const { return x + width; }
    float top() const { return y + height; }
    Vec2 centre() const { return {x + width / 2, y + height / 2}; }
    // Comparisons with NaN are false, so the point that Node::toLocal() gives at scale 0 lies in
    // no rectangle.
    bool contains(Vec2 point) const { return point.x >= x && point.x <= right() && point.y >= y && point.y <= top(); }
    bool overlaps(const Rect& other) const {
        return x <= other.right() && other.x <= right() && y <= other.top() && other.y <= top();
    }
    bool operator==(const Rect&) const = default;
};

struct Colour {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 255;

    bool operator==(const Colour&) const = default;
};

inline Colour operator*(Colour one, Colour other) {
    // The product rounds down: 128 with 128 gives 16384 / 255 = 64, while 255 leaves the other
    // channel as it is.
    const auto times = [](int left, int right) { return static_cast<std::uint8_t>(left * right / 255); };
    return {times(one.r, other.r), times(one.g, other.g), times(one.b, other.b), times(one.a, other.a)};
}

inline constexpr Colour White{255, 255, 255};
inline constexpr Colour Black{0, 0, 0};
inline constexpr Colour Transparent{0, 0, 0, 0};

Transform makeTurningTransform(Vec2 offset, float degrees, Vec2 scale);

/// Scales, then turns anticlockwise by `degrees`, then moves.
inline Transform makeTransform(Vec2 offset, float degrees = 0, Vec2 scale = {1, 1}) {
    // Spares the sine and cosine for unturned nodes. Just an exact 0 counts, so 360 degrees takes
    // the longer way.
    if (degrees == 0) return {scale.x, 0, 0, 0, scale.y, 0, offset.x, offset.y, 1};
    return makeTurningTransform(offset, degrees, scale);
}

inline Vec2 apply(const Transform& transform, Vec2 point) { return transform * glm::vec3(point, 1); }

/// The smallest upright rectangle around the transformed one.
Rect apply(const Transform& transform, const Rect& rect);

Rect unite(const Rect& one, const Rect& other);

}  // namespace stage
