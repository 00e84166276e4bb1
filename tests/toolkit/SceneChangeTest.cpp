/*
 * Checks how one scene gives way to the next: the picture of the round fade step by step, and the
 * scaling that a hook applies to scenes as they change. The constructor installs the hook and
 * stores a ratio of 1, so that the fade is seen unscaled, and the later tests store ratios of
 * their own. Scenes filled with one colour let the fade be measured by counting pixels.
 */
#include "StageFixture.h"
#include "TransitionRoundFade.h"

namespace seaglow {
namespace {

class SceneChange : public StageFixture {
protected:
    SceneChange() {
        director().setSceneChangeHook(applySceneScaling);
        store().set("Scale_Ratio", 1.F);
    }

    static std::unique_ptr<Scene> sceneOf(Colour colour) {
        auto scene = std::make_unique<Scene>();
        const auto texture = std::make_shared<Texture>(Image{1, 1, {colour}});
        Sprite* ground = createSprite(scene.get(), texture, 0, 0, 0);
        // One pixel, centred on the corner and enlarged to reach 2000 each way, covers the design
        // size of 768 by 1024.
        ground->setScale(4000);
        ground->setGlobalZ(6);
        return scene;
    }

    static double shareOf(Colour colour) {
        // The same 3 to 4 shape as the design size, with 8 units to a pixel. Colours must match
        // exactly, so a blended pixel on the rim counts for neither scene.
        RenderTexture window(96, 128);
        window.render(scene(), windowSize(), Black);
        return static_cast<double>(std::ranges::count(window.read().pixels, colour)) / (96 * 128);
    }
};

TEST_F(SceneChange, TheRoundFadeClosesSwapsAndOpens) {
    files().setSearchPaths({SEAGLOW_BUILT_ASSETS});
    director().replaceScene(sceneOf(Red));
    frames(1);
    // The handle turns empty when its scene is destroyed. `incoming` is a plain pointer, taken
    // before the scene is moved away, and serves for comparison alone.
    const Handle<Scene> outgoing = &scene();
    auto next = sceneOf(Green);
    const Scene* incoming = next.get();
    roundFadeTo(std::move(next));
    // The fade is sampled at steps 1, 23, 31 and 60: open, closing, swapped while closed, and open
    // again. At step 60 a scene of the fade's own is still running. Step 61 hands over to the new
    // one, and the old one is gone.
    frames(1);
    EXPECT_EQ(shareOf(Red), 1);
    frames(22);
    EXPECT_THAT(shareOf(Red), testing::AllOf(testing::Gt(0.01), testing::Lt(0.9)));
    EXPECT_EQ(shareOf(Green), 0);
    frames(8);
    EXPECT_EQ(shareOf(Red), 0);
    EXPECT_LT(shareOf(Green), 0.01);
    frames(29);
    EXPECT_GT(shareOf(Green), 0.99);
    EXPECT_NE(&scene(), incoming);
    frames(1);
    EXPECT_EQ(&scene(), incoming);
    EXPECT_FALSE(outgoing);
}

TEST_F(SceneChange, TheRoundFadeStaysSharpWhenEnlarged) {
    files().setSearchPaths({SEAGLOW_BUILT_ASSETS});
    director().replaceScene(sceneOf(Red));
    frames(1);
    roundFadeTo(sceneOf(Green));
    frames(13);  // from 17 down to about 10
    RenderTexture window(768, 1280);
    window.render(scene(), windowSize(), Black);
    const Image shown = window.read();

    // Up from the middle: the opening, then the rim, some 25 pixels of one colour at this scale. An enlarged picture
    // would blend the two over ten pixels or so.
    int edge = 640;
    while (edge > 0 && shown.at(384, edge) == Red) --edge;
    EXPECT_LT(edge, 640 - 400);
    // Keeps the row read for the rim inside the picture.
    ASSERT_GT(edge, 12);
    const auto alike = [](Colour a, Colour b) {
        return std::abs(a.r - b.r) <= 3 && std::abs(a.g - b.g) <= 3 && std::abs(a.b - b.b) <= 3;
    };
    // With the edge at row 200, rows 199 and 188 have to match. Row 200 itself may be a blend.
    const Colour rim = shown.at(384, edge - 12);
    EXPECT_TRUE(alike(shown.at(384, edge - 1), rim)) << "the rim starts within a pixel of the opening";
}

TEST_F(SceneChange, TheOutgoingSceneIsStoppedAndTheNextTakesTheStoredHeight) {
    // The order matters: the pop needs the scene that the push has left underneath.
    const std::pair<const char*, void (*)()> changes[] = {
        {"replace", [] { director().replaceScene(std::make_unique<Scene>()); }},
        {"round fade", [] { roundFadeTo(std::make_unique<Scene>()); }},
        {"push", [] { director().pushScene(std::make_unique<Scene>()); }},
        {"pop", [] { director().popScene(); }},
    };
    store().set("AdView", true);
    store().set("isAdLoaded", true);
    store().set("AdScaleRatio", 0.1F);
    for (float ratio = 0.5; const auto& [name, change] : changes) {
        SCOPED_TRACE(name);
        // The four changes get 0.6, 0.7, 0.8 and 0.9, so a height left over from the change before
        // would fail. The stored ad values must not affect it.
        store().set("Scale_Ratio", ratio += 0.1F);
        // A wrong height and a long action give the change something to undo.
        scene().setScaleY(0.3);
        scene().run(wait(10));
        change();
        EXPECT_EQ(scene().scale().y, 1);
        EXPECT_FALSE(scene().runsAction());
        // 66 steps, enough to outlast the 61 of the round fade.
        pass(1.1);
        EXPECT_EQ(scene().scale(), Vec2(1, ratio));
    }
}

TEST_F(SceneChange, TheFirstSceneIsNotScaled) {
    store().erase("Scale_Ratio");
    // The fixture already runs a scene, so that one has to go before another can be the first.
    director().clear();
    director().replaceScene(std::make_unique<Scene>());
    EXPECT_EQ(scene().scale(), Vec2(1));
}

}  // namespace
}  // namespace seaglow
