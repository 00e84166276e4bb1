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

// As std::floor and std::ceil, to an int, without the long way that they take where the processor cannot round.
int floorToInt(float value) {
    const int whole = static_cast<int>(value);
    return whole > value ? whole - 1 : whole;
}

int ceilToInt(float value) {
    const int whole = static_cast<int>(value);
    return whole < value ? whole + 1 : whole;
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

/// The smallest upright rectangle around a part of the quad on the target, in clip space, as apply() works it out.
/// On an upright quad what y adds to x and x to y is nothing, so each side comes from one side of the part alone.
Rect onClip(const Outline& quad, const Rect& part) {
    if (!quad.isUpright()) return apply(quad.toClip, part);
    const Transform& toClip = quad.toClip;
    const auto between = [](float one, float other) { return std::pair{std::min(one, other), std::max(one, other)}; };
    const auto [left, right] = between(toClip[0].x * part.x + toClip[2].x, toClip[0].x * part.right() + toClip[2].x);
    const auto [bottom, top] = between(toClip[1].y * part.y + toClip[2].y, toClip[1].y * part.top() + toClip[2].y);
    return Rect::between({left, bottom}, {right, top});
}

Rect grown(const Rect& rect, float by) { return {rect.x - by, rect.y - by, rect.width + 2 * by, rect.height + 2 * by}; }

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
    opaqueColumns_ = {columns_, 0};
    opaqueRows_ = {rows_, 0};
    for (int row = 0; row < rows_; ++row) {
        for (int column = 0; column < columns_; ++column) {
            if (opaque_[corner(column, row)] == 0) continue;
            opaqueColumns_ = {std::min(opaqueColumns_.first, column), std::max(opaqueColumns_.last, column + 1)};
            opaqueRows_ = {std::min(opaqueRows_.first, row), std::max(opaqueRows_.last, row + 1)};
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
    return {std::clamp(floorToInt((from - 1) / Side), 0, columns_),
            std::clamp(ceilToInt((to + 1) / Side), 0, columns_)};
}

AlphaCells::Span AlphaCells::rowsOver(float from, float to) const {
    return {std::clamp(floorToInt((from - 1) / Side), 0, rows_), std::clamp(ceilToInt((to + 1) / Side), 0, rows_)};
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

Rect AlphaCells::opaqueWithin(const Rect& pixels) const {
    if (!anyOpaque()) return {};
    const auto between = [](float from, float to, Span squares, int count) {
        return std::pair{squares.first > 0 ? std::max(from, static_cast<float>(squares.first * Side)) : from,
                         squares.last < count ? std::min(to, static_cast<float>(squares.last * Side)) : to};
    };
    const auto [left, right] = between(pixels.x, pixels.right(), opaqueColumns_, columns_);
    const auto [top, bottom] = between(pixels.y, pixels.top(), opaqueRows_, rows_);
    return Rect::between({left, top}, {right, bottom});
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
    words_ = (columns_ + WordBits - 1) / WordBits;
    hidden_.assign(static_cast<size_t>(words_) * rows_, 0);
    hiddenColumns_ = {columns_, 0};
    hiddenRows_ = {rows_, 0};
}

void Cutter::Tiles::hide(int column, int row) {
    hidden_[word(column, row)] |= bit(column);
    hiddenColumns_ = {std::min(hiddenColumns_.first, column), std::max(hiddenColumns_.last, column + 1)};
    hiddenRows_ = {std::min(hiddenRows_.first, row), std::max(hiddenRows_.last, row + 1)};
}

Rect Cutter::Tiles::tile(int column, int row) const {
    return overlapOf({column * TilePixels, row * TilePixels, TilePixels, TilePixels}, {0, 0, pixels_.x, pixels_.y});
}

Cutter::Tiles::Hiding Cutter::Tiles::hidingOver(const Rect& pixels) const {
    const Span columns = columnsOver(pixels.x, pixels.right());
    const Span rows = rowsOver(pixels.y, pixels.top());
    if (columns.first >= columns.last || rows.first >= rows.last) return Hiding::All;
    if (columns.first >= hiddenColumns_.last || hiddenColumns_.first >= columns.last ||
        rows.first >= hiddenRows_.last || hiddenRows_.first >= rows.last) {
        return Hiding::None;
    }
    // The words that hold the columns' bits, and which of their bits are the columns' in the first and the last.
    const int firstWord = columns.first / WordBits;
    const int lastWord = (columns.last - 1) / WordBits;
    const std::uint64_t firstBits = ~std::uint64_t{0} << (columns.first % WordBits);
    const std::uint64_t lastBits = ~std::uint64_t{0} >> (WordBits - 1 - (columns.last - 1) % WordBits);
    bool all = true;
    bool any = false;
    for (int row = rows.first; row < rows.last; ++row) {
        for (int word = firstWord; word <= lastWord; ++word) {
            const std::uint64_t bits =
                (word == firstWord ? firstBits : ~std::uint64_t{0}) & (word == lastWord ? lastBits : ~std::uint64_t{0});
            const std::uint64_t hidden = hidden_[static_cast<size_t>(row) * words_ + word] & bits;
            all = all && hidden == bits;
            any = any || hidden != 0;
        }
        if (any && !all) return Hiding::Some;
    }
    return all ? Hiding::All : any ? Hiding::Some : Hiding::None;
}

Cutter::Span Cutter::Tiles::over(float from, float to, int count) {
    return {std::clamp(floorToInt(from / TilePixels), 0, count), std::clamp(ceilToInt(to / TilePixels), 0, count)};
}

Cutter::Span Cutter::Tiles::within(float from, float to, int count, float end) {
    // A little wider than exact, as rounding may move the edges of what covers a tile exactly.
    constexpr float Slack = 1.F / 64;  // of a tile
    const int first = from <= 0 ? 0 : ceilToInt(from / TilePixels - Slack);
    const int last = to >= end ? count : floorToInt(to / TilePixels + Slack);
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
    const auto cover = std::ranges::find_if(quads.rbegin(), quads.rend(), &Outline::hidesEverything);
    firstShown_ = cover == quads.rend() ? 0 : static_cast<size_t>(quads.rend() - cover) - 1;
    const std::span<const Outline> shown = quads.subspan(firstShown_);
    firstPieces_.resize(shown.size() + 1);
    // A picture's pixels may have changed since the last frame.
    facts_ = {};

    // A frame with nothing worth cutting is drawn whole and knows nothing of tiles.
    if (!drawWhole(shown, pixels)) {
        pieces_.clear();
        tiles_.reset(pixels);
        // From the front back, so that each quad knows what the ones in front of it hide.
        for (size_t quad = shown.size(); quad-- > 0;) {
            firstPieces_[quad + 1] = pieces_.size();
            const FrameFacts& facts = factsOf(shown[quad]);
            cut(shown[quad], facts.drawn, tiles_);
            if (quad > 0) hideBehind(shown[quad], facts, tiles_);
        }
    }
    firstPieces_.front() = pieces_.size();
}

bool Cutter::drawWhole(std::span<const Outline> quads, Vec2 pixels) {
    pieces_.clear();
    // From the front back, as when cutting.
    for (size_t quad = quads.size(); quad-- > 0;) {
        firstPieces_[quad + 1] = pieces_.size();
        const Outline& outline = quads[quad];
        const Rect& part = factsOf(outline).drawn;
        if (!hasArea(part)) continue;
        if (isWorthCutting(outline, part, pixels)) return false;
        pieces_.push_back(part);
    }
    return true;
}

std::span<const Rect> Cutter::piecesOf(size_t quad) const {
    if (quad < firstShown_ || quad - firstShown_ + 1 >= firstPieces_.size()) return {};
    const size_t shown = quad - firstShown_;
    // Each quad's pieces follow those of the quad in front of it.
    return std::span(pieces_).subspan(firstPieces_[shown + 1], firstPieces_[shown] - firstPieces_[shown + 1]);
}

bool Cutter::FrameFacts::areOf(const Outline& quad) const {
    return cells != nullptr && cells == quad.cells && part == quad.part && frameArea == quad.frameArea &&
           rotated == quad.rotated && usedArea == quad.usedArea && clearIsBlank == quad.clearIsBlank;
}

const Cutter::FrameFacts& Cutter::factsOf(const Outline& quad) {
    if (facts_.areOf(quad)) return facts_;
    facts_ = {.cells = quad.cells,
              .part = quad.part,
              .frameArea = quad.frameArea,
              .rotated = quad.rotated,
              .usedArea = quad.usedArea,
              .clearIsBlank = quad.clearIsBlank,
              .drawn = drawnPart(quad),
              .opaque = fromPixels(quad, quad.cells->opaqueWithin(pixelsOf(quad, quad.part)))};
    return facts_;
}

void Cutter::cut(const Outline& quad, const Rect& part, const Tiles& tiles) {
    if (!hasArea(part)) return;
    const Rect onTarget = tiles.toPixels(onClip(quad, part));
    const Tiles::Hiding hiding = tiles.hidingOver(onTarget);
    if (hiding == Tiles::Hiding::All) return;
    // A picture with colour in every square and nothing hidden in front of it has nothing to leave out.
    const bool mayBeClear = quad.clearIsBlank && !quad.cells->allColoured();
    if (!isWorthCutting(quad, part, tiles.pixels()) || (!mayBeClear && hiding == Tiles::Hiding::None)) {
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
        if (tiles.hidingOver(tiles.toPixels(apply(quad.toClip, piece))) != Tiles::Hiding::All) pieces_.push_back(piece);
    };
    for (int row = rows.first; row < rows.last; ++row) {
        for (int column = columns.first; column < columns.last; ++column) {
            if (cells.anyColourIn(inTexture({column, column + 1}, {row, row + 1}))) runs_.add(column);
        }
        runs_.endRow(row, finished);
    }
    runs_.finish(finished);
}

void Cutter::hideBehind(const Outline& quad, const FrameFacts& facts, Tiles& tiles) {
    if (!quad.canHide || !hasArea(facts.opaque)) return;
    // Only the tiles that lie wholly on the bounds of the quad's wholly opaque squares may be hidden by it, so one
    // that can hold no whole tile there looks at none. Those bounds are a pixel wider each way than exact, more than
    // rounding may take.
    const Rect opaqueOnTarget = grown(tiles.toPixels(onClip(quad, facts.opaque)), 1);
    Span columns = tiles.columnsWithin(opaqueOnTarget.x, opaqueOnTarget.right());
    if (columns.first >= columns.last) return;
    Span rows = tiles.rowsWithin(opaqueOnTarget.y, opaqueOnTarget.top());
    if (rows.first >= rows.last) return;
    // And of them only those that lie wholly on the quad's bounds may lie wholly on the quad.
    const Rect onTarget = tiles.toPixels(onClip(quad, quad.part));
    const Span withinColumns = tiles.columnsWithin(onTarget.x, onTarget.right());
    const Span withinRows = tiles.rowsWithin(onTarget.y, onTarget.top());
    columns = {std::max(columns.first, withinColumns.first), std::min(columns.last, withinColumns.last)};
    rows = {std::max(rows.first, withinRows.first), std::min(rows.last, withinRows.last)};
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
