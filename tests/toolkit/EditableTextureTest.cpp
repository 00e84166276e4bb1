/*
 * Checks that KtTexture2DMutable keeps its pixels in a buffer which is written and read at once
 * but reaches the screen at `apply`. The tests draw a texture of 3 by 2 pixels in the corner of
 * the stage, one to one, and compare the whole picture. Positions in the texture count down from
 * the top, as the rows of `look` do, so (2, 1) is the last of the six pixels.
 */
#include "KtTexture2DMutable.h"
#include "StageFixture.h"

namespace seaglow {
namespace {

using testing::Each;
using testing::ElementsAre;

class EditableTexture : public StageFixture {
protected:
    /// Three pixels wide, so that no row of the narrow formats ends on a word. All its bytes are 0.
    static std::shared_ptr<KtTexture2DMutable> make(PixelFormat format, size_t bytesPerPixel, Size content = {3, 2}) {
        // The content size is passed separately from the 3 by 2 pixels, so that a test can claim
        // more than the buffer holds.
        auto texture = std::make_shared<KtTexture2DMutable>();
        KtTexture2DMutable::Buffer buffer(std::calloc(size_t{3} * 2, bytesPerPixel));
        EXPECT_TRUE(texture->initWithData(std::move(buffer), format, 3, 2, content));
        return texture;
    }
};

TEST_F(EditableTexture, EachFormatIsWrittenReadAndShownAfterApply) {
    // Reading back fills the lost low bits of the 5 and 6 bit formats with zeros, while the screen
    // stretches them to the full range: 100 keeps 12 of 31, which reads as 12 * 8 = 96 and shows
    // as 12 * 255 / 31 = 99. RGBA4444 repeats its digit, 0x12 to 0x11. In RGB5A1 an alpha of 1
    // already counts as opaque.
    const struct {
        PixelFormat format;
        size_t bytesPerPixel;
        Colour written, read, shown;
    } cases[] = {
        {PixelFormat::RGBA8888, 4, {10, 20, 30, 40}, {10, 20, 30, 40}, {10, 20, 30, 40}},
        {PixelFormat::RGBA4444, 2, {0x12, 0x34, 0x56, 0x78}, {0x11, 0x33, 0x55, 0x77}, {0x11, 0x33, 0x55, 0x77}},
        {PixelFormat::RGB5A1, 2, {200, 100, 50, 1}, {200, 96, 48, 255}, {206, 99, 49, 255}},
        {PixelFormat::RGB565, 2, {255, 130, 60, 0}, {248, 128, 56, 255}, {255, 130, 58, 255}},
        {PixelFormat::A8, 1, {10, 20, 30, 40}, {255, 255, 255, 40}, {0, 0, 0, 40}},
    };
    for (const auto& [format, bytesPerPixel, written, read, shown] : cases) {
        SCOPED_TRACE(static_cast<int>(format));
        const auto texture = make(format, bytesPerPixel);
        Sprite* sprite = addInCorner(texture);
        // Measured and not assumed, because zeros look different by format: RGB565 has no alpha
        // and shows opaque black.
        const Colour blank = pixel(0, 0);
        // The fractions are dropped, so this writes pixel (2, 1).
        EXPECT_TRUE(texture->setPixelAt({2.9, 1.1}, written));
        EXPECT_EQ(texture->pixelAt({2, 1}), read);
        EXPECT_THAT(look(3, 2).pixels, Each(blank));
        texture->apply();
        const auto expected = ElementsAre(blank, blank, blank, blank, blank, LooksLike(shown));
        EXPECT_THAT(look(3, 2).pixels, expected);

        for (const bool editable : {true, false}) {
            sprite->setTexture(texture->copyMutable(editable));
            EXPECT_THAT(look(3, 2).pixels, expected);
        }
        // Otherwise the next format would be drawn over this one.
        sprite->remove();
    }
}

TEST_F(EditableTexture, NoPositionReachesOutsideTheBuffer) {
    // The content size of 1000 would let (3, 0) pass if it were taken as the limit instead of the
    // buffer's width.
    const auto texture = make(PixelFormat::RGBA8888, 4, {1000, 1000});
    texture->fill(Red);
    // Cutting off the fraction would turn -0.5 into a valid 0, NAN fails every comparison, and
    // 1e30 fits no int. The red fill makes a read from inside the buffer stand out from
    // Transparent.
    for (const Vec2 outside :
         {Vec2{-0.5, 0}, {0, -0.5}, {3, 0}, {0, 2}, {NAN, 0}, {0, NAN}, {INFINITY, 0}, {0, -INFINITY}, {1e30, 1}}) {
        EXPECT_FALSE(texture->setPixelAt(outside, Green)) << outside.x << ", " << outside.y;
        EXPECT_EQ(texture->pixelAt(outside), Transparent);
    }
}

TEST_F(EditableTexture, CopyShiftsAndClipsItsSource) {
    const auto source = make(PixelFormat::RGBA4444, 2);
    const auto texture = make(PixelFormat::RGBA8888, 4);
    source->fill(Green);
    texture->fill(Red);
    // Source pixels (0, 0) and (1, 0) land on (1, 1) and (2, 1), and the other four fall outside.
    // Green survives the four bits of the source format exactly.
    texture->copy(*source, {1, 1});
    texture->apply();
    addInCorner(texture);
    EXPECT_THAT(look(3, 2).pixels, ElementsAre(Red, Red, Red, Red, Green, Green));
}

TEST_F(EditableTexture, RefusesWithoutABufferOrInAnotherFormat) {
    KtTexture2DMutable empty;
    KtTexture2DMutable::Buffer buffer(std::malloc(4));
    // A size of zero is refused before the buffer is taken over, so the caller still has to free
    // it.
    EXPECT_FALSE(empty.initWithData(std::move(buffer), PixelFormat::RGBA8888, 0, 0, {}));
    EXPECT_TRUE(buffer);  // NOLINT(bugprone-use-after-move): it stays the caller's
    EXPECT_FALSE(empty.setPixelAt({0, 0}, Red));
    EXPECT_FALSE(empty.copy());
    empty.apply();

    // RGB888 passes `initWithData` in `make`, yet its pixels can't be set. The single report at
    // the end covers the whole test, so the other refusals are silent.
    const auto other = make(PixelFormat::RGB888, 3);
    EXPECT_FALSE(other->setPixelAt({0, 0}, Red));
    other->apply();
    EXPECT_THAT(reports[Report::Error], ElementsAre("NSInternalInconsistencyException"));
}

}  // namespace
}  // namespace seaglow
