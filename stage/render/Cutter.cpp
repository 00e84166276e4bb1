#include "render/Cutter.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <glm/common.hpp>
#include <glm/matrix.hpp>

namespace stage {
namespace {

Rect overlapOf(const Rect& one, const Rect& other) {
    return Rect::between({std::max(one.x, other.x), std::max(one.y, other.y)},
                         {std::min(one.right(), other.right()), std::min(one.top(), other.top())});
}

bool hasArea(const Rect& rect) { return rect.width > 0 && rect.height > 0; }

/// From a frame's own space, y up, to the pixels of its texture, y down.
Vec2 toPixels(const Outline& quad, Vec2 point) {
    const Rect& area = quad.frameArea;
    return quad.rotated ? Vec2{area.x + point.y, area.y + point.x} : Vec2{area.x + point.x, area.top() - point.y};
}

/// The way back.
Rect fromPixels(const Outline& quad, const Rect& pixels) {
    const Rect& area = quad.frameArea;
    if (quad.rotated) return {pixels.y - area.y, pixels.x - area.x, pixels.height, pixels.width};
    return {pixels.x - area.x, area.top() - pixels.top(), pixels.width, pixels.height};
}

/// Of a part of a frame, in pixels from the texture's top left.
Rect pixelsOf(const Outline& quad, const Rect& part) {
    const Vec2 one = toPixels(quad, {part.x, part.y});
    const Vec2 other = toPixels(quad, {part.right(), part.top()});
    return Rect::between(glm::min(one, other), glm::max(one, other));
}

/// How many pixels of a target of `pixels` one texel of the quad covers, across or up, as an average of the two.
float pixelsPerTexel(const Outline& quad, Vec2 pixels) {
    return std::sqrt(std::abs(glm::determinant(glm::mat2(quad.toClip))) * pixels.x * pixels.y / 4);
}

}  // namespace

Rect Cutter::drawnPart(const Outline& quad) {
    return quad.clearIsBlank ? overlapOf(quad.part, fromPixels(quad, quad.usedArea)) : quad.part;
}

bool Cutter::isWorthCutting(const Outline& quad, const Rect& part, Vec2 pixels) {
    if (!quad.cells->isKnown()) return false;
    const float pixelsPerTexel2 = std::abs(glm::determinant(glm::mat2(quad.toClip))) * pixels.x * pixels.y / 4;
    return part.width * part.height * pixelsPerTexel2 >= WorthCutting;
}

AlphaCells::AlphaCells(std::span<const Colour> pixels, int width, int height)
    : columns_((width + Side - 1) / Side),
      rows_((height + Side - 1) / Side),
      coloured_(static_cast<size_t>(columns_ + 1) * (rows_ + 1)),
      opaque_(coloured_.size()) {
    // First each square's own marks, at its lower right corner; then the sums.
    const auto corner = [this](int column, int row) {
        return static_cast<size_t>(row + 1) * (columns_ + 1) + column + 1;
    };
    std::ranges::fill(opaque_, 1);
    for (int row = 0; row < height; ++row) {
        for (int column = 0; column < width; ++column) {
            const std::uint8_t alpha = pixels[static_cast<size_t>(row) * width + column].a;
            const size_t square = corner(column / Side, row / Side);
            coloured_[square] |= static_cast<int>(alpha != 0);
            opaque_[square] &= static_cast<int>(alpha == 255);
        }
    }
    for (std::vector<int>* sums : {&coloured_, &opaque_}) {
        for (int column = 0; column <= columns_; ++column) (*sums)[column] = 0;
        for (int row = 0; row <= rows_; ++row) (*sums)[static_cast<size_t>(row) * (columns_ + 1)] = 0;
        for (int row = 1; row <= rows_; ++row) {
            for (int column = 1; column <= columns_; ++column) {
                const size_t at = static_cast<size_t>(row) * (columns_ + 1) + column;
                (*sums)[at] += (*sums)[at - 1] + (*sums)[at - columns_ - 1] - (*sums)[at - columns_ - 2];
            }
        }
    }
}

AlphaCells::Span AlphaCells::columnsOver(float from, float to) const {
    return {std::clamp(static_cast<int>(std::floor((from - 1) / Side)), 0, columns_),
            std::clamp(static_cast<int>(std::ceil((to + 1) / Side)), 0, columns_)};
}

AlphaCells::Span AlphaCells::rowsOver(float from, float to) const {
    return {std::clamp(static_cast<int>(std::floor((from - 1) / Side)), 0, rows_),
            std::clamp(static_cast<int>(std::ceil((to + 1) / Side)), 0, rows_)};
}

int AlphaCells::count(const std::vector<int>& sums, Span columns, Span rows) const {
    const auto at = [&](int column, int row) { return sums[static_cast<size_t>(row) * (columns_ + 1) + column]; };
    return at(columns.last, rows.last) - at(columns.first, rows.last) - at(columns.last, rows.first) +
           at(columns.first, rows.first);
}

bool AlphaCells::anyColourIn(const Rect& pixels) const {
    if (!isKnown()) return true;
    return count(coloured_, columnsOver(pixels.x, pixels.right()), rowsOver(pixels.y, pixels.top())) > 0;
}

bool AlphaCells::allOpaqueIn(const Rect& pixels) const {
    if (!isKnown()) return false;
    const Span columns = columnsOver(pixels.x, pixels.right());
    const Span rows = rowsOver(pixels.y, pixels.top());
    const int squares = (columns.last - columns.first) * (rows.last - rows.first);
    return squares > 0 && count(opaque_, columns, rows) == squares;
}

bool Outline::hidesEverything() const {
    if (!isOpaque || !isUpright()) return false;
    constexpr float Edge = 0.9999F;  // the clip area's, less what rounding may take
    const Rect covered = apply(toClip, part);
    return covered.contains({-Edge, -Edge}) && covered.contains({Edge, Edge});
}

void Cutter::Tiles::reset(Vec2 pixels) {
    pixels_ = pixels;
    columns_ = std::max(static_cast<int>(std::ceil(pixels.x / TilePixels)), 0);
    rows_ = std::max(static_cast<int>(std::ceil(pixels.y / TilePixels)), 0);
    hidden_.assign(static_cast<size_t>(columns_) * rows_, 0);
}

Rect Cutter::Tiles::tile(int column, int row) const {
    return overlapOf({column * TilePixels, row * TilePixels, TilePixels, TilePixels}, {0, 0, pixels_.x, pixels_.y});
}

bool Cutter::Tiles::hides(const Rect& pixels) const {
    const Span columns = columnsOver(pixels.x, pixels.right());
    const Span rows = rowsOver(pixels.y, pixels.top());
    for (int row = rows.first; row < rows.last; ++row) {
        for (int column = columns.first; column < columns.last; ++column) {
            if (!isHidden(column, row)) return false;
        }
    }
    return true;
}

bool Cutter::Tiles::hidesAny(const Rect& pixels) const {
    const Span columns = columnsOver(pixels.x, pixels.right());
    const Span rows = rowsOver(pixels.y, pixels.top());
    for (int row = rows.first; row < rows.last; ++row) {
        for (int column = columns.first; column < columns.last; ++column) {
            if (isHidden(column, row)) return true;
        }
    }
    return false;
}

Cutter::Span Cutter::Tiles::over(float from, float to, int count) {
    return {std::clamp(static_cast<int>(std::floor(from / TilePixels)), 0, count),
            std::clamp(static_cast<int>(std::ceil(to / TilePixels)), 0, count)};
}

Cutter::Span Cutter::Tiles::within(float from, float to, int count, float end) {
    // A little wider than exact, as rounding may move the edges of what covers a tile exactly.
    constexpr float Slack = 1.F / 64;  // of a tile
    const int first = from <= 0 ? 0 : static_cast<int>(std::ceil(from / TilePixels - Slack));
    const int last = to >= end ? count : static_cast<int>(std::floor(to / TilePixels + Slack));
    return {std::clamp(first, 0, count), std::clamp(last, 0, count)};
}

void Cutter::Runs::add(int column) {
    if (!current_.empty() && current_.back().last == column) {
        ++current_.back().last;
    } else {
        current_.push_back({column, column + 1});
    }
}

template <class Finished>
void Cutter::Runs::endRow(int row, Finished&& finished) {
    if (current_ == open_) {
        for (Span& rows : heights_) rows.last = row + 1;
    } else {
        finish(finished);
        open_ = current_;
        heights_.assign(open_.size(), {row, row + 1});
    }
    current_.clear();
}

template <class Finished>
void Cutter::Runs::finish(Finished&& finished) {
    for (size_t run = 0; run < open_.size(); ++run) finished(open_[run], heights_[run]);
    open_.clear();
    heights_.clear();
}

void Cutter::cut(std::span<const Outline> quads, Vec2 pixels) {
    pieces_.clear();
    const auto cover = std::ranges::find_if(quads.rbegin(), quads.rend(), &Outline::hidesEverything);
    firstShown_ = cover == quads.rend() ? 0 : static_cast<size_t>(quads.rend() - cover) - 1;
    const std::span<const Outline> shown = quads.subspan(firstShown_);
    firstPieces_.resize(shown.size() + 1);

    // First as if nothing were worth cutting, since a frame with nothing worth it is drawn whole and knows nothing
    // of tiles; from the front back, as below.
    bool anyWorthCutting = false;
    for (size_t quad = shown.size(); quad-- > 0;) {
        firstPieces_[quad + 1] = pieces_.size();
        const Outline& outline = shown[quad];
        const Rect part = drawnPart(outline);
        if (!hasArea(part)) continue;
        pieces_.push_back(part);
        anyWorthCutting = anyWorthCutting || isWorthCutting(outline, part, pixels);
    }
    if (anyWorthCutting) {
        pieces_.clear();
        tiles_.reset(pixels);
        // From the front back, so that each quad knows what the ones in front of it hide.
        for (size_t quad = shown.size(); quad-- > 0;) {
            firstPieces_[quad + 1] = pieces_.size();
            cut(shown[quad], tiles_);
            if (quad > 0) hideBehind(shown[quad], tiles_);
        }
    }
    firstPieces_.front() = pieces_.size();
}

std::span<const Rect> Cutter::piecesOf(size_t quad) const {
    if (quad < firstShown_ || quad - firstShown_ + 1 >= firstPieces_.size()) return {};
    const size_t shown = quad - firstShown_;
    // Each quad's pieces follow those of the quad in front of it.
    return std::span(pieces_).subspan(firstPieces_[shown + 1], firstPieces_[shown] - firstPieces_[shown + 1]);
}

void Cutter::cut(const Outline& quad, const Tiles& tiles) {
    const Rect part = drawnPart(quad);
    if (!hasArea(part)) return;
    const Rect onTarget = tiles.toPixels(apply(quad.toClip, part));
    if (tiles.hides(onTarget)) return;
    // A picture with colour in every square and nothing hidden in front of it has nothing to leave out.
    const bool mayBeClear = quad.clearIsBlank && !quad.cells->allColoured();
    if (!isWorthCutting(quad, part, tiles.pixels()) || (!mayBeClear && !tiles.hidesAny(onTarget))) {
        pieces_.push_back(part);
    } else if (quad.isUpright()) {
        cutUpright(quad, part, onTarget, tiles);
    } else if (quad.clearIsBlank) {
        cutTurned(quad, part, pixelsPerTexel(quad, tiles.pixels()), tiles);
    } else {
        pieces_.push_back(part);
    }
}

void Cutter::cutUpright(const Outline& quad, const Rect& part, const Rect& onTarget, const Tiles& tiles) {
    const AlphaCells& cells = *quad.cells;
    const Span columns = tiles.columnsOver(onTarget.x, onTarget.right());
    const Span rows = tiles.rowsOver(onTarget.y, onTarget.top());
    // The pieces' sides run along the tiles' edges inside the picture, and along its own edges at its rim.
    const auto sideX = [&](int column) {
        return column == columns.first ? onTarget.x : column == columns.last ? onTarget.right() : column * TilePixels;
    };
    const auto sideY = [&](int row) {
        return row == rows.first ? onTarget.y : row == rows.last ? onTarget.top() : row * TilePixels;
    };
    const Transform& toClip = quad.toClip;
    const auto frameX = [&](int column) {
        if (column == columns.first) return toClip[0].x > 0 ? part.x : part.right();
        if (column == columns.last) return toClip[0].x > 0 ? part.right() : part.x;
        return (tiles.toClip({sideX(column), 0}).x - toClip[2].x) / toClip[0].x;
    };
    const auto frameY = [&](int row) {
        if (row == rows.first) return toClip[1].y > 0 ? part.y : part.top();
        if (row == rows.last) return toClip[1].y > 0 ? part.top() : part.y;
        return (tiles.toClip({0, sideY(row)}).y - toClip[2].y) / toClip[1].y;
    };
    const auto inFrame = [&](Span across, Span up) {
        const Vec2 one{frameX(across.first), frameY(up.first)};
        const Vec2 other{frameX(across.last), frameY(up.last)};
        return Rect::between(glm::min(one, other), glm::max(one, other));
    };

    const auto finished = [&](Span across, Span up) { pieces_.push_back(inFrame(across, up)); };
    for (int row = rows.first; row < rows.last; ++row) {
        for (int column = columns.first; column < columns.last; ++column) {
            if (tiles.isHidden(column, row)) continue;
            if (!quad.clearIsBlank ||
                cells.anyColourIn(pixelsOf(quad, inFrame({column, column + 1}, {row, row + 1})))) {
                runs_.add(column);
            }
        }
        runs_.endRow(row, finished);
    }
    runs_.finish(finished);
}

void Cutter::cutTurned(const Outline& quad, const Rect& part, float pixelsPerTexel, const Tiles& tiles) {
    const AlphaCells& cells = *quad.cells;
    // Squares of the texture about a tile wide on the target, in whole squares of the cells.
    const float side = AlphaCells::Side * std::max(1.F, std::round(TilePixels / pixelsPerTexel / AlphaCells::Side));
    const Rect inPixels = pixelsOf(quad, part);
    const Span columns{static_cast<int>(std::floor(inPixels.x / side)),
                       static_cast<int>(std::ceil(inPixels.right() / side))};
    const Span rows{static_cast<int>(std::floor(inPixels.y / side)),
                    static_cast<int>(std::ceil(inPixels.top() / side))};
    const auto inTexture = [&](Span across, Span down) {
        return overlapOf({across.first * side, down.first * side, (across.last - across.first) * side,
                          (down.last - down.first) * side},
                         inPixels);
    };

    const auto finished = [&](Span across, Span down) {
        const Rect piece = overlapOf(fromPixels(quad, inTexture(across, down)), part);
        if (!tiles.hides(tiles.toPixels(apply(quad.toClip, piece)))) pieces_.push_back(piece);
    };
    for (int row = rows.first; row < rows.last; ++row) {
        for (int column = columns.first; column < columns.last; ++column) {
            if (cells.anyColourIn(inTexture({column, column + 1}, {row, row + 1}))) runs_.add(column);
        }
        runs_.endRow(row, finished);
    }
    runs_.finish(finished);
}

void Cutter::hideBehind(const Outline& quad, Tiles& tiles) {
    if (!quad.canHide || !quad.cells->anyOpaque()) return;
    const Rect onTarget = tiles.toPixels(apply(quad.toClip, quad.part));
    // Only the tiles that lie wholly on the quad's bounds may lie wholly on the quad, so one that can hold no whole
    // tile looks at none.
    const Span columns = tiles.columnsWithin(onTarget.x, onTarget.right());
    const Span rows = tiles.rowsWithin(onTarget.y, onTarget.top());
    if (columns.first >= columns.last || rows.first >= rows.last || glm::determinant(glm::mat2(quad.toClip)) == 0) {
        return;
    }
    const Transform toFrame = glm::inverse(quad.toClip);
    const bool upright = quad.isUpright();
    for (int row = rows.first; row < rows.last; ++row) {
        for (int column = columns.first; column < columns.last; ++column) {
            if (tiles.isHidden(column, row)) continue;
            // A tile whose corners all lie on the quad lies wholly on it, and shows the texels between them. On an
            // upright quad two opposite corners tell as much as four.
            const Rect tile = tiles.tile(column, row);
            std::array<Vec2, 4> corners{Vec2{tile.x, tile.y}, Vec2{tile.right(), tile.top()},
                                        Vec2{tile.right(), tile.y}, Vec2{tile.x, tile.top()}};
            const size_t count = upright ? 2 : 4;
            bool inside = true;
            for (size_t corner = 0; corner < count; ++corner) {
                corners[corner] = apply(toFrame, tiles.toClip(corners[corner]));
                inside = inside && quad.part.contains(corners[corner]);
            }
            if (!inside) continue;
            Vec2 low = glm::min(corners[0], corners[1]);
            Vec2 high = glm::max(corners[0], corners[1]);
            for (size_t corner = 2; corner < count; ++corner) {
                low = glm::min(low, corners[corner]);
                high = glm::max(high, corners[corner]);
            }
            if (quad.cells->allOpaqueIn(pixelsOf(quad, Rect::between(low, high)))) tiles.hide(column, row);
        }
    }
}

}  // namespace stage
