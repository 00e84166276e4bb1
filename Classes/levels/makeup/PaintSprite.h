#pragma once

#include "KtTexture2DMutable.h"
#include "PaintBuffer.h"

namespace seaglow {

/// Shows one layer of paint: pixel (x, y) of its texture lies on its parent's point (x, y). It is as big as the
/// canvas, but draws only the part that has paint on it, since several lie on top of each other.
class PaintSprite : public Sprite {
public:
    /// The buffer must outlive the sprite.
    explicit PaintSprite(const PaintBuffer& buffer);

    /// After the buffer has been changed as a whole.
    void refresh();
    /// For a pixel that has changed in the buffer. It shows after apply(). Does nothing outside the canvas.
    void setPixelAt(int x, int y, Pixel pixel) { pixels_->setPixelAt({x, y}, colourOf(pixel)); }
    void apply();

    void draw(Renderer& renderer, const Transform& toWorld) override;

private:
    const PaintBuffer& buffer_;
    std::shared_ptr<KtTexture2DMutable> pixels_ = KtTexture2DMutable::createClear(canvasSize);
    /// The texture is transparent everywhere else.
    PixelArea painted_;
};

}  // namespace seaglow
