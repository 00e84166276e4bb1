/*
 * Shows the share of a sprite's picture that a percentage asks for.
 */
#include "scene/ProgressBar.h"

#include <algorithm>
#include <glm/common.hpp>

namespace stage {

void ProgressBar::setPercent(float percent) { percent_ = std::clamp(percent, 0.F, 100.F); }

void ProgressBar::draw(Renderer& renderer, const Transform& toWorld) {
    const Vec2 extent = 1.F - changeRate_ * (1 - percent_ / 100);
    // With midpoint 0, rate 1 and 25 percent, -0.125 is clamped to 0: the bar spans 0 to 0.25.
    const Vec2 low = glm::clamp(midpoint_ - extent / 2.F, Vec2(0), 1.F - extent);
    const Vec2 whole{size().width, size().height};
    drawPart(renderer, toWorld, Rect::between(low * whole, (low + extent) * whole));
}

}  // namespace stage
