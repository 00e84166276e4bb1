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
inline constexpr Size canvasSize{CanvasWidth, CanvasHeight};

/// A block of pixels, without its `right` column and its `top` row.
struct PixelArea {
    int left = 0;
    int bottom = 0;
    int right = 0;
    int top = 0;

    int width() const { return right - left; }
    int height() const { return top - bottom; }
    bool isEmpty() const { return width() <= 0 || height() <= 0; }
    /// The smallest block that holds both.
    PixelArea with(const PixelArea& other) const;
    PixelArea onCanvas() const;
};

/// One layer of paint, column by column, with row 0 at the bottom. It is a little bigger than the canvas, and make-up
/// covers little of that, so it is cleared, copied and shown only as far as it is used.
struct PaintBuffer {
    static constexpr int Columns = 770;
    static constexpr int Rows = 1250;

    std::array<std::array<Pixel, Rows>, Columns> columns{};
    /// All else is transparent. Whoever writes to `columns` widens it.
    PixelArea used;

    Colour at(int x, int y) const { return colourOf(columns[x][y]); }
    void clear();
    void copyFrom(const PaintBuffer& source);
    /// Replaces everything with `patch`, whose first pixel goes to the lower left of `area`.
    void load(const Image& patch, const PixelArea& area);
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
