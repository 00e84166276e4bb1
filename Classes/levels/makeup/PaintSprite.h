#pragma once

#include "KtTexture2DMutable.h"
#include "PaintBuffer.h"

namespace seaglow {

/// Shows one layer of paint: pixel (x, y) of its texture lies on its parent's point (x, y). It is as big as the
/// canvas, but draws only the part that has paint on it, since several lie on top of each other.
class PaintSprite : public Sprite {
public:
    /// `snapshot` is as big as the canvas, and is shown until the first show().
    explicit PaintSprite(const Image& snapshot);

    /// Replaces every pixel, and uploads.
    void show(const PaintBuffer& buffer);
    /// Shows after apply(). Does nothing outside the canvas.
    void setPixelAt(int x, int y, Pixel pixel);
    void apply() { pixels_->apply(); }

    void draw(Renderer& renderer, const Transform& toWorld) override;

private:
    void notePaintAt(int x, int y);

    std::shared_ptr<KtTexture2DMutable> pixels_;
    // The corners of what has been painted. While there is nothing, they are the wrong way round.
    glm::ivec2 lowest_{0, 0};
    glm::ivec2 highest_{CanvasWidth, CanvasHeight};
};

}  // namespace seaglow
