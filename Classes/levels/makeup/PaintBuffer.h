#pragma once

#include <array>
#include <bit>
#include <cstdint>

#include "StageNames.h"

namespace seaglow {

/// The bytes r, g, b and a as one word, which is compared in one step and is transparent when zero.
using Pixel = std::uint32_t;

inline Colour colourOf(Pixel pixel) { return std::bit_cast<Colour>(pixel); }

/// The board that is painted on, in pixels.
inline constexpr int CanvasWidth = 768;
inline constexpr int CanvasHeight = 1024;

/// One layer of paint, column by column, with row 0 at the bottom. It is a little bigger than the canvas.
struct PaintBuffer {
    static constexpr int Columns = 770;
    static constexpr int Rows = 1250;

    std::array<std::array<Pixel, Rows>, Columns> columns{};

    Colour at(int x, int y) const { return colourOf(columns[x][y]); }
    void clear();

    // `rows` is a whole canvas, row by row, from y = 0.

    void readRows(const Colour* rows);
    void writeRows(Colour* rows) const;
};

// These keep their pixels for the whole run. An _Orgnl holds the bare face's part.

inline PaintBuffer Lips_Buffer;
inline PaintBuffer Lips_Buffer_Orgnl;
inline PaintBuffer Blush_Buffer;
inline PaintBuffer EyeLash_Buffer;
inline PaintBuffer EyeLash_Buffer_Orgnl;
inline PaintBuffer EyeLiner_Buffer;
inline PaintBuffer EyeShadow_Buffer;
inline PaintBuffer EyeBrow_Buffer;
inline PaintBuffer EyeBrow_Buffer_Orgnl;

}  // namespace seaglow
