/*
 * Plays level 3, a treatment in five steps, by touch and checks its pictures, sounds and stored
 * progress. A test gets to its starting point with skipTo, which skips whole steps, or with
 * playUpTo, which also plays the earlier moves of the wanted step. Both hear the story first, so a
 * test calls one of them once and goes on with skipStep. The list from treatmentMoves drives the
 * skip test as well, which runs once for each move. The microscope tests add a setup that ends
 * with the view open.
 */
#include <gmock/gmock.h>

#include <algorithm>
#include <set>

#include "Level3.h"
#include "Walkthroughs.h"
#include "storage/Store.h"

namespace seaglow {
namespace {

using testing::IsEmpty;

constexpr const char* Arrow = "Common_ArrowIndication.png";
constexpr const char* Spot = "P3_MG_BlackImage.png";

// There is no SetUp to hear the story, because the full playthrough starts from the untouched game
// and skipTo hears it for the others.
class Level3 : public testing::Test {
protected:
    void TearDown() override { EXPECT_THAT(game.names("missing"), IsEmpty()); }

    void skipStep() {
        skipRound(game);
        game.wait(0.1);  // the next step is laid out a frame after the reward screen has gone
    }

    // Skips one step fewer than the number given: skipTo(1) stops right after the story, and
    // skipTo(4) skips three steps.
    void skipTo(int step) {
        hearStory(game);
        for (int skipped = 1; skipped < step; ++skipped) skipStep();
    }

    /// Skips to the move's step, and plays it up to that move.
    void playUpTo(std::string_view name) {
        const auto moves = treatmentMoves();
        // The name has to be one from the list, as the result is used without a check for the end.
        const auto last = std::ranges::find(moves, name, &TreatmentMove::name);
        skipTo(last->step);
        for (auto move = moves.begin(); move != last; ++move) {
            // Moves of earlier steps are passed over, since skipTo has already dealt with those
            // steps. For the first move of a step nothing is played here.
            if (move->step == last->step) move->play(game);
        }
    }

    /// Holds a finger down and moves it so many times without leaving the place.
    void rub(Vec2 from, Vec2 place, int moves) {
        // Touching down is not one of the counted moves. The finger stays down afterwards, so a
        // test can add one more move or lift it itself.
        game.down(from);
        // The place shifts by one unit back and forth, so that each event is a real move while the
        // finger practically stays where it is.
        for (int i = 0; i < moves; ++i) game.move(place + Vec2{i % 2, 0});
    }

    // A set drops repeated names and the drawing order, so whole scenes can be compared by what is
    // visible in them.
    std::set<std::string> pictures() const {
        std::set<std::string> names;
        for (const auto& shown : game.nodes()) {
            if (shown.opacity > 0) names.insert(shown.name);
        }
        return names;
    }

    Driver game{{.level = 3}};
};

TEST_F(Level3, IsPlayedToItsEndByTouch) {
    playLevel3(game);
    EXPECT_EQ(store().getInt("LastCompleteLevel"), 3);
    EXPECT_EQ(game.count("sound", "Capture 10.mp3"), 1) << "one end story";
    EXPECT_EQ(game.count("sound", "Play button sound.mp3"), 17) << "a tick for each item of the five check lists";
    EXPECT_EQ(game.count("sound", "Dropper.mp3"), 6);
    EXPECT_EQ(game.count("sound", "OH you found it.mp3"), 3);
    // Other sounds may be played too, and the order isn't checked; the lines listed just have to
    // be among them.
    EXPECT_THAT(game.names("sound"),
                testing::IsSupersetOf({"Make a magical liquid.mp3", "Deep the cotton balls into liquid.mp3",
                                       "Wonderful job.mp3", "Its normal.mp3", "Its perfect.mp3", "Apply it on arm.mp3",
                                       "Place the sample in the stand.mp3", "Its time for some medication.mp3",
                                       "Swallowing syrup.mp3"}));
}

// Skipping.

/// The parameter is the move in place of which the skip button is pressed.
class Level3Skip : public Level3, public testing::WithParamInterface<TreatmentMove> {};

// Leaves a step in place of each of its moves and compares everything visible with a clean start
// of the next step. One leftover picture or one missing picture fails it. The next step is then
// really played, to show that nothing invisible blocks it.
TEST_P(Level3Skip, LeavesNothingBehindAndTheNextStepPlayable) {
    // The pictures expected at the start of every step; what belongs to a single step is added
    // from the map below.
    const std::set<std::string> room{"P3_back-bg.png",   "P3_bg.png",        "P4_panel.png",   "dummy_panel.png",
                                     "setting_menu.png", "setting_skip.png", "chList_icon.png"};
    const std::map<int, std::set<std::string>> startOfStep{
        {2, {"P3_thermometer.png"}},
        {3, {"P3_belt-shadow.png"}},
        {4, {"P3_bandage-panel.png"}},
        {5, {"P3_bottel.png", "P3_cap.png", "P3_Spoon_shadow.png"}},
    };
    playUpTo(GetParam().name);
    skipStep();
    const int next = GetParam().step + 1;
    // A move of step 5 gives 6, which has no start to compare, so the test goes straight on to the
    // level screen.
    if (next <= 5) {
        std::set<std::string> expected = startOfStep.at(next);
        expected.insert(room.begin(), room.end());
        if (next == 3 || next == 4) {
            expected.insert({"CustomGirl_body.png", "CustomGirl_hand.png", "P3_pillow.png", "Phase3_Panel.png"});
        }
        game.wait(1);
        auto shown = pictures();
        // Her injuries may or may not be visible at the start of step 4, so they are left out of
        // the comparison.
        if (next == 4) shown.erase("CustomGirl_injuries.png");
        EXPECT_EQ(shown, expected);
        playTreatmentStep(game, next);
    }
    // Starts after the step that was just played: for a move of step 2, step 3 is played and steps
    // 4 and 5 are skipped.
    for (int step = next + 1; step <= 5; ++step) skipStep();
    game.waitForScene("LevelScreen");
    EXPECT_EQ(store().getInt("LastCompleteLevel"), 0);
}

// The move's name becomes part of the test's name, so names have to be unique and made of letters,
// digits or underscores. Both calls must refer to the same stored list, as their iterators form
// one range.
INSTANTIATE_TEST_SUITE_P(Before, Level3Skip, testing::ValuesIn(treatmentMoves().begin(), treatmentMoves().end()),
                         [](const auto& test) { return test.param.name; });

TEST_F(Level3, TheRubbingHandEndsWithItsStep) {
    playUpTo("RubArm");
    skipStep();
    // Eighteen rubs here are enough to bring the alcohol when the step is running, so 40 would
    // surely show a hand that is still at work.
    rub({412, 615}, {412, 615}, 40);
    game.wait(1.5);
    EXPECT_FALSE(game.sees("P3_alcohol.png"));
}

TEST_F(Level3, ASkipQuestionDoesNotOutliveItsStep) {
    playUpTo("FillTube");
    // Makes the last move of the step. The question is then opened in the gap before the reward
    // appears, and the reward must take it away.
    game.drag(game.placeOf("P3_Glass_shadow.png"), {520, 260}, 0.3);
    game.wait(2.2);
    game.tapWhenReady("setting_skip.png");
    ASSERT_TRUE(game.sees("YES"));
    acceptReward(game);
    EXPECT_FALSE(game.sees("YES"));
}

// The steps.

TEST_F(Level3, TheSprayPopupCanBeLeftAndOpenedAgain) {
    skipTo(1);
    // Leaves by key, by button and by key again, so that the popup is opened once after each way
    // of closing it.
    for (const bool byKey : {true, false, true}) {
        game.tapWhenReady("P3_Tool_1.png");
        game.wait(1);
        ASSERT_TRUE(game.sees("P3_FormulaPanel.png"));
        byKey ? game.back() : game.tapWhenReady("setting_close.png");
        game.wait(1);
        EXPECT_FALSE(game.sees("P3_FormulaPanel.png"));
        EXPECT_FALSE(game.sees(Arrow));
    }
}

TEST_F(Level3, DryCottonCleansNothingAndIsLostWhenLetGo) {
    playUpTo("SoakCotton");
    rub(game.placeOf("P3_twizzers.png"), {520, 310}, 1);
    ASSERT_TRUE(game.sees("P3_twizzers-use-1.png"));
    // Passes the dry cotton over the first wound, which must keep its full alpha.
    game.slide({559, 544}, {560, 544}, 0.5);
    EXPECT_EQ(game.skeleton()->slotAlpha("injuries_3"), 1);
    game.up();
    game.wait(0.6);
    game.down(game.placeOf("P3_twizzers.png"));
    // The tweezers come back empty: the cotton was not kept for a second try.
    EXPECT_TRUE(game.sees("P3_twizzers1.png"));
}

TEST_F(Level3, AWoundTakesEighteenRubs) {
    playUpTo("CleanFirstWound");
    rub(game.placeOf("P3_twizzers-use-2_S.png"), {559, 544}, 17);
    EXPECT_GT(game.skeleton()->slotAlpha("injuries_3"), 0);
    // 238 is 17 below 255, one for each rub so far. The next move is the eighteenth and removes
    // the wound and its marker together.
    EXPECT_EQ(game.find("Ellipse-1-copy.png").value().opacity, 238);
    EXPECT_EQ(game.count("sound", "cotton bud rub.mp3"), 1);
    game.move({559, 545});
    EXPECT_EQ(game.skeleton()->slotAlpha("injuries_3"), 0);
    EXPECT_FALSE(game.sees("Ellipse-1-copy.png"));
}

TEST_F(Level3, TheFeverTakesNinetyOneRubsAndTheIcePackIsThenDone) {
    playUpTo("CoolFever");
    const Vec2 shelf = game.placeOf("P3_ice-pack.png");
    rub(shelf, {350, 600}, 90);
    EXPECT_GT(game.skeleton()->slotAlpha("Mask"), 0);
    // The ninety-first rub. Up to here the fever must still show, however faintly.
    game.move({350, 601});
    EXPECT_EQ(game.skeleton()->slotAlpha("Mask"), 0);
    game.up();
    game.wait(0.55);
    game.down(game.placeOf("P3_ice-pack.png"));
    EXPECT_FALSE(game.sees("P3_ice-pack_use.png"));
}

TEST_F(Level3, TheAlcoholCaughtOnItsWayInStillOpensOnTheShelf) {
    playUpTo("RubArm");
    rub({412, 615}, {412, 615}, 18);
    game.up();
    game.wait(0.75);
    // Catches the bottle while it is still flying in. It must nevertheless end exactly at its
    // place, with the cap and sponge beside it.
    game.tap(game.placeOf("P3_alcohol.png"));
    game.wait(1.1);
    EXPECT_EQ(game.placeOf("P3_alcohol.png"), Vec2(231, 296));
    EXPECT_TRUE(game.sees("P3_Alcohol_cap.png"));
    EXPECT_TRUE(game.sees("P3_Sponge.png"));
}

TEST_F(Level3, AToolTakenAsTheLastFlightEndsKeepsItsPictureAndItsTip) {
    playUpTo("DipSwab");
    game.drag(game.placeOf("P3_Sponge.png"), {700, 800}, 0.2);
    // Returns as soon as the sponge is back on the shelf, so that it is taken again just as its
    // flight ends. The second of waiting gives anything left of that flight time to spoil the
    // picture in hand.
    game.waitFor("P3_Sponge.png");
    game.down(game.placeOf("P3_Sponge.png"));
    game.wait(1);
    game.move({700, 500});
    // The sponge's right edge is its tip and has to be exactly at the finger's x.
    EXPECT_EQ(game.find("P3_Sponge1.png").value().box.right(), 700);
    game.move({510, 375});
    game.wait(0.5);
    EXPECT_TRUE(game.heard("Apply it on arm.mp3"));
}

TEST_F(Level3, ATestTubeCaughtOnItsWayBackStillReachesTheHose) {
    playUpTo("FillTube");
    game.drag(game.placeOf("P3_Glass_shadow.png"), {100, 500}, 0.2);
    game.wait(0.2);
    game.down(game.placeOf("P3_Glass_shadow.png"));
    // Holds the caught tube still for longer than it needs, so that an unfinished flight home
    // would pull it away before it gets to the hose.
    game.wait(1);
    game.move({520, 260});
    game.waitFor("OK", 4);
}

TEST_F(Level3, AToolThatIsUsedUpCannotBeTakenFromItsEmptyPlace) {
    playUpTo("FillTube");
    game.tap({235, 239});
    EXPECT_EQ(game.count("sound", "Inject the needle carefuly.mp3"), 1);
}

TEST_F(Level3, TheChooserAnswersOnlyWhileItIsOpen) {
    constexpr Vec2 ThirdDesign{377, 290};
    skipTo(1);
    game.tap(ThirdDesign);
    // The story has been heard already, so the three steps are skipped one by one instead of
    // through skipTo.
    for (int step = 1; step < 4; ++step) skipStep();
    game.tap(ThirdDesign);  // also on the tin, so it opens the chooser
    game.wait(1.1);
    EXPECT_FALSE(game.heard("Wonderful.mp3"));
    game.tap(ThirdDesign);
    game.wait(1.1);
    // A second choice, 260 to the left, comes too late: the praise stays at one and the third
    // design stays on.
    game.tap(ThirdDesign - Vec2{260, 0});
    EXPECT_EQ(game.count("sound", "Wonderful.mp3"), 1);
    EXPECT_TRUE(game.sees("P3_Bandage_Use_03.png"));
}

// The microscope round.

class Level3Microscope : public Level3 {
protected:
    void SetUp() override {
        playUpTo("ExamineSlide");
        game.drag(game.placeOf("P3_mirror.png"), {368, 380}, 0.3);
        game.wait(2);
    }

    void holdPad(int button, double seconds) {
        game.down(game.placeOf(format("P3_MG_button_%d.png", button)) + Vec2{9, 7});
        game.wait(seconds);
        game.up();
        game.wait(0.3);
    }
};

// Each button changes one coordinate and keeps the other, so the order of the list matters: 1
// lowers y to 170, 3 raises x to 683, 2 raises y to 1069 and 4 lowers x to 85. Eight seconds are
// enough to reach each edge.
TEST_F(Level3Microscope, EachButtonTakesTheSpotToItsOwnEdgeWithTheViewStillCovered) {
    const std::vector<std::pair<int, Vec2>> ends{{1, {384, 170}}, {3, {683, 170}}, {2, {683, 1069}}, {4, {85, 1069}}};
    for (const auto& [button, end] : ends) {
        holdPad(button, 8);
        EXPECT_NEAR(game.placeOf(Spot).x, end.x, 0.1) << button;
        EXPECT_NEAR(game.placeOf(Spot).y, end.y, 0.1) << button;
        for (const char* layer : {Spot, "P3_MG_BG.png"}) {
            const Rect box = game.find(layer).value().box;
            // A box that holds both the lower left and the upper right corner covers the whole
            // board.
            EXPECT_TRUE(box.contains({Board.x, Board.y}) && box.contains({Board.right(), Board.top()})) << layer;
        }
    }
}

TEST_F(Level3Microscope, AGermIsFoundOnceFromNearbyAndTheButtonWaitsForAllThree) {
    constexpr Vec2 Germ{590.16, 525.98};
    // The germ is found somewhere between 52 and 48 units away. Going on to its centre must not
    // find it again.
    steerSpot(game, Germ - Vec2{52, 0});
    EXPECT_FALSE(game.heard("OH you found it.mp3"));
    steerSpot(game, Germ - Vec2{48, 0});
    EXPECT_TRUE(game.heard("OH you found it.mp3"));
    steerSpot(game, Germ);
    EXPECT_EQ(game.count("sound", "OH you found it.mp3"), 1);
    EXPECT_LT(game.placeOf("P3_MG_object.png").x, 300);  // the leftmost slot

    // The level's home button lies beneath.
    game.tap({60, 1094});
    // With one germ of three found, the round must still be open and the scene unchanged.
    game.wait(2);
    EXPECT_TRUE(game.sees(Spot));
    EXPECT_EQ(game.scene(), "Phase3");
}

}  // namespace
}  // namespace seaglow
