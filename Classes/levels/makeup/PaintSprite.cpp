#include "PaintSprite.h"

#include <algorithm>

namespace seaglow {

PaintSprite::PaintSprite(const Image& snapshot) : pixels_(std::make_shared<KtTexture2DMutable>()) {
    pixels_->initWithData(KtTexture2DMutable::keepData(snapshot.pixels.data(), snapshot.pixels.size() * sizeof(Colour)),
                          PixelFormat::RGBA8888, CanvasWidth, CanvasHeight, {CanvasWidth, CanvasHeight});
    setTexture(pixels_);
    setAnchor({0, 0});
    setFlippedY(true);
}

void PaintSprite::show(const PaintBuffer& buffer) {
    if (auto* rows = static_cast<Colour*>(pixels_->getTexData())) buffer.writeRows(rows);
    apply();
    lowest_ = {CanvasWidth, CanvasHeight};
    highest_ = {0, 0};
    for (int x = 0; x < CanvasWidth; ++x) {
        for (int y = 0; y < CanvasHeight; ++y) {
            if (buffer.columns[x][y] != 0) notePaintAt(x, y);
        }
    }
}

void PaintSprite::setPixelAt(int x, int y, Pixel pixel) {
    if (pixels_->setPixelAt({x, y}, colourOf(pixel))) notePaintAt(x, y);
}

void PaintSprite::notePaintAt(int x, int y) {
    lowest_ = {std::min(lowest_.x, x), std::min(lowest_.y, y)};
    highest_ = {std::max(highest_.x, x), std::max(highest_.y, y)};
}

void PaintSprite::draw(Renderer& renderer, const Transform& toWorld) {
    // With a rim of one pixel, into which filtering blends.
    if (lowest_.x <= highest_.x) drawPart(renderer, toWorld, Rect::between(lowest_ - 1, highest_ + 2));
}

}  // namespace seaglow
