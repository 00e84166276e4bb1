/*
 * Paints with simulated strokes on the makeup layer and reads single pixels back, either from a
 * rendering of the whole layer or straight from Blush_Buffer. create() gives the layer one kind of
 * makeup and makes it current, after which stroke() and dab() work on that kind. Because the paint
 * parts are plain red, a red pixel means makeup is shown and a transparent one means it is not.
 */
#include <gmock/gmock.h>

#include "DrawMakeover.h"
#include "Driver.h"
#include "Globals.h"
#include "render/RenderTexture.h"

namespace seaglow {
namespace {

using enum MakeupKind;

constexpr Colour Red{255, 0, 0};
constexpr Vec2 Centre{384, 512};

/// The paint layer alone in a scene. Its face parts are red all over the canvas.
class PaintLayer : public testing::Test {
protected:
    PaintLayer() { open(); }
    // These flags are globals and would otherwise carry over into the next test.
    ~PaintLayer() override { isLipSelected = isMakeupMaintain = false; }

    // May be called again within a test; it fetches the new layer, since the old pointer belongs
    // to the replaced scene.
    void open() {
        director().replaceScene(DrawMakeover::createScene());
        game.wait(0.1);
        layer = game.layer<DrawMakeover>();
        layer->setBrushSize(0.5);
    }
    void create(MakeupKind kind, bool staysVisible = false) {
        // A single red pixel stretched to the canvas size, so every place on the canvas has colour
        // to reveal.
        Sprite part(std::make_shared<Texture>(Image{1, 1, {Red}}));
        part.setScale({CanvasWidth, CanvasHeight});
        layer->createKind(kind, part, Centre, staysVisible);
        layer->currentKind = kind;
    }
    void stroke(Vec2 from, Vec2 to) {
        game.down(worldToBoard(from));
        game.move(worldToBoard(to));
        game.up();
    }
    // Moves two units because a stroke of half a unit counts as a tremble and paints nothing.
    void dab(Vec2 place) { stroke(place, place + Vec2{2, 0}); }
    Colour shownAt(Vec2 place) const {
        RenderTexture picture(CanvasWidth, CanvasHeight);
        picture.render(*layer);
        // Image rows run down from the top while y runs up, so y = 0 is read from row CanvasHeight
        // - 1.
        return picture.read().at(static_cast<int>(place.x), CanvasHeight - 1 - static_cast<int>(place.y));
    }

    Driver game;
    DrawMakeover* layer = nullptr;
};

TEST_F(PaintLayer, EachKindStartsPaintsAndClearsByItsOwnRule) {
    struct Case {
        MakeupKind kind;
        bool staysVisible;
        bool isFilled;
        Colour afterDab;
        Colour afterClear;
    };
    const std::vector<Case> cases{
        {Lips, false, false, Red, Red},
        {Blush, false, false, Red, Transparent},
        {EyeLash, true, false, Red, Red},
        {EyeLiner, false, false, Red, Transparent},
        {EyeShadow, false, false, Red, Transparent},
        {EyeBrow, false, false, Red, Red},
        {Mask, false, true, Transparent, Transparent},
        {WaterMask, false, true, Transparent, Transparent},
        {Blackag, true, false, Transparent, Transparent},
        {CreamMask, false, false, Red, Transparent},
    };
    isLipSelected = true;
    for (const Case& test : cases) {
        SCOPED_TRACE(static_cast<int>(test.kind));
        open();
        create(test.kind, test.staysVisible);
        EXPECT_EQ(shownAt(Centre), test.staysVisible ? Red : Transparent);
        if (test.isFilled) layer->fillKind(test.kind);
        // The offset moves the paint away from the finger: a dab at (300, 200) lands at (300 -
        // 100, 200 + 60) = (200, 260). The place under the finger must keep its earlier state.
        layer->setAdjustment(test.kind, {-100, 60});
        dab({300, 200});
        EXPECT_EQ(shownAt({200, 260}), test.afterDab);
        EXPECT_EQ(shownAt({300, 200}), test.staysVisible || test.isFilled ? Red : Transparent);
        layer->clearKind(test.kind);
        EXPECT_EQ(shownAt({200, 260}), test.afterClear);
    }
}

TEST_F(PaintLayer, AStrokeIsAsWideAsTheBrushAndATremblePaintsNothing) {
    create(Blush);
    stroke({100, 100}, {100.5, 100});
    EXPECT_EQ(Blush_Buffer.at(100, 100), Transparent);

    stroke({200, 300}, {400, 300});
    for (const int x : {200, 301, 396}) {
        for (const int side : {-1, 1}) {
            // Size 0.5 is 48 wide, as size 4 is 384, so the edge lies 24 from the middle: 22 is
            // inside and 26 outside.
            EXPECT_EQ(Blush_Buffer.at(x, 300 + side * 22), Red);
            EXPECT_EQ(Blush_Buffer.at(x, 300 + side * 26), Transparent);
        }
    }
}

TEST_F(PaintLayer, LipsNeedALipstickAndRubAtMostTwiceASecond) {
    create(Lips);
    dab(Centre);
    EXPECT_EQ(shownAt(Centre), Transparent);
    isLipSelected = true;
    // With half a second between sounds, 0.9 seconds leave room for two.
    game.drag({50, 500}, {700, 500}, 0.9);
    EXPECT_EQ(game.count("sound", "lipstick Rubbing.mp3"), 2);
}

TEST_F(PaintLayer, APickWithinASecondOfTheLastIsIgnoredAndAPatternErasesAroundItself) {
    create(Blush);
    dab({100, 100});
    layer->Change_Blush("Pencil_Brush.png");
    game.wait(0.5);
    // Comes 0.5 seconds after the accepted pick and is ignored; otherwise (100, 100) would end up
    // opaque, as it does below.
    layer->Change_Blush("MU_BG.png");
    dab({100, 100});
    dab(Centre);
    EXPECT_EQ(shownAt({100, 100}), Transparent);
    EXPECT_EQ(shownAt(Centre), White);

    game.wait(0.5);
    // One second after the accepted pick this one counts, though the ignored one was only 0.5
    // seconds ago.
    layer->Change_Blush("MU_BG.png");
    dab({100, 100});
    EXPECT_EQ(shownAt({100, 100}).a, 255);
}

TEST_F(PaintLayer, MaintainedMakeupOutlastsTheLayer) {
    create(EyeShadow);
    dab(Centre);
    open();
    // Has to be set before create(), which then takes over the earlier paint instead of starting
    // empty.
    isMakeupMaintain = true;
    create(EyeShadow);
    EXPECT_EQ(shownAt(Centre), Red);
    EXPECT_EQ(shownAt({100, 100}), Transparent);
}

TEST_F(PaintLayer, AWideBrushIsClippedAndStrokesOffTheCanvasKeepOnlyWhatIsOnIt) {
    create(Blush);
    layer->setBrushSize(4);  // 384 wide
    dab(Centre);
    // Unclipped, the brush would span 192 to 576. Paint at 390 but not at 393 shows that it is cut
    // off about 200 from its left edge.
    EXPECT_EQ(Blush_Buffer.at(384 - 192 + 198, 512), Red);
    EXPECT_EQ(Blush_Buffer.at(384 - 192 + 201, 512), Transparent);

    layer->setBrushSize(1);
    stroke({-5000, -5000}, {10, 10});
    stroke({760, 1020}, {5000, 5000});
    // An offset far beyond the canvas must leave no paint and do no harm to what is there.
    layer->BlushDrawAdjustment(1e20F, -1e20F);
    dab(Centre);
    EXPECT_EQ(shownAt({0, 0}), Red);
    EXPECT_EQ(shownAt({767, 1023}), Red);
    EXPECT_EQ(shownAt({0, 1023}), Transparent);
    EXPECT_EQ(shownAt({767, 0}), Transparent);
}

}  // namespace
}  // namespace seaglow
