/*
 * Clears, copies and fills layers of paint, touching only the block in `used`; a pixel written
 * outside that block would survive clear().
 */
#include "PaintBuffer.h"

#include <algorithm>

namespace seaglow {

PixelArea PixelArea::with(const PixelArea& other) const {
    // An empty area at 0, 0 would otherwise stretch the result to the corner.
    if (isEmpty()) return other;
    if (other.isEmpty()) return *this;
    return {std::min(left, other.left), std::min(bottom, other.bottom), std::max(right, other.right),
            std::max(top, other.top)};
}

// An area wholly outside shrinks to nothing: columns 768 to 770 become 768 to 768.
PixelArea PixelArea::onCanvas() const {
    return {std::clamp(left, 0, CanvasWidth), std::clamp(bottom, 0, CanvasHeight), std::clamp(right, 0, CanvasWidth),
            std::clamp(top, 0, CanvasHeight)};
}

void PaintBuffer::clear() {
    for (int x = used.left; x < used.right; ++x) std::fill_n(&columns[x][used.bottom], used.height(), 0);
    used = {};
}

void PaintBuffer::copyFrom(const PaintBuffer& source) {
    clear();
    used = source.used;
    for (int x = used.left; x < used.right; ++x) {
        std::copy_n(&source.columns[x][used.bottom], used.height(), &columns[x][used.bottom]);
    }
}

// Nothing is clipped, so `area` must fit both the buffer and the patch.
void PaintBuffer::load(const Image& patch, const PixelArea& area) {
    clear();
    used = area;
    for (int x = area.left; x < area.right; ++x) {
        for (int y = area.bottom; y < area.top; ++y) {
            columns[x][y] = std::bit_cast<Pixel>(patch.at(x - area.left, y - area.bottom));
        }
    }
}

}  // namespace seaglow
