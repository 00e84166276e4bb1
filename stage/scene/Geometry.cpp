/*
 * Builds the matrix for turned nodes and finds the upright rectangles around transformed or joined
 * ones.
 */
#include "scene/Geometry.h"

#include <cmath>
#include <glm/common.hpp>
#include <glm/trigonometric.hpp>
#include <initializer_list>

namespace stage {

Transform makeTurningTransform(Vec2 offset, float degrees, Vec2 scale) {
    const float sine = std::sin(glm::radians(degrees));
    const float cosine = std::cos(glm::radians(degrees));
    // The matrix is written column by column: the images of the x and y axes, then the offset.
    // With 90 degrees and scale {2, 1}, (1, 0) lands at about (0, 2) plus the offset.
    return {cosine * scale.x, sine * scale.x, 0, -sine * scale.y, cosine * scale.y, 0, offset.x, offset.y, 1};
}

Rect apply(const Transform& transform, const Rect& rect) {
    // A turn or a negative scale can make any corner the lowest, so all four count.
    Vec2 low = apply(transform, Vec2{rect.x, rect.y});
    Vec2 high = low;
    for (const Vec2 corner : {Vec2{rect.right(), rect.y}, Vec2{rect.x, rect.top()}, Vec2{rect.right(), rect.top()}}) {
        const Vec2 moved = apply(transform, corner);
        low = glm::min(low, moved);
        high = glm::max(high, moved);
    }
    return Rect::between(low, high);
}

Rect unite(const Rect& one, const Rect& other) {
    return Rect::between(glm::min(Vec2{one.x, one.y}, Vec2{other.x, other.y}),
                         glm::max(Vec2{one.right(), one.top()}, Vec2{other.right(), other.top()}));
}

}  // namespace stage
