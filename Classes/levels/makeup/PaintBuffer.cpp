#include "PaintBuffer.h"

namespace seaglow {
namespace {

/// Goes in strips of one cache line, because one side of every copy runs across the other's grain.
template <class Visit>
void forEachCanvasPixel(Visit visit) {
    constexpr int Strip = 16;
    static_assert(CanvasHeight % Strip == 0);
    for (int bottom = 0; bottom < CanvasHeight; bottom += Strip) {
        for (int x = 0; x < CanvasWidth; ++x) {
            for (int y = bottom; y < bottom + Strip; ++y) visit(x, y);
        }
    }
}

}  // namespace

void PaintBuffer::clear() {
    for (auto& column : columns) column.fill(0);
}

void PaintBuffer::readRows(const Colour* rows) {
    forEachCanvasPixel([&](int x, int y) { columns[x][y] = std::bit_cast<Pixel>(rows[y * CanvasWidth + x]); });
}

void PaintBuffer::writeRows(Colour* rows) const {
    forEachCanvasPixel([&](int x, int y) { rows[y * CanvasWidth + x] = at(x, y); });
}

}  // namespace seaglow
