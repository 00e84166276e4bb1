#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <glm/geometric.hpp>

#include "render/Cutter.h"

namespace stage {
namespace {

const Vec2 Target{256, 256};  // pixels
constexpr Colour Ink{200, 40, 90};

/// A picture of `side` × `side` pixels, coloured as `colourAt` says, from the top left.
struct Picture {
    int side;
    std::vector<Colour> pixels;
    AlphaCells cells;

    Picture(int side, const std::function<Colour(int column, int row)>& colourAt) : side(side) {
        for (int row = 0; row < side; ++row) {
            for (int column = 0; column < side; ++column) pixels.push_back(colourAt(column, row));
        }
        cells = AlphaCells(pixels, side, side);
    }

    /// Drawn one pixel a texel with its lower left corner at `corner`, in pixels of the target, and turned
    /// anticlockwise about that corner.
    Outline at(Vec2 corner, float degrees = 0) const {
        const Transform toPixels = makeTransform(corner, degrees);
        Outline outline;
        outline.part = {0, 0, static_cast<float>(side), static_cast<float>(side)};
        outline.toClip = makeTransform({-1, -1}, 0, 2.F / Target) * toPixels;
        outline.frameArea = outline.part;
        outline.cells = &cells;
        outline.usedArea = outline.part;
        outline.isOpaque = std::ranges::all_of(pixels, [](Colour pixel) { return pixel.a == 255; });
        outline.canHide = true;
        return outline;
    }

    /// The centres of its coloured pixels, in the frame's own space.
    std::vector<Vec2> inked() const {
        std::vector<Vec2> points;
        for (int i = 0; i < side * side; ++i) {
            if (pixels[i].a != 0) points.push_back({i % side + 0.5F, side - i / side - 0.5F});
        }
        return points;
    }
};

Picture solid(int side) {
    return {side, [](int, int) { return Ink; }};
}

bool anyHolds(std::span<const Rect> pieces, Vec2 point) {
    return std::ranges::any_of(pieces, [&](const Rect& piece) { return piece.contains(point); });
}

TEST(Cutter, WhatIsSmallIsDrawnWholeAndAFrameOfNothingButThatIsNotCut) {
    // Behind an opaque cover as big as two tiles, where a frame with something big in it would leave it out.
    const Picture dot = solid(8);
    const Picture cover = solid(40);
    Cutter cutter;
    const std::vector<Outline> quads{dot.at({10, 10}), cover.at({0, 0})};
    cutter.cut(quads, Target);
    EXPECT_THAT(cutter.piecesOf(0), testing::ElementsAre(quads[0].part));
    EXPECT_THAT(cutter.piecesOf(1), testing::ElementsAre(quads[1].part));
}

TEST(Cutter, ABigPictureLeavesOutItsClearPartsAndLosesNoInk) {
    // Two blobs in the corners of a clear picture.
    const Picture blobs(160, [](int column, int row) {
        const bool inked = (column < 20 && row < 30) || (column > 120 && row > 140);
        return inked ? Ink : Transparent;
    });
    Cutter cutter;
    for (const float degrees : {0.F, 30.F}) {
        const std::vector<Outline> quads{blobs.at({60, 50}, degrees)};
        cutter.cut(quads, Target);
        const std::span<const Rect> pieces = cutter.piecesOf(0);
        EXPECT_GE(pieces.size(), 2U) << degrees;
        EXPECT_FALSE(anyHolds(pieces, {80, 80})) << degrees;
        for (const Vec2 point : blobs.inked()) ASSERT_TRUE(anyHolds(pieces, point)) << degrees;
    }
}

TEST(Cutter, WhatOpaquePicturesInFrontHideIsLeftOut) {
    const Picture back(192, [](int column, int row) { return (column + row) % 3 == 0 ? Ink : Colour{0, 0, 90, 90}; });
    const Picture cover = solid(96);
    const struct {
        const char* name;
        void (*change)(Outline&);
        bool hides;
    } cases[] = {
        {"opaque", [](Outline&) {}, true},
        {"faded", [](Outline& cover) { cover.canHide = false; }, false},
        {"turned a little",
         [](Outline& cover) {
             cover.toClip = cover.toClip * makeTransform({0, 0}, 3);
         },
         true},
    };
    Cutter cutter;
    for (const auto& [name, change, hides] : cases) {
        std::vector<Outline> quads{back.at({0, 0}), cover.at({64, 64})};
        change(quads[1]);
        cutter.cut(quads, Target);
        const std::span<const Rect> pieces = cutter.piecesOf(0);
        // The tile under the middle of the cover, in the back picture's own space; and one far from it.
        EXPECT_EQ(anyHolds(pieces, {112, 112}), !hides) << name;
        EXPECT_TRUE(anyHolds(pieces, {10, 182})) << name;
        EXPECT_THAT(cutter.piecesOf(1), testing::Not(testing::IsEmpty())) << name;
    }
}

TEST(Cutter, WhatLiesBehindACoverOfTheWholeTargetIsNotLookedAt) {
    const Picture picture = solid(64);
    const Picture dot = solid(1);
    Outline whole = dot.at({0, 0});
    whole.toClip = makeTransform({-1, -1}, 0, {2, 2});
    Cutter cutter;
    const std::vector<Outline> quads{picture.at({0, 0}), whole, picture.at({100, 100})};
    cutter.cut(quads, Target);
    EXPECT_EQ(cutter.firstShown(), 1U);
    EXPECT_THAT(cutter.piecesOf(0), testing::IsEmpty());
    EXPECT_THAT(cutter.piecesOf(1), testing::Not(testing::IsEmpty()));
    EXPECT_THAT(cutter.piecesOf(2), testing::SizeIs(1));
}

TEST(Cutter, AFrameIsCutAsIfNoneHadBeenCutBefore) {
    // What one frame hid and the runs that it left open must not reach the next.
    const Picture back(192, [](int column, int) { return column % 64 < 32 ? Ink : Transparent; });
    const Picture cover = solid(128);
    const std::vector<Outline> alone{back.at({0, 0})};
    Cutter fresh;
    fresh.cut(alone, Target);
    const std::vector<Rect> expected(fresh.piecesOf(0).begin(), fresh.piecesOf(0).end());

    Cutter used;
    const std::vector<Outline> before{back.at({0, 0}), back.at({30, 20}, 45), cover.at({0, 0})};
    used.cut(before, Target);
    used.cut(alone, Target);
    EXPECT_EQ(used.firstShown(), 0U);
    EXPECT_THAT(used.piecesOf(0), testing::ElementsAreArray(expected));
    EXPECT_THAT(used.piecesOf(1), testing::IsEmpty());
}

TEST(Cutter, APictureIsSeenAsItsPixelsAreInEachFrame) {
    // What was known of a picture in one frame must not reach the next, as a painted picture's pixels are made anew
    // in the same place: here the one looked at last in a frame, and first in the next.
    Picture cover(96, [](int, int) { return Transparent; });
    const Picture back = solid(192);
    Cutter cutter;
    const std::vector<Outline> behind{cover.at({64, 64}), back.at({0, 0})};
    cutter.cut(behind, Target);
    cover.cells = solid(96).cells;
    const std::vector<Outline> inFront{back.at({0, 0}), cover.at({64, 64})};
    cutter.cut(inFront, Target);
    EXPECT_FALSE(anyHolds(cutter.piecesOf(0), {112, 112}));
    EXPECT_TRUE(anyHolds(cutter.piecesOf(0), {10, 182}));
}

TEST(Cutter, AVariedSceneIsCutIntoTheKnownPieces) {
    // Upright, turned, flipped, scaled, lying turned in the texture and at the target's rim; clear in parts, opaque
    // or faded, in front of each other. The pieces tell the driver what to leave out, so another way of finding them
    // must give the same ones to the last bit, neither drawing more nor losing anything.
    const Picture blobs(160, [](int column, int row) {
        const bool inked = (column < 20 && row < 30) || (column > 120 && row > 140) || std::abs(column - row) < 6;
        return inked ? Ink : Transparent;
    });
    const Picture ring(128, [](int column, int row) {
        const float distance = glm::distance(Vec2(column, row) + 0.5F, Vec2(64));
        return distance > 42   ? Transparent
               : distance > 38 ? Colour{200, 40, 90, 120}
               : distance > 18 ? Ink
                               : Transparent;
    });
    const Picture cover = solid(96);
    const Picture dot = solid(8);
    const auto changed = [](Outline outline, const std::function<void(Outline&)>& change) {
        change(outline);
        return outline;
    };
    const auto scaled = [](Vec2 scale) {
        return [scale](Outline& outline) { outline.toClip = outline.toClip * makeTransform({0, 0}, 0, scale); };
    };
    const auto inPart = [](Rect part) { return [part](Outline& outline) { outline.part = part; }; };
    const std::vector<Outline> quads{
        blobs.at({0, 0}),
        changed(blobs.at({250, 20}), scaled({-1.5F, 1})),
        changed(blobs.at({40, 150}), inPart({10, 20, 130, 90})),
        changed(ring.at({150, 40}, 30), scaled({2, 2})),
        changed(ring.at({60, 20}), [](Outline& outline) { outline.rotated = true; }),
        changed(ring.at({100, 200}, 120), [](Outline& outline) { outline.clearIsBlank = false; }),
        dot.at({100, 100}),
        cover.at({64, 64}),
        changed(cover.at({200, 250}), scaled({1, -1})),
        changed(ring.at({-30, 150}), [](Outline& outline) { outline.canHide = false; }),
        cover.at({10, 190}, 3),
        changed(blobs.at({140, 120}), scaled({0.75F, 0.75F})),
    };
    const std::vector<std::vector<Rect>> expected{
        {{64, 0, 96, 32}, {32, 32, 128, 32}, {0, 64, 64, 96}},
        {{102.666664F, 0, 57.3333359F, 12},
         {81.3333359F, 12, 78.6666641F, 32},
         {124, 44, 21.3333282F, 32},
         {17.333334F, 76, 42.6666641F, 32},
         {0, 108, 60, 32},
         {17.333334F, 140, 42.6666641F, 20}},
        {{88, 20, 52, 22}, {56, 42, 84, 32}, {56, 74, 64, 36}},
        {{16, 112, 96, 16}, {0, 16, 128, 96}, {16, 0, 96, 16}},
        {{4, 12, 124, 32}, {100, 44, 28, 64}},
        {{0, 0, 128, 128}},
        {},
        {{0, 0, 96, 96}},
        {{0, 0, 96, 96}},
        {{0, 10, 126, 64}, {0, 74, 62, 54}},
        {{0, 0, 96, 96}},
        {{69.3333359F, 0, 90.6666641F, 53.3333321F},
         {26.666666F, 53.3333321F, 133.333328F, 42.6666679F},
         {0, 96, 112, 42.6666718F},
         {0, 138.666672F, 69.3333359F, 21.3333282F}},
    };
    Cutter cutter;
    cutter.cut(quads, Target);
    ASSERT_EQ(cutter.firstShown(), 0U);
    for (size_t quad = 0; quad < quads.size(); ++quad) {
        EXPECT_THAT(cutter.piecesOf(quad), testing::ElementsAreArray(expected.at(quad))) << quad;
    }
}

}  // namespace
}  // namespace stage
