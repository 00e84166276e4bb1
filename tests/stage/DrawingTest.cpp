/*
 * Draws small scenes and reads the result back, as pixels or as the renderer's number of draw
 * calls. The pictures are made of plain colours, so that blending, cutting and covering can be
 * worked out by hand. Images hold their rows from the top while the stage counts y upwards;
 * `spelled` keeps the first order and `inkOf` turns it into the second. Tests that add a node for
 * each row of a table remove it again, as it would show in the next.
 */
#include "StageFixture.h"
#include "render/Renderer.h"
#include "render/TextureCache.h"

#include <GLES2/gl2.h>

#include <ranges>

namespace seaglow {
namespace {

class Drawing : public StageFixture {
protected:
    Drawing() {
        writePicture("red.png", Red);
        writePicture("white.png", White);
        Image{2, 2, {Red, Green, Blue, Transparent}}.savePng(assetPath("corners.png"));
    }

    /// The picture row by row from the top, a letter for each pixel.
    static std::string spelled(const Image& image) {
        std::string letters;
        for (const Colour colour : image.pixels) {
            letters += colour == Red ? 'R' : colour == Green ? 'G' : colour == Blue ? 'B' : colour.a == 0 ? '.' : '?';
        }
        return letters;
    }

    /// Around the pixels that are not clear, with y up.
    static Rect inkOf(const Image& image) {
        std::optional<Rect> ink;
        for (int i = 0; i < std::ssize(image.pixels); ++i) {
            // Index 72 of a 20 by 20 image is column 12 of row 3 from the top, so its y is 20 - 1
            // - 3 = 16.
            const Vec2 place{i % image.width, image.height - 1 - i / image.width};
            const Rect dot = Rect::between(place, place + 1.F);
            // The first dot starts the rectangle; uniting it with an empty one at the origin could
            // stretch the ink to there.
            if (image.pixels[i].a != 0) ink = unite(ink.value_or(dot), dot);
        }
        return ink.value_or(Rect{});
    }
};

TEST_F(Drawing, APictureIsUprightUnlessFlippedTurnedOrCut) {
    const struct {
        void (*change)(Sprite&);
        const char* pixels;
    } cases[] = {
        {[](Sprite&) {}, "RGB."},
        {[](Sprite& sprite) { sprite.setFlippedX(true); }, "GR.B"},
        {[](Sprite& sprite) { sprite.setFlippedY(true); }, "B.RG"},
        {[](Sprite& sprite) { sprite.setRotation(90); }, "BR.G"},
        {[](Sprite& sprite) {
             // The true says that the cut lies turned in the texture, so it is shown a quarter
             // turn anticlockwise: R goes from the top left to the bottom left, and G takes its
             // place.
             sprite.setFrame({sprite.texture(), {0, 0, 2, 2}, true});
         },
         "G.RB"},
        {[](Sprite& sprite) {
             sprite.setFrame({sprite.texture(), {0, 0, 2, 1}}), sprite.setY(0.5);
         },
         "..RG"},
    };
    for (const auto& [change, pixels] : cases) {
        Sprite* sprite = createSprite(&scene(), "corners.png", 1, 1);
        change(*sprite);
        EXPECT_EQ(spelled(look(2, 2)), pixels);
        sprite->remove();
    }
}

TEST_F(Drawing, LeavingOutAClearMarginLosesNoPixel) {
    Image image{20, 20, std::vector(400, Transparent)};
    image.pixels[3 * 20 + 12] = image.pixels[4 * 20 + 16] = Red;
    Sprite* sprite = addInCorner(std::make_shared<Texture>(image));
    // The red pixels lie in column 12 of row 3 and column 16 of row 4, at y 16 and 15 from below,
    // which makes five columns and two rows.
    EXPECT_EQ(inkOf(look(20, 20)), (Rect{12, 15, 5, 2}));
    sprite->setFrame({sprite->texture(), {10, 2, 10, 8}});
    EXPECT_EQ(inkOf(look(20, 20)), (Rect{2, 5, 5, 2}));
    // Within the cut the pixels are in column 2 of row 1 and column 6 of row 2. Turned, the row
    // from the top becomes x and the column becomes y, which gives (1, 2) and (2, 6).
    sprite->setFrame({sprite->texture(), {10, 2, 10, 8}, true});
    EXPECT_EQ(inkOf(look(20, 20)), (Rect{1, 2, 2, 5}));
}

TEST_F(Drawing, BlendsPremultiplied) {
    writePicture("mist.png", {0, 0, 128, 128});
    addInCorner("red.png");
    // What lies below keeps 255 minus the alpha on top. Mist has alpha 128, so 127 of the red stay
    // and its 128 of blue are added unscaled; opacity 128 halves both to 64 and leaves 191. An
    // additive sprite leaves the red at 255.
    const struct {
        const char* picture;
        Colour tint;
        int opacity;
        bool additive;
        Colour result;
    } cases[] = {
        {"mist.png", White, 255, false, {127, 0, 128}},
        {"mist.png", White, 128, false, {191, 0, 64}},
        {"white.png", Green, 128, false, {127, 128, 0}},
        {"white.png", Green, 128, true, {255, 128, 0}},
    };
    for (const auto& [picture, tint, opacity, additive, result] : cases) {
        Sprite* sprite = addInCorner(picture);
        sprite->setTint(tint);
        sprite->setOpacity(opacity);
        sprite->setMaterial({.additive = additive});
        EXPECT_THAT(pixel(5, 5), LooksLike(result));
        sprite->remove();
    }
}

TEST_F(Drawing, OpacityAndTintReachChildrenOnlyWhenSwitchedOn) {
    Node* parent = add();
    createSprite(parent, "white.png", 5, 5);
    parent->setOpacity(128);
    parent->setTint(Blue);
    EXPECT_EQ(pixel(5, 5), White);
    parent->setPassesColourOn(true);
    EXPECT_THAT(pixel(5, 5), LooksLike(Colour{0, 0, 128, 128}));
}

TEST_F(Drawing, WhatCannotBeSeenDoesNotBreakABatch) {
    const struct {
        const char* name;
        void (*change)(Sprite&);
        int drawCalls;
    } cases[] = {
        {"seen", [](Sprite&) {}, 3},
        {"the same picture", [](Sprite& sprite) { sprite.setPicture("red.png"); }, 1},
        {"parked", [](Sprite& sprite) { park(&sprite); }, 1},
        {"hidden", [](Sprite& sprite) { sprite.setVisible(false); }, 1},
        {"transparent", [](Sprite& sprite) { sprite.setOpacity(0); }, 1},
        {"of scale 0", [](Sprite& sprite) { sprite.setScale(0); }, 1},
    };
    // The same red picture lies below and above, and the white one comes between them at z 0.
    // Drawn, it splits the frame into three draw calls; left out, it lets the two reds share one.
    addInCorner("red.png")->setZ(-1);
    addInCorner("red.png")->setZ(1);
    for (const auto& [name, change, drawCalls] : cases) {
        Sprite* between = createSprite(&scene(), "white.png", 5, 5);
        change(*between);
        director().draw();
        EXPECT_EQ(renderer().drawCalls(), drawCalls) << name;
        between->remove();
    }
}

TEST_F(Drawing, WhatOpaquePicturesHideIsNotDrawn) {
    // The red picture lies in the lowest tile of the target, which is 410 units wide here. A frame in which nothing
    // covers as many as two tiles is drawn whole.
    const struct {
        const char* name;
        void (*change)(Sprite&);
        int drawCalls;
    } cases[] = {
        {"covering the screen", [](Sprite&) {}, 1},
        {"covering its tile",
         [](Sprite& sprite) {
             sprite.setScale({42, 100});
         },
         1},
        {"covering its tile but small",
         [](Sprite& sprite) {
             // 420 by 340 units hide the red picture just as well, but cover less than two tiles,
             // so the frame is drawn whole.
             sprite.setScale({42, 34});
         },
         2},
        {"turned about the tile",
         [](Sprite& sprite) {
             // The edges of this square of 1200 units are 600 from its centre at (205, 164), and
             // the origin is about 263 from it, so the red corner stays inside at any angle.
             sprite.setAnchor({0.5, 0.5}), sprite.setPosition({205, 164}), sprite.setRotation(30), sprite.setScale(120);
         },
         1},
        {"a little short", [](Sprite& sprite) { sprite.setX(1); }, 2},
        {"faded", [](Sprite& sprite) { sprite.setOpacity(254); }, 2},
        {"added", [](Sprite& sprite) { sprite.setMaterial({.additive = true}); }, 2},
        {"with a hole", [](Sprite& sprite) { sprite.setPicture("corners.png"), sprite.setScale(600); }, 2},
        {"shaded", [](Sprite& sprite) { sprite.setMaterial({.shader = renderer().findShader("plain")}); }, 2},
        {"shaded as its picture",
         [](Sprite& sprite) {
             // A shader may draw something other than its picture, so a shaded sprite is no cover
             // unless its material says that it covers as the picture does.
             sprite.setMaterial({.shader = renderer().findShader("plain"), .coversAsItsPicture = true});
         },
         1},
    };
    addInCorner("red.png");
    for (const auto& [name, change, drawCalls] : cases) {
        Sprite* cover = addInCorner("white.png");
        cover->setScale({76.8, 102.4});
        // The change starts from a cover of 768 by 1024 units. One draw call then means that the
        // red picture was left out, two that it was drawn.
        change(*cover);
        director().draw();
        EXPECT_EQ(renderer().drawCalls(), drawCalls) << name;
        cover->remove();
    }
}

TEST_F(Drawing, APictureDrawnInPiecesLooksAsItDoesWhole) {
    // Rings of clear, half-clear and opaque pixels, with colours that show where each piece takes its pixels from.
    constexpr int Side = 160;
    Image rings{Side, Side, {}};
    for (int row = 0; row < Side; ++row) {
        for (int column = 0; column < Side; ++column) {
            const int band = static_cast<int>(std::hypot(column - Side / 2, row - Side / 2)) / 12;
            const auto shade = static_cast<std::uint8_t>(column * 255 / Side);
            // Bands 3 and 5 are opaque, 4 and 6 half clear and the rest clear: 40 pixels from the
            // middle is band 3, 50 is band 4.
            const auto alpha = static_cast<std::uint8_t>(band < 3 || band > 6 ? 0 : band % 2 == 0 ? 128 : 255);
            rings.pixels.push_back(Colour{shade, static_cast<std::uint8_t>(row * 255 / Side), 90, 255} *
                                   Colour{alpha, alpha, alpha, alpha});
        }
    }
    // A texture whose pixels arrive later is not known to have clear or opaque parts, and is drawn whole.
    const auto texture = [](const Image& image, bool known) {
        if (known) return std::make_shared<Texture>(image);
        auto texture = std::make_shared<Texture>();
        texture->initWithData(image.pixels.data(), PixelFormat::RGBA8888, image.width, image.height,
                              {static_cast<float>(image.width), static_cast<float>(image.height)});
        return texture;
    };
    const struct {
        const char* name;
        void (*change)(Sprite&);
    } cases[] = {
        {"upright", [](Sprite&) {}},
        {"flipped and stretched",
         [](Sprite& sprite) {
             sprite.setFlippedX(true), sprite.setScale({1.3, 0.9});
         }},
        {"turned", [](Sprite& sprite) { sprite.setRotation(33); }},
        {"cut",
         [](Sprite& sprite) {
             sprite.setFrame({sprite.texture(), {20, 30, 130, 100}, true});
         }},
    };
    addInCorner("red.png")->setScale(30);
    for (const auto& [name, change] : cases) {
        std::vector<Image> looks;
        // The texture that is not known comes first, so looks[0] is drawn whole and looks[1] in
        // pieces.
        for (const bool known : {false, true}) {
            auto* picture = add<Sprite>(texture(rings, known));
            picture->setPosition({150, 140});
            change(*picture);
            // Over part of the picture, and ending on the tiles of the target above and to the right.
            auto* cover = addInCorner(texture(Image{80, 160, std::vector<Colour>(12800, Blue)}, known));
            cover->setPosition({176, 64});
            looks.push_back(look(300, 280));
            picture->remove();
            cover->remove();
        }
        const auto unlike = [](Colour one, Colour other) { return !testing::Matches(LooksLike(one))(other); };
        // A gap between pieces would show what lies below, and an overlap would blend half-clear
        // pixels twice. One differing pixel among the 84000 is enough to fail.
        EXPECT_EQ(std::ranges::count(std::views::iota(size_t{0}, looks[0].pixels.size()), true,
                                     [&](size_t i) { return unlike(looks[0].pixels[i], looks[1].pixels[i]); }),
                  0)
            << name;
    }
}

TEST_F(Drawing, AShaderMayDrawWhereItsPictureIsClear) {
    const Shader* green =
        renderer().addShader("green", "precision mediump float; void main() { gl_FragColor = vec4(0, 1, 0, 1); }");
    Image dot{100, 100, std::vector(10000, Transparent)};
    // One red pixel in the middle, the rest clear: if the clear part were left out as for a plain
    // picture, hardly any green would appear.
    dot.pixels[5050] = Red;
    for (const float turn : {0.F, 30.F}) {
        auto* picture = add<Sprite>(std::make_shared<Texture>(dot));
        picture->setMaterial({.shader = green});
        picture->setPosition({80, 80});
        picture->setRotation(turn);
        // 100 by 100 pixels are 10000, and the 200 allow for the edges of the turned square.
        EXPECT_NEAR(std::ranges::count(look(160, 160).pixels, Green), 10000, 200) << turn;
        picture->remove();
    }
}

TEST_F(Drawing, MoreSpritesThanOneBatchHoldsAreAllDrawnAndTinted) {
    writePicture("dot.png", White, 1, 1);
    for (int i = 0; i < 70 * 70; ++i) addInCorner("dot.png")->setPosition({i % 70, i / 70});
    // The first of the second draw call, whose quad sets out while the first is full.
    constexpr size_t FirstOfTheSecond = 4096;
    // Counted from 0, child 4096 of the 4900 stands in column 36 of row 58. A sprite that got lost
    // would lower one of the counts below.
    scene().children().at(FirstOfTheSecond)->setTint(Blue);
    const auto pixels = look(70, 70).pixels;
    EXPECT_EQ(std::ranges::count(pixels, White), 70 * 70 - 1);
    EXPECT_EQ(std::ranges::count(pixels, Blue), 1);
}

TEST_F(Drawing, AFrameSetsWhatItNeedsWhateverChangedItSinceTheLast) {
    writePicture("mist.png", {0, 0, 128, 128});
    addInCorner("red.png");
    // A half-clear picture over an opaque one depends on blending: with GL_BLEND left off it would
    // replace the red instead of mixing with it.
    addInCorner("mist.png")->setScale(0.5);
    const Image first = look(10, 10);
    // As other code that draws with GL may leave it.
    glUseProgram(0);
    glBindTexture(GL_TEXTURE_2D, 0);
    glDisable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ZERO);
    for (const unsigned attribute : {Shader::Position, Shader::TexCoord, Shader::Tint}) {
        glDisableVertexAttribArray(attribute);
    }
    EXPECT_EQ(look(10, 10).pixels, first.pixels);
}

TEST_F(Drawing, AProgressBarGrowsOutOfItsMidpoint) {
    const struct {
        Vec2 midpoint, changeRate;
        Rect shown;
    } cases[] = {
        {{0, 0.5}, {1, 0}, {0, 0, 4, 10}},
        {{0.5, 1}, {0, 1}, {0, 6, 10, 4}},
        {{0.5, 0.5}, {1, 1}, {3, 3, 4, 4}},
    };
    for (const auto& [midpoint, changeRate, shown] : cases) {
        auto* bar = add<ProgressBar>("red.png", midpoint, changeRate);
        bar->setPosition({5, 5});
        EXPECT_EQ(inkOf(look(10, 10)), Rect{});
        // Half of a one-second run to 80 percent is 40 percent, or 4 of 10 units. With the
        // midpoint at the top these are the units from 6 to 10.
        bar->run(progressTo(1, 80));
        pass(0.5);
        EXPECT_EQ(inkOf(look(10, 10)), shown);
        bar->remove();
    }
}

TEST_F(Drawing, ALabelIsAlignedInItsBoxAndCastsItsShadow) {
    auto* label = add<Label>("H", Font::system("DejaVu Sans", 20));
    label->setPosition({50, 50});
    label->setTextColour(Red);
    const struct {
        Align align;
        Vec2 centre;
    } cases[] = {{Align::Start, {8, 88}}, {Align::Centre, {50, 50}}, {Align::End, {92, 12}}};
    for (const auto& [align, centre] : cases) {
        label->setBox({100, 100}, align, align);
        EXPECT_LT(glm::distance(inkOf(look(100, 100)).centre(), centre), 3) << centre.x;
    }
    // The label still has Align::End from the last round and sits near the right edge, so a shadow
    // 30 units to its left stays within the picture.
    const Rect plain = inkOf(look(100, 100));
    label->setShadow(Blue, {-30, 0});
    const Image shadowed = look(100, 100);
    EXPECT_EQ(inkOf(shadowed).x, plain.x - 30);
    EXPECT_THAT(shadowed.pixels, testing::IsSupersetOf({Red, Blue}));
}

TEST_F(Drawing, ALabelBreaksItsLinesAndShrinksToFit) {
    auto* label = add<Label>("seven silver fish swim by", Font::system("DejaVu Sans", 30));
    const Size oneLine = label->size();
    label->setBox({150, 60});
    EXPECT_LE(label->textArea().width, 150);
    EXPECT_GT(label->textArea().height, 2 * oneLine.height);
    label->shrinkToFit();
    // The upper bound is the height of the box; the lower one catches text that is shrunk far more
    // than it needs.
    EXPECT_THAT(label->textArea().height, testing::AllOf(testing::Gt(35), testing::Le(60)));

    auto* title = add<Label>(label->text(), Font::system("DejaVu Sans", 30));
    title->wrapText({240, 0});
    EXPECT_NEAR(title->size().width, 232, 12);
}

TEST_F(Drawing, ParticlesStayWhereTheyWereBornUnlessGrouped) {
    writeParticles("drip.plist", {{"burst", "1"}, {"size", "4"}, {"direction", "90"}, {"speed", "20"}, {"life", "2"}});
    ParticleSystem* drip = AddParticle(&scene(), "drip.plist", {10, 10}, false, false, 0);
    // One frame brings the particle forth and 30 more make half a second, in which it rises 10
    // units at 20 a second. Its centre is then at (10, 20), with 2 units to each side.
    frames(1 + 30);
    drip->setPosition({30, 10});
    EXPECT_EQ(inkOf(look(40, 40)), (Rect{8, 18, 4, 4}));
    drip->setGrouped(true);
    EXPECT_EQ(inkOf(look(40, 40)), (Rect{28, 18, 4, 4}));
}

TEST_F(Drawing, ParticlesStopRestartAndRemoveThemselves) {
    writeParticles("spray.plist", {{"rate", "20"}, {"duration", "1"}, {"life", "3"}});
    const Handle<ParticleSystem> spray = AddParticle(&scene(), "spray.plist", {0, 0}, true, false, 0);
    pass(1);
    EXPECT_EQ(spray->livingParticles(), 0);
    spray->restart();
    spray->setRemovesItself(true);
    pass(2);
    // The handle is followed in the next line, so the test must stop here if the system is already
    // gone.
    ASSERT_TRUE(spray);
    // 20 a second for one second, and with a life of 3 none has died after 2. The last one dies
    // after about 4, which the next 2.1 seconds reach, and the handle turns empty.
    EXPECT_EQ(spray->livingParticles(), 20);
    pass(2.1);
    EXPECT_FALSE(spray);
}

TEST_F(Drawing, AChangeOfSceneFreesThePicturesThatNothingShows) {
    // A weak pointer does not keep the texture alive itself, so it can tell whether the last owner
    // has let go.
    const std::weak_ptr<Texture> left = addInCorner("red.png")->texture();
    auto next = std::make_unique<Scene>();
    const Texture* kept = createSprite(next.get(), "white.png", 0, 0)->texture().get();
    director().replaceScene(std::move(next));
    frames(1);
    EXPECT_TRUE(left.expired());
    EXPECT_EQ(textures().get("white.png").get(), kept);
}

}  // namespace
}  // namespace seaglow
