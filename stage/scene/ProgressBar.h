#pragma once

#include "scene/Sprite.h"

namespace stage {

/// A sprite of which only a bar shows. It starts at 0 percent.
class ProgressBar : public Sprite {
public:
    /// The bar grows out of `midpoint`, a share of the picture, along the axes on which `changeRate` is 1.
    ProgressBar(const std::string& file, Vec2 midpoint, Vec2 changeRate)
        : Sprite(file), midpoint_(midpoint), changeRate_(changeRate) {}

    float percent() const { return percent_; }
    void setPercent(float percent);
    void setMidpoint(Vec2 midpoint) { midpoint_ = midpoint; }
    void setChangeRate(Vec2 changeRate) { changeRate_ = changeRate; }

    void draw(Renderer& renderer, const Transform& toWorld) override;

private:
    Vec2 midpoint_;
    Vec2 changeRate_;
    float percent_ = 0;
};

}  // namespace stage
