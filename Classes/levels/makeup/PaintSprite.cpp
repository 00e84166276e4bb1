/*
 * Copies a paint buffer into a texture, either whole by refresh() or pixel by pixel until apply(),
 * and draws only the painted block.
 */
#include "PaintSprite.h"

namespace seaglow {

PaintSprite::PaintSprite(const PaintBuffer& buffer) : buffer_(buffer) {
    setTexture(pixels_);
    setAnchor({0, 0});
    setFlippedY(true);
    refresh();
}

void PaintSprite::refresh() {
    // The old block is included so that paint gone from the buffer is wiped: columns 100 to 200,
    // then 150 to 260, rewrite 100 to 260.
    const PixelArea stale = painted_.with(buffer_.used.onCanvas());
    if (stale.isEmpty()) return;
    for (int x = stale.left; x < stale.right; ++x) {
        for (int y = stale.bottom; y < stale.top; ++y) setPixelAt(x, y, buffer_.columns[x][y]);
    }
    apply();
}

void PaintSprite::apply() {
    pixels_->apply();
    painted_ = buffer_.used.onCanvas();
}

void PaintSprite::draw(Renderer& renderer, const Transform& toWorld) {
    if (painted_.isEmpty()) return;
    // With a rim of one pixel, into which filtering blends.
    drawPart(renderer, toWorld,
             Rect::between({painted_.left - 1, painted_.bottom - 1}, {painted_.right + 1, painted_.top + 1}));
}

}  // namespace seaglow
