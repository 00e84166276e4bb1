/*
 * Plays the first level through a Driver, both whole and in parts, and checks what is seen, heard
 * and stored. The fixture opens the level and hears its story; playUpTo() and passOver() then work
 * through the shared list level1Steps(), with next_ as the bookmark. A test goes to a named step
 * that way and departs from the script there with touches of its own. Steps can only be reached
 * forwards: a name that is behind next_ or not in the list runs at() off the end, which throws.
 */
#include <gmock/gmock.h>

#include <algorithm>

#include "Level1.h"
#include "Walkthroughs.h"
#include "storage/Store.h"

namespace seaglow {
namespace {

using testing::IsEmpty;

TEST(Level1Playthrough, LeadsFromTheLevelSelectionAndBackAndIsStored) {
    Driver game;
    reachLevelSelection(game);
    enterLevel(game, 1);
    playLevel1(game);

    EXPECT_EQ(store().getInt("LastCompleteLevel"), 1);
    EXPECT_THAT(game.names("missing"), IsEmpty());
    const std::vector<std::string> lines{"Prepare a magic spray for mermaid.mp3",
                                         "Very good.mp3",
                                         "Close the lid.mp3",
                                         "Spray it.mp3",
                                         "You're doing great.mp3",
                                         "Becareful.mp3",
                                         "You're doing good.mp3",
                                         "Remove it carefully.mp3",
                                         "Ouch.mp3",
                                         "You did a great job.mp3",
                                         "Apply the oinment.mp3",
                                         "Rub it well.mp3"};
    // Equality asks for each line exactly once and in this order; a line spoken twice would make
    // the heard list longer than twelve.
    EXPECT_EQ(game.heardAmong(lines), lines);
    EXPECT_EQ(game.count("sound", "Stitch sound.mp3"), 3 + 3 + 4);
}

class Level1 : public testing::Test {
protected:
    Level1() { hearStory(game); }

    /// Plays on from where the last call stopped.
    void playUpTo(std::string_view step) {
        while (level1Steps().at(next_).name != step) level1Steps().at(next_++).play(game);
    }
    // Leaves the named step itself unplayed but moves the bookmark behind it, so the test must do
    // that step's work by hand.
    void passOver(std::string_view step) {
        playUpTo(step);
        ++next_;
    }
    float percentOf(const std::string& body) const {
        const auto shown = game.find(body);
        // A body that is not shown counts as 0 percent. One that is shown must be a progress bar,
        // or the cast to a reference throws.
        return shown ? dynamic_cast<ProgressBar&>(*shown->node).percent() : 0;
    }
    /// What is on the screen besides the scenery, the buttons and the clean mermaid.
    std::vector<std::string> thingsShown() const {
        std::vector<std::string> things;
        for (const Driver::Shown& shown : game.nodes()) {
            const bool isThing = shown.name.starts_with("p1_") || shown.name.starts_with("P1_") ||
                                 shown.name.starts_with("P2_") || shown.name.starts_with("Common_") ||
                                 shown.name == "dummyBody.png";
            // nodes() also lists fully transparent sprites, hence the check of the opacity. The
            // prefixes are compared with their case, so p1_ and P1_ are both needed above.
            if (isThing && shown.name != "P1_bg.png" && shown.opacity > 0) things.push_back(shown.name);
        }
        return things;
    }
    // Walks the tree itself, because Shown does not tell whether a particle system is emitting.
    bool sparkles() const {
        return std::ranges::any_of(inDrawingOrder(*director().runningScene()), [](const PlacedNode& placed) {
            const auto* system = dynamic_cast<ParticleSystem*>(placed.node);
            return system && system->file() == "magictail.plist" && system->isEmitting();
        });
    }

    Driver game{{.level = 1}};

private:
    std::size_t next_ = 0;
};

TEST_F(Level1, EveryToolThatIsLetGoComesHomeAndWorksAfterwards) {
    game.wait(1);
    for (const Level1Step& step : level1Steps()) {
        SCOPED_TRACE(step.name);
        if (step.tool) {
            const Vec2 home = game.placeOf(step.tool);
            for (const Vec2 astray : {Vec2{760, -120}, Vec2{740, 400}}) {
                // The finger is put down and slid without being lifted, so that the home button
                // can be checked while the tool is still held. Only then does up() let the tool
                // go.
                game.down(home);
                game.slide(home, astray, 0.2);
                EXPECT_FALSE(game.sees("setting_menu.png"));
                game.up();
                game.wait(0.6);
                EXPECT_LT(distance(game.placeOf(step.tool), home), 1);
                EXPECT_TRUE(game.sees("setting_menu.png"));
                EXPECT_FALSE(game.sees("Common_ArrowIndication.png"));
            }
        }
        step.play(game);
    }
    EXPECT_EQ(store().getInt("LastCompleteLevel"), 1);
}

TEST_F(Level1, TheCapWaitsForTheMixtureAndAnAbandonedMixtureCanBeBegunAgain) {
    game.wait(3);
    // The first round leaves by the close button, the second by the back key. Neither moves next_,
    // so playUpTo() below starts from the first step and mixes all over again.
    for (const bool byBackKey : {false, true}) {
        game.tap(game.placeOf("P1_Spray.png"));
        dropBottleInBowl(game, 6);
        byBackKey ? game.back() : game.tap(game.placeOf("setting_close.png"));
        game.wait(0.6);
        game.drag(game.placeOf("P1_SprayCap.png"), {300, 340}, 0.3);
        EXPECT_FALSE(game.sees("P1_Sprayuse.png"));
    }
    playUpTo("lift spray");
    EXPECT_TRUE(game.sees("P1_Sprayuse.png"));
}

TEST_F(Level1, ASweepOnlyGoesDownAndGoesOnFromAboveItsLowestPoint) {
    playUpTo("sweep spray");
    struct Stroke {
        float from;
        float to;
        float foam;
    };
    // The strokes build on each other. The third reaches 620 and gives 45. The fourth goes up and
    // adds nothing; the fifth goes down but starts at 580, already below 620, and adds nothing
    // either. The sixth starts above at 660 and passes 620, so it goes on to 65. The other body
    // always shows the rest of the 100.
    for (const auto [from, to, foam] :
         {Stroke{850, 760, 0}, {800, 745, 5}, {800, 620, 45}, {660, 900, 45}, {580, 420, 45}, {660, 420, 65}}) {
        game.drag({530, from}, {530, to}, 0.2);
        EXPECT_EQ(percentOf("Girl_body_2.png"), foam) << from << " to " << to;
        EXPECT_EQ(percentOf("Girl_body_1.png"), 100 - foam);
    }
}

TEST_F(Level1, AFlickOfTheSprayWashesTheTipsOfTheFinToo) {
    playUpTo("sweep spray");
    // With 0 seconds the slide is a single move, so the spray leaps from 850 to 200 within one
    // frame.
    game.drag({530, 850}, {530, 200}, 0);
    EXPECT_EQ(percentOf("Girl_body_2.png"), 100);
    EXPECT_FALSE(game.sees("dummyBody.png"));
}

TEST_F(Level1, AToolThatIsCaughtOnItsWayInStillGetsItsPlace) {
    passOver("sweep wand");
    game.drag({385, 811}, {385, 280}, 0);
    game.waitFor("p1_towel_box.png");
    // The board is 768 wide, so x 767 touches its right edge, where the box can be caught as soon
    // as any of it shows.
    game.tap({767, game.placeOf("p1_towel_box.png").y});
    game.wait(1.5);
    EXPECT_LT(distance(game.placeOf("p1_towel_box.png"), Vec2{381, 312}), 1);
}

TEST_F(Level1, TheNeedleCannotBeCaughtOnceItsLastStitchIsBegun) {
    passOver("third stitch");
    game.drag(game.placeOf("P1_Neddelpanel.png"), {550, 822}, 0);
    game.clearEvents();
    // Each tap takes two frames, one down and one up, so this keeps tapping for three seconds. It
    // aims just inside the panel's right edge for as long as the panel is seen.
    for (int frame = 0; frame < 90; ++frame) {
        const auto panel = game.find("P1_Neddelpanel.png");
        game.tap(panel ? Vec2{panel->box.right() - 5, 247} : Vec2{393, 247});
    }
    game.wait(1);
    EXPECT_FALSE(game.sees("P1_Neddelpanel.png"));
    EXPECT_EQ(game.count("sound", "Tool exit.mp3"), 0);
}

TEST_F(Level1, ATubeThatWasLetGoStillSqueezesAtTheWoundAndTapsAloneRubItIn) {
    passOver("tube");
    game.tap({478, 950});  // where the ointment waits, with no size
    game.drag(game.placeOf("P1_TubePenal_Shadow.png"), {600, 300}, 0.2);
    game.wait(0.5);
    game.drag(game.placeOf("P1_TubePenal_Shadow.png"), {500, 660}, 0.2);
    EXPECT_LT(distance(game.placeOf("P1_TubeUse.png"), Vec2{516, 825}), 1);

    game.wait(1);
    // The hand is looked for before each tap, so sixteen taps must not be enough; after the
    // seventeenth the popup has three seconds to come.
    for (int taps = 0; taps < 17; ++taps) {
        EXPECT_TRUE(game.sees("P1_Tube_Rubhand.png")) << taps;
        game.tap({445, 920});
    }
    game.waitFor("OK", 3);
    EXPECT_FALSE(game.heard("Rub it well.mp3"));
}

TEST_F(Level1, TheHomeButtonComesBackAfterTheLastRubAndStaysToTheEnd) {
    // Stops short of the reward, which is then accepted by hand so that the home button can be
    // checked before and after.
    playUpTo("second reward");
    game.waitFor("OK");
    EXPECT_TRUE(game.sees("setting_menu.png"));
    acceptReward(game);
    hearStory(game);
    EXPECT_TRUE(game.sees("setting_menu.png"));
}

class Level1Skipping : public Level1, public testing::WithParamInterface<const char*> {};

TEST_P(Level1Skipping, LeavesNothingBehindReachesTheEndAndStoresNothing) {
    playUpTo(GetParam());
    // Whether this line has been heard tells which page the round is on. On the first, skipping
    // leads to the second page, which is then played to its end; otherwise the skip leads straight
    // to the closing story.
    if (!game.heard("You're doing great.mp3")) {
        skipRound(game);
        EXPECT_THAT(thingsShown(),
                    testing::UnorderedElementsAre("p1_pinkdust1.png", "p1_pinkdust2.png", "p1_pinkdust3.png",
                                                  "p1_pinkdust5.png", "P1_twizzers_panel.png"));
        EXPECT_FALSE(sparkles());
        // Bodies that are gone count as 0, so this holds whether they are empty or no longer
        // shown.
        EXPECT_EQ(percentOf("Girl_body_1.png") + percentOf("Girl_body_2.png"), 0);
        EXPECT_EQ(percentOf("Girl_body_3.png") + percentOf("Girl_body_3_1.png"), 100);
        game.wait(0.5);
        const auto& steps = level1Steps();
        const auto pageTwo = std::ranges::find(steps, std::string_view("first speck"), &Level1Step::name);
        // Played straight from the list, since next_ still points at a step of the skipped page.
        std::for_each(pageTwo, steps.end(), [this](const Level1Step& step) { step.play(game); });
    } else {
        skipRound(game);
    }
    hearStory(game);
    EXPECT_THAT(thingsShown(), IsEmpty());
    game.waitForScene("LevelScreen");
    // Holds even where the second page was played in full: one skipped round is enough to keep the
    // level from being stored.
    EXPECT_EQ(store().getInt("LastCompleteLevel"), 0);
    EXPECT_THAT(game.names("missing"), IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Before, Level1Skipping,
                         testing::Values("mix", "sweep spray", "sweep wand", "towel", "first speck", "scissors",
                                         "second stitch", "ointment"));

}  // namespace
}  // namespace seaglow
