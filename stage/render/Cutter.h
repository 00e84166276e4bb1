#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "scene/Geometry.h"

namespace stage {

/// Which squares of a picture hold colour and which are wholly opaque, so that the renderer can leave out what is
/// clear or hidden. Made without pixels, it knows nothing: anything may hold colour, and nothing is opaque.
class AlphaCells {
public:
    static constexpr int Side = 16;  // pixels of a square

    AlphaCells() = default;
    AlphaCells(std::span<const Colour> pixels, int width, int height);

    /// Whether it was made from pixels.
    bool isKnown() const { return columns_ > 0; }
    /// Whether any square is wholly opaque.
    bool anyOpaque() const { return isKnown() && opaque_.back() > 0; }
    /// Whether every square holds colour, so that no part of the picture as big as one is clear.
    bool allColoured() const { return isKnown() && coloured_.back() == columns_ * rows_; }
    /// `pixels` is from the top left of the picture. Both look one pixel further each way, where filtering reaches.
    bool anyColourIn(const Rect& pixels) const;
    bool allOpaqueIn(const Rect& pixels) const;
    /// Of `pixels`, the part in which all that `allOpaqueIn` finds opaque lies: between the outer edges of the wholly
    /// opaque squares, and without bound where those are at the rim. Its width or height is not positive if no such
    /// square is near.
    Rect opaqueWithin(const Rect& pixels) const;

private:
    struct Span {
        int first, last;  // squares, the last not included
    };
    Span columnsOver(float from, float to) const;
    Span rowsOver(float from, float to) const;
    /// Of the squares in those columns and rows.
    int count(const std::vector<int>& sums, Span columns, Span rows) const;

    int columns_ = 0;
    int rows_ = 0;
    // Of the squares above and to the left of each corner, (columns + 1) × (rows + 1).
    std::vector<int> coloured_;
    std::vector<int> opaque_;
    // The wholly opaque squares' columns and rows lie within these.
    Span opaqueColumns_{0, 0};
    Span opaqueRows_{0, 0};
};

/// A part of a picture on its way to the target, as far as what is seen of it goes.
struct Outline {
    /// Of the frame, in its own space: y up, from its lower left corner.
    Rect part;
    /// From the frame's own space to the target's clip space.
    Transform toClip{1};
    /// Where the frame lies in its texture, in pixels from the top left, and whether it lies there turned clockwise
    /// by a quarter.
    Rect frameArea;
    bool rotated = false;
    /// Of the texture. Must outlive the cutting.
    const AlphaCells* cells = nullptr;
    /// The part of the texture that is not clear, in pixels from the top left.
    Rect usedArea;
    /// It covers what lies behind it wherever it lies, as an unfaded opaque picture does.
    bool isOpaque = false;
    /// What it draws with full alpha covers what is behind it.
    bool canHide = false;
    /// It draws nothing where its picture is clear, as a shader may.
    bool clearIsBlank = true;

    /// Neither turned nor slanted on the target.
    bool isUpright() const { return toClip[0].y == 0 && toClip[1].x == 0; }
    /// Whether it covers the whole target.
    bool hidesEverything() const;
};

/// Decides which parts of the quads of a frame are drawn. Big pictures are cut into pieces that leave out their
/// clear parts and what opaque pictures in front of them hide; what is small is drawn whole, and a frame with
/// nothing big in it is not cut at all. It keeps what it needs from frame to frame, so that cutting one allocates
/// nothing once the frames before it were as big.
class Cutter {
public:
    /// Pixels of the target: the grain at which hidden parts are left out, and the least piece worth a quad of its
    /// own.
    static constexpr float TilePixels = 32;
    /// A picture that covers fewer pixels of the target is drawn whole.
    static constexpr float WorthCutting = 2 * TilePixels * TilePixels;

    /// What of its part a quad may draw: a picture that draws nothing where it is clear leaves out its clear margin.
    static Rect drawnPart(const Outline& quad);
    /// Whether so much of a quad's picture is on a target of `pixels` that it is looked at for parts to leave out. A
    /// frame in which no quad is, and none covers the whole target, is drawn whole: each quad in its drawn part.
    static bool isWorthCutting(const Outline& quad, const Rect& part, Vec2 pixels);

    /// Cuts the quads of a frame, from the back to the front, on a target of `pixels`. Their cells must live as long
    /// as what is given back is used.
    void cut(std::span<const Outline> quads, Vec2 pixels);
    /// Those before it are hidden by one that covers the whole target.
    size_t firstShown() const { return firstShown_; }
    /// The parts of a quad of the last cut that may be seen, in the frame's own space. Good until the next cut.
    std::span<const Rect> piecesOf(size_t quad) const;

private:
    /// Columns or rows, the last not included.
    struct Span {
        int first, last;

        bool operator==(const Span&) const = default;
    };

    /// The target in squares of TilePixels, and which of them opaque pictures hide.
    class Tiles {
    public:
        /// All shown again.
        void reset(Vec2 pixels);

        /// From clip space to pixels of the target, and back.
        Rect toPixels(const Rect& clip) const {
            return {(clip.x + 1) / 2 * pixels_.x, (clip.y + 1) / 2 * pixels_.y, clip.width / 2 * pixels_.x,
                    clip.height / 2 * pixels_.y};
        }
        Vec2 toClip(Vec2 pixel) const { return pixel / pixels_ * 2.F - 1.F; }
        Vec2 pixels() const { return pixels_; }

        /// Those that these pixels touch.
        Span columnsOver(float from, float to) const { return over(from, to, columns_); }
        Span rowsOver(float from, float to) const { return over(from, to, rows_); }
        /// Those that may lie wholly on these pixels, as a tile at the target's rim lies on what covers its part.
        Span columnsWithin(float from, float to) const { return within(from, to, columns_, pixels_.x); }
        Span rowsWithin(float from, float to) const { return within(from, to, rows_, pixels_.y); }
        /// Its pixels that lie on the target.
        Rect tile(int column, int row) const;

        bool isHidden(int column, int row) const { return (hidden_[word(column, row)] & bit(column)) != 0; }
        void hide(int column, int row);

        enum class Hiding { None, Some, All };
        /// How many of the tiles that these pixels touch are hidden. Where they touch none, all are.
        Hiding hidingOver(const Rect& pixels) const;

    private:
        static constexpr int WordBits = 64;

        static Span over(float from, float to, int count);
        static Span within(float from, float to, int count, float end);
        size_t word(int column, int row) const {
            return static_cast<size_t>(row) * words_ + static_cast<size_t>(column / WordBits);
        }
        static std::uint64_t bit(int column) { return std::uint64_t{1} << (column % WordBits); }

        Vec2 pixels_;
        int columns_ = 0;
        int rows_ = 0;
        int words_ = 0;                      // of a row
        std::vector<std::uint64_t> hidden_;  // a bit for each tile, row by row, from the left of each word
        // The hidden tiles lie within these.
        Span hiddenColumns_{0, 0};
        Span hiddenRows_{0, 0};
    };

    /// Pieces that are runs of squares, row by row. A run over the same columns as one in the row before lengthens
    /// that one's piece, so that a picture with nothing to leave out stays one quad. Each finished piece is given to
    /// `finished` as its columns and rows.
    class Runs {
    public:
        /// To the row being looked at.
        void add(int column);
        /// Ends the row whose columns were added since the last one ended.
        template <class Finished>
        void endRow(int row, Finished&& finished);
        /// Gives the pieces that are still growing.
        template <class Finished>
        void finish(Finished&& finished);

    private:
        std::vector<Span> open_;     // the columns of the pieces that are still growing
        std::vector<Span> heights_;  // and their rows
        std::vector<Span> current_;  // in the row being looked at
    };

    /// What a quad's picture and part tell, the same for each quad of the same frame in the same part, as the many
    /// copies of one picture in a frame are.
    struct FrameFacts {
        // The quad's fields that they come from; the cells' too, which may be others by the next frame.
        const AlphaCells* cells = nullptr;
        Rect part;
        Rect frameArea;
        bool rotated = false;
        Rect usedArea;
        bool clearIsBlank = false;
        /// drawnPart() of it.
        Rect drawn;
        /// Of its part, in its own space, where its wholly opaque squares may lie; it has no area if nowhere.
        Rect opaque;

        bool areOf(const Outline& quad) const;
    };
    /// Worked out again only where the quad is not of the same frame and part as the last one asked about in this
    /// cut.
    const FrameFacts& factsOf(const Outline& quad);

    /// Adds to pieces_ the parts of the quad that may be seen, of its drawn part.
    void cut(const Outline& quad, const Rect& part, const Tiles& tiles);
    /// Of the quads from the front back, each whole in its drawn part until one is worth cutting. Gives whether
    /// none is.
    bool drawWhole(std::span<const Outline> quads, Vec2 pixels);
    void cutUpright(const Outline& quad, const Rect& part, const Rect& onTarget, const Tiles& tiles);
    void cutTurned(const Outline& quad, const Rect& part, float pixelsPerTexel, const Tiles& tiles);
    /// Notes the tiles that the quad's opaque parts cover.
    static void hideBehind(const Outline& quad, const FrameFacts& facts, Tiles& tiles);

    FrameFacts facts_;
    Tiles tiles_;
    Runs runs_;
    std::vector<Rect> pieces_;
    std::vector<size_t> firstPieces_;  // of each quad from firstShown_, in pieces_, and one past the last
    size_t firstShown_ = 0;
};

}  // namespace stage
