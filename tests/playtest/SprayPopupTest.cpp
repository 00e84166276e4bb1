/*
 * Tests the spray-mixing popup through touches, in a scene whose one child is an opener that
 * counts the popup's two callbacks. Each test drags or taps bottles and reads the outcome from the
 * sounds played, the panel picture, whether input is enabled, and the opener's counters. The
 * recipe the tests rely on is bottle 6, then 4, then 3.
 */
#include <gmock/gmock.h>

#include "Globals.h"
#include "Spray_Popup.h"
#include "Walkthroughs.h"

namespace seaglow {
namespace {

struct Opener : Layer, SprayOpener {
    void sprayMixed() override { ++mixed; }
    void sprayAbandoned() override { ++abandoned; }

    int mixed = 0;
    int abandoned = 0;
};

class SprayPopup : public testing::Test {
protected:
    SprayPopup() {
        auto scene = std::make_unique<Scene>();
        opener = scene->addChild(std::make_unique<Opener>());
        opener->setScaleY(TallSqueeze);
        director().replaceScene(std::move(scene));
        open();
    }

    void open() {
        opener->addChild(Spray_Popup::create(), 0, PopupLayerTag);
        game.wait(0.1);
    }
    bool isOpen() const { return game.sees("P3_FormulaPanel.png"); }
    // Pours are told by their sound, and the count adds up over the whole test, so the expected
    // numbers are running totals.
    int pours() const { return game.count("sound", "Chemical pour sound.mp3"); }
    int tellingsOff() const {
        return game.count("sound", "not this one.mp3") + game.count("sound", "THAT'S NOT THE RIGHT 1 .mp3");
    }

    static constexpr Vec2 Bottle1{149, 690};
    static constexpr Vec2 Bottle3{149, 460};
    static constexpr Vec2 Bottle4{618, 590};
    static constexpr Vec2 Bottle6{149, 800};
    static constexpr Vec2 Bowl{382, 433};

    Driver game;
    Opener* opener;
};

TEST_F(SprayPopup, PoursOnlyTheRecipeAndOnlyInItsOrder) {
    struct Drop {
        int bottle;
        int poursAfter;
    };
    // Bottles 4 and 3 pour nothing before 6, though both are in the recipe. After 6, bottle 3 is
    // still too early and 8 is wrong, so the total stays at 1 until 4 makes it 2 and the last 3
    // makes it 3.
    for (const auto [bottle, poursAfter] :
         {Drop{4, 0}, {3, 0}, {1, 0}, {6, 1}, {3, 1}, {8, 1}, {4, 2}, {7, 2}, {3, 3}}) {
        EXPECT_EQ(opener->mixed, 0);
        dropBottleInBowl(game, bottle);
        EXPECT_EQ(pours(), poursAfter) << "bottle " << bottle;
    }
    EXPECT_EQ(opener->mixed, 1);
    // Input stays off between the last pour and the popup's closing, and must be back once the
    // panel is gone.
    EXPECT_FALSE(input().isEnabled());

    game.wait(1.6);
    EXPECT_FALSE(isOpen());
    EXPECT_TRUE(input().isEnabled());
    EXPECT_EQ(opener->abandoned, 0);
    EXPECT_THAT(game.names("missing"), testing::IsEmpty());
}

TEST_F(SprayPopup, ABottleThatIsLetGoDoesNotCountAsPoured) {
    const auto liftAndLetGo = [this](Vec2 bottle) {
        game.drag(bottle, {384, 760}, 0.2);
        game.wait(0.7);
    };
    liftAndLetGo(Bottle6);
    dropBottleInBowl(game, 4);
    EXPECT_EQ(pours(), 0);

    // With 6 poured, 4 is next. It is lifted but let go outside the bowl, so 3 is still out of
    // turn and the total stays at 1.
    dropBottleInBowl(game, 6);
    liftAndLetGo(Bottle4);
    dropBottleInBowl(game, 3);
    EXPECT_EQ(pours(), 1);
}

TEST_F(SprayPopup, AnyFingerDragsTheHeldBottleOrLetsItGo) {
    constexpr Vec2 Aside{384, 760};
    game.down(Bottle6);
    // The second finger's tap lets go of the bottle that the first one holds, so the first
    // finger's move to the bowl carries nothing.
    game.tap(Aside, 1);
    game.move(Bowl);
    game.up();
    game.wait(1);
    EXPECT_EQ(pours(), 0);

    game.down(Bottle6);
    game.drag(Aside, Bowl, 0.2, 1);
    game.wait(1);
    EXPECT_EQ(pours(), 1);
}

TEST_F(SprayPopup, NoBottleCanBeTakenDuringAPour) {
    game.drag(Bottle6, Bowl, 0.2);
    game.wait(2);
    // Bottle 4 is the right one after 6, so the running pour alone can be what refuses it.
    game.drag(Bottle4, Bowl, 0.2);
    game.wait(3);
    EXPECT_EQ(pours(), 1);
}

TEST_F(SprayPopup, AWrongBottleIsToldOffButNeverOverAnotherLine) {
    for (const auto& [pause, total] : {std::pair{0.0, 0}, {5.0, 1}, {1.0, 1}, {2.1, 2}}) {
        game.wait(pause);
        game.tap(Bottle1);
        EXPECT_EQ(tellingsOff(), total) << "at " << game.time();
    }
}

TEST_F(SprayPopup, ClosingDuringTheLastPourAbandonsItAndGivesInputBack) {
    // Each frame of the last 0.6 seconds of the pour, in which the closing and the filling race.
    for (int frames = 125; frames < 160; ++frames) {
        dropBottleInBowl(game, 6);
        dropBottleInBowl(game, 4);
        game.drag(Bottle3, Bowl, 0);
        game.wait(frames / 60.0);
        // The opener outlives each popup, so its count starts again for every round; `mixed` is
        // never reset and must stay 0 throughout.
        opener->abandoned = 0;
        game.tap(game.placeOf("setting_close.png"));
        game.wait(0.6);

        ASSERT_FALSE(isOpen()) << frames;
        ASSERT_TRUE(input().isEnabled()) << frames;
        ASSERT_EQ(opener->abandoned, 1) << frames;
        ASSERT_EQ(opener->mixed, 0) << frames;
        open();
    }
}

}  // namespace
}  // namespace seaglow
