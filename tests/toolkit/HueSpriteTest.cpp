/*
 * Draws sprites whose hue is turned and compares the pixels with expected colours, which are
 * premultiplied by opacity. It also covers opacity inherited from the scene, and creation from a
 * texture, file or sprite frame, where a missing source gives null and an error report.
 */
#include <numbers>

#include "KtSpriteWithHue.h"
#include "StageFixture.h"
#include "render/TextureCache.h"

namespace seaglow {
namespace {

using testing::ElementsAre;

using HueSprite = StageFixture;

TEST_F(HueSprite, TurnsEachSpritesColoursAndShowsOpacityButNotTint) {
    constexpr float Pi = std::numbers::pi_v<float>;
    // Half opacity halves the channels too: 200, 100, 50 at 128 becomes 100, 50, 25. Red turned by
    // Pi about the grey axis would be (-85, 170, 170), and its red stops at 0. Grey has no hue to
    // turn.
    const struct {
        Colour picture;
        float hue;
        int opacity;
        Colour shown;
    } cases[] = {
        {{200, 100, 50}, 0, 255, {200, 100, 50}},
        {{200, 100, 50}, 0, 128, {100, 50, 25, 128}},
        {Red, 2 * Pi / 3, 255, Green},
        {Green, 2 * Pi / 3, 255, Blue},
        {Red, Pi, 255, {0, 170, 170}},
        {{90, 90, 90}, 1, 255, {90, 90, 90}},
    };
    for (int x = 0; const auto& [picture, hue, opacity, shown] : cases) {
        auto* sprite =
            scene().addChild(SpriteWithHue::createWithTexture(std::make_shared<Texture>(Image{1, 1, {picture}})));
        // The sprites are placed by their middle, so the half puts each on exactly one pixel of
        // the row. All six are drawn together, with a hue of their own.
        sprite->setPosition(Vec2(x++, 0) + 0.5F);
        sprite->setHue(hue);
        sprite->setOpacity(opacity);
        // Would blacken every sprite if the tint were applied.
        sprite->setTint(Black);
    }
    for (int x = 0; const auto& row : cases) EXPECT_THAT(pixel(x++, 0), LooksLike(row.shown));
}

TEST_F(HueSprite, TakesTheOpacityThatItsParentPassesOn) {
    writePicture("red.png", Red);
    scene().setPassesColourOn(true);
    scene().addChild(SpriteWithHue::create("red.png"));
    scene().setOpacity(128);
    // The picture is centred on the scene's corner, so a quarter of it covers this pixel.
    EXPECT_THAT(pixel(0, 0), LooksLike(Colour{128, 0, 0, 128}));
}

TEST_F(HueSprite, IsMadeFromAFrameOnlyIfThereIsOne) {
    // The frame takes the right one of two pixels, so showing the whole texture would put Red
    // first.
    textures().addFrame("right", {std::make_shared<Texture>(Image{2, 1, {Red, Green}}), {1, 0, 1, 1}});
    scene().addChild(SpriteWithHue::createWithSpriteFrameName("right"))->setAnchor({0, 0});
    EXPECT_THAT(look(2, 1).pixels, ElementsAre(LooksLike(Green), Transparent));
    EXPECT_FALSE(SpriteWithHue::createWithSpriteFrameName("left"));
    EXPECT_FALSE(SpriteWithHue::createWithTexture(nullptr));
    EXPECT_THAT(reports[Report::Error], ElementsAre("Invalid spriteFrameName: left", "Invalid texture for sprite"));
}

}  // namespace
}  // namespace seaglow
