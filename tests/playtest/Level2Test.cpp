/*
 * Plays level 2 through a Driver and checks what the player would see and hear, from the mud on
 * her face to the mask and its clock. Her face is read from the skeleton's slots, while tools,
 * hints and panels are read from the scene's nodes, and sounds and scene changes come from the
 * driver's event log. The fixture hears the story first, so its tests begin with the towel on the
 * shelf. From there the shared walkthrough steps have to be played in the level's order, or a
 * round is skipped, because a tool reaches the shelf after the one before it is done.
 */
#include <gmock/gmock.h>

#include <algorithm>
#include <functional>
#include <set>

#include "Level2.h"
#include "Walkthroughs.h"
#include "demoClass.h"
#include "storage/Store.h"

namespace seaglow {
namespace {

using testing::Contains;
using testing::Each;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;
using testing::StartsWith;
using Names = std::vector<std::string>;

constexpr const char* Arrow = "Common_ArrowIndication.png";

/// Her slots of that kind whose alpha is over `least`.
Names slotsShown(const Driver& game, const std::string& prefix, float least) {
    // Names come out in the order of the skeleton's slots. The comparison is strict, so a slot
    // exactly at `least` is left out.
    Names names;
    for (const auto& slot : game.skeleton()->data().slots) {
        if (slot.name.starts_with(prefix) && game.skeleton()->slotAlpha(slot.name) > least) names.push_back(slot.name);
    }
    return names;
}

/// Mud, seaweed, marks, blotches and pimples on her face.
size_t blemishes(const Driver& game) {
    size_t count = 0;
    // A slot counts as long as its alpha is over 0.01, whatever picture it carries. A pimple that
    // has merely changed its picture is therefore still a blemish.
    for (const char* kind : {"black_drut_", "Snow_", "dark_", "pimple_"}) count += slotsShown(game, kind, 0.01F).size();
    return count;
}

// Each test gets its own fixture object and so its own game. The check in TearDown makes every
// test here fail if the log holds a "missing" entry, whatever else the test looks at.
class Level2 : public testing::Test {
protected:
    void SetUp() override { hearStory(game); }
    void TearDown() override { EXPECT_THAT(game.names("missing"), IsEmpty()); }

    // A name is repeated for every visible node that carries it, so the size of the result counts
    // pictures: two rubbing hands give "Tool_Hand.png" twice. Nodes faded to 0 are left out.
    Names shown(const std::string& prefix) const {
        Names names;
        for (const auto& node : game.nodes()) {
            if (node.name.starts_with(prefix) && node.opacity > 0) names.push_back(node.name);
        }
        return names;
    }
    // This member hides the free function of the same name, so the call has to be qualified;
    // without `seaglow::` the lookup would stop at the member and not compile. The same goes for
    // blemishes().
    Names slotsShown(const std::string& prefix) const { return seaglow::slotsShown(game, prefix, 0.01F); }
    size_t blemishes() const { return seaglow::blemishes(game); }
    // Takes one sample a second for 20 s from track 1, the track the other tests read her mood
    // from. An animation that starts and ends between two samples goes unnoticed.
    Names idleAnimations() {
        Names played;
        for (int second = 0; second < 20; ++second) {
            game.wait(1);
            played.push_back(game.skeleton()->currentAnimation(1));
        }
        return played;
    }
    // Opens the check list, gives it 3 s before counting the visible ticks, and closes it with the
    // back key so that the caller can play on.
    size_t checkListTicks() {
        game.tapWhenReady("chList_icon.png");
        game.wait(3);
        const size_t ticks = shown("chList_Right.png").size();
        game.back();
        return ticks;
    }
    void reachOintment() {
        wipeFace(game);
        pluckSeaweed(game);
        burnMarks(game);
        pushPimples(game);
    }
    // Call this once the last round is over: it goes through the end story to the level screen. A
    // level with a skipped round must leave the stored progress at 0 and report no view, whereas
    // the full playthrough stores 2 and reports it.
    void expectEndWithoutProgress() {
        hearStory(game);
        game.waitForScene("LevelScreen");
        EXPECT_EQ(store().getInt("LastCompleteLevel"), 0);
        EXPECT_THAT(viewData, IsEmpty());
    }

    Driver game{{.level = 2}};
};

// Uses a Driver of its own instead of the fixture, whose SetUp would already have heard the story
// before the frame watcher was attached.
TEST(Level2Playthrough, CleansHerFaceLightsItMasksItStoresTheLevelAndReportsIt) {
    Driver game({.level = 2});
    // What the player sees on the way, frame by frame.
    std::vector<size_t> blemishesLeft;
    Names animations;
    size_t mostLit = 0;
    std::set<std::string> masksWorn;
    bool clockOverMask = false;
    // The hook writes to the locals above by reference, so it is taken off again right after the
    // playthrough, before the results are read.
    game.afterFrame = [&] {
        // Some frames have no skeleton to look at, and everything below reads from it.
        if (!game.skeleton()) return;
        const size_t left = blemishes(game);
        // Only changes are recorded: frames with 15, 15, 12 blemishes become 15, 12. The
        // animations below are thinned out in the same way.
        if (blemishesLeft.empty() || blemishesLeft.back() != left) blemishesLeft.push_back(left);
        const std::string animation = game.skeleton()->currentAnimation(1);
        if (animations.empty() || animations.back() != animation) animations.push_back(animation);
        Names lit;
        for (const char* glow : {"02", "03", "up", "04"}) {
            if (game.skeleton()->slotAlpha(glow) >= 0.9F) lit.push_back(glow);
        }
        // Counts the glows that are bright in the same frame. Reaching 4 means that all of them
        // were lit together, not one after the other.
        mostLit = std::max(mostLit, lit.size());
        // The high threshold ignores a mask that is still fading, so what is collected are masks
        // that were fully worn.
        const Names masks = slotsShown(game, "Mask_", 0.99F);
        masksWorn.insert(masks.begin(), masks.end());
        // One frame with both the worn mask and the clock is enough, and later frames can't undo
        // it.
        clockOverMask = clockOverMask || (!masks.empty() && game.sees("P2_ClockBack.png"));
    };
    playLevel2(game);
    game.afterFrame = nullptr;

    EXPECT_EQ(blemishesLeft.front(), 15);
    EXPECT_EQ(blemishesLeft.back(), 0);
    // Sorted from high to low means that no blemish ever came back; 15, 12, 13 would fail.
    EXPECT_TRUE(std::ranges::is_sorted(blemishesLeft, std::greater{})) << testing::PrintToString(blemishesLeft);
    // Her idling shows her mood: sad until the towel makes her laugh, and never again afterwards.
    const auto laugh = std::ranges::find(animations, "P_2_Laugh");
    // Stops the test here if she never laughed. Otherwise the second range below would be empty,
    // and Each passes on an empty list.
    ASSERT_NE(laugh, animations.end());
    const auto idles = [](auto from, auto to) {
        Names names;
        std::copy_if(from, to, std::back_inserter(names),
                     [](const std::string& name) { return name.starts_with("P_2_Idle"); });
        return names;
    };
    EXPECT_THAT(idles(animations.begin(), laugh), Each(StartsWith("P_2_Idle_Sad")));
    EXPECT_THAT(idles(laugh, animations.end()), Each(Not(HasSubstr("Sad"))));
    EXPECT_EQ(mostLit, 4);
    EXPECT_THAT(masksWorn, ElementsAre("Mask_6"));  // from the second page
    EXPECT_TRUE(clockOverMask);

    EXPECT_EQ(store().getInt("LastCompleteLevel"), 2);
    EXPECT_THAT(viewData, ElementsAre(2));
    for (const char* voice :
         {"Lets wipe her face.mp3", "Use a twizzer.mp3", "Oh i hate pimples.mp3", "Remove the marks.mp3",
          "Its time to apply the oinment.mp3", "It will help my skin to look better.mp3", "Choose a cool mask.mp3"})
        EXPECT_EQ(game.count("sound", voice), 1) << voice;
    EXPECT_THAT(game.names("missing"), IsEmpty());
}

TEST_F(Level2, EachToolLeavesHerCleanerTicksTheListAndBringsTheNext) {
    struct Step {
        void (*play)(Driver&);
        size_t blemishesLeft;
    };
    // The towel takes 3 of the 15, the seaweed 2 and the marks 2. Pushing the pimples leaves the
    // count at 8, because it changes their picture and not their alpha; the ointment clears those
    // 8 at the end.
    const std::vector<Step> steps{{wipeFace, 12}, {pluckSeaweed, 10}, {burnMarks, 8}, {pushPimples, 8}};
    EXPECT_EQ(blemishes(), 15);
    // Remembered before any tool is used, to be compared after the pimples were pushed, the one
    // step that the blemish count can't show.
    const auto pimple = game.skeleton()->attachment("pimple_1");
    int toolsDone = 0;
    for (const auto& step : steps) {
        step.play(game);
        ++toolsDone;
        EXPECT_EQ(blemishes(), step.blemishesLeft);
        EXPECT_EQ(checkListTicks(), toolsDone);
        // With one tool done the shelf must hold tool 2 and nothing else, so the old tool has left
        // and no later one has come early.
        EXPECT_THAT(shown("P2_PaneTool_"), ElementsAre(format("P2_PaneTool_%d.png", toolsDone + 1)));
        EXPECT_THAT(shown("ToolUse_"), IsEmpty());
    }
    EXPECT_NE(game.skeleton()->attachment("pimple_1"), pimple);
    treatSpots(game);
    EXPECT_EQ(blemishes(), 0);
    EXPECT_TRUE(game.sees("OK"));
}

TEST_F(Level2, SheIsSadUntilTheMudIsGone) {
    EXPECT_THAT(idleAnimations(), Each(StartsWith("P_2_Idle_Sad")));
    wipeFace(game);
    EXPECT_TRUE(game.heard("P_2_Video_P_2_Laugh.mp3"));
    EXPECT_THAT(idleAnimations(), Each(Not(HasSubstr("Sad"))));
}

TEST_F(Level2, AToolThatFindsNothingGoesBackAndOnlyWhatIsLeftIsHinted) {
    wipeFace(game);
    pluckSeaweed(game);
    // Burns one of the marks, so that the laser can then be held over a place where nothing is
    // left to burn.
    useFaceTool(game, FaceLaser, {438, 518});
    game.down(FaceToolSlot);
    // A tool works at the finger's place plus its reach, so the reach is subtracted to bring the
    // working point onto the target.
    game.move(Vec2{438, 518} - FaceLaser.reach);
    ASSERT_EQ(shown(Arrow).size(), 1);
    // The single arrow has to point at the mark that is left, above 650, and not at the burnt one
    // at 518.
    EXPECT_GT(game.placeOf(Arrow).y, 650);
    EXPECT_FALSE(game.sees("setting_menu.png"));

    game.up();
    game.wait(0.6);
    // The one shot comes from the mark that was burnt; holding the laser over the bare place must
    // add no second one.
    EXPECT_EQ(game.count("sound", "Laser Gun.mp3"), 1);
    EXPECT_THAT(shown("ToolUse_"), IsEmpty());
    EXPECT_THAT(shown(Arrow), IsEmpty());
    EXPECT_TRUE(game.sees("P2_PaneTool_3.png"));
    EXPECT_TRUE(game.sees("setting_menu.png"));
}

TEST_F(Level2, GrabbingAtSlidingToolsStrandsNeitherOnTheShelf) {
    game.down(FaceToolSlot);
    for (const char* mud : {"black_drut_1", "bone6", "black_drut_3"}) {
        // Two moves over each of the three places finish the towel's work while it is still in
        // hand, so letting go sends it off the shelf.
        for (int wipe = 0; wipe < 2; ++wipe) game.move(game.bonePlace(mud) - FaceTowel.reach);
    }
    game.up();
    game.tap(game.placeOf("P2_PaneTool_1.png"));
    EXPECT_FALSE(game.sees("ToolUse_1.png"));

    // A short wait, so that the second tool is caught while still sliding in. It must be taken all
    // the same and later rest at its proper place, x 372, not where it was caught.
    game.wait(0.25);
    game.tap(game.placeOf("P2_PaneTool_2.png"));
    EXPECT_TRUE(game.sees("ToolUse_2.png"));
    game.wait(1);
    EXPECT_THAT(shown("P2_PaneTool_"), ElementsAre("P2_PaneTool_2.png"));
    EXPECT_NEAR(game.placeOf("P2_PaneTool_2.png").x, 372, 1);
}

TEST_F(Level2, NeitherASecondFingerNorALostLiftLeavesAToolBehind) {
    game.down(FaceToolSlot);
    // The last argument makes this a second finger. Its whole drag, lift included, must not take
    // the towel away from the first finger, which moves on below.
    game.drag({389, 300}, {100, 500}, 0.2, 1);
    game.move({600, 300});
    EXPECT_THAT(shown("ToolUse_"), ElementsAre("ToolUse_1.png"));

    game.tap(FaceToolSlot);  // the first finger again, whose lift never came
    game.wait(0.6);
    EXPECT_THAT(shown("ToolUse_"), IsEmpty());
    EXPECT_TRUE(game.sees("P2_PaneTool_1.png"));
}

TEST_F(Level2, OneMoveCanDabTwoSpotsAndTheRoundCanEndWithTheTubeInHand) {
    reachOintment();
    for (const int spot : {0, 1, 2, 3, 4, 7}) {
        useFaceTool(game, FaceOintment, OintmentSpots[spot]);
        rubSpot(game, OintmentSpots[spot]);
    }
    // A dab halfway between spots 5 and 6 reaches both, so two rubbing hands appear at once.
    useFaceTool(game, FaceOintment, (OintmentSpots[5] + OintmentSpots[6]) / 2.F);
    ASSERT_EQ(shown("Tool_Hand.png").size(), 2);
    // Rubs spot 5 off its centre, to leave the hand at spot 6 waiting. Spot 6 is then rubbed with
    // the tube already in hand, and the round has to end and take the tube away.
    rubSpot(game, OintmentSpots[5] - Vec2{10, 45});  // below the other hand

    game.down(FaceToolSlot);
    ASSERT_TRUE(game.sees("ToolUse_5.png"));
    game.slide(OintmentSpots[6], OintmentSpots[6] + Vec2{10, 0}, 0.6);
    game.up();
    acceptReward(game);
    EXPECT_THAT(shown("ToolUse_"), IsEmpty());
}

TEST_F(Level2, AFastLastRubIsPraisedOnce) {
    reachOintment();
    for (const Vec2 spot : OintmentSpots) {
        useFaceTool(game, FaceOintment, spot);
        // Clears the log between dab and rub on every pass, so that after the loop it holds just
        // what the last rub caused.
        game.clearEvents();
        rubSpot(game, spot);
    }
    int praise = 0;
    for (const char* line :
         {"Beautiful.mp3", "Felling fresh.mp3", "Hm clean.mp3", "Looks clean.mp3", "Nice work.mp3"}) {
        // Adds up all five lines, since the test doesn't care which one is spoken, only that a
        // single one is.
        praise += game.count("sound", line);
    }
    EXPECT_EQ(praise, 1);
}

TEST_F(Level2, ADabThatWaitsLocksTheShelfButNotTheNextRound) {
    reachOintment();
    // The last dab waits: rubbing it would finish the round.
    const Vec2 last = OintmentSpots.back();
    for (const Vec2 spot : OintmentSpots) {
        useFaceTool(game, FaceOintment, spot);
        if (spot != last) rubSpot(game, spot);
    }
    game.tap(FaceToolSlot);
    EXPECT_FALSE(game.sees("ToolUse_5.png"));

    skipRound(game);
    EXPECT_EQ(blemishes(), 0);
    EXPECT_THAT(shown("ToolUse_"), IsEmpty());
    // Its rubbing hand stays away for good, and rubbing where it was does nothing.
    game.clearEvents();
    for (int second = 0; second < 3; ++second) {
        EXPECT_FALSE(game.sees("Tool_Hand.png")) << "after " << second << " s";
        game.wait(1);
    }
    rubSpot(game, last);
    game.wait(1);
    EXPECT_FALSE(game.heard("Tube rub.mp3"));
    EXPECT_FALSE(game.sees("OK"));
    useFaceTool(game, FaceLight, LightTargets[1]);
    // The prefix "0" covers the glows "02", "03" and "04" but not "up". One target lit must show
    // its own glow alone.
    EXPECT_THAT(slotsShown("0"), ElementsAre("03"));

    skipRound(game);
    EXPECT_THAT(slotsShown("0"), IsEmpty());
    expectEndWithoutProgress();
}

TEST_F(Level2, TheBackKeyClosesTheCheckListWaitsOutTheTowelAndLeavesFromTheReward) {
    game.tapWhenReady("chList_icon.png");
    game.wait(1.5);
    game.back();
    game.wait(1);
    EXPECT_FALSE(game.sees("chList_Close.png"));
    EXPECT_EQ(game.scene(), "Phase2");

    game.down(FaceToolSlot);
    game.move(game.bonePlace("black_drut_1") - FaceTowel.reach);
    // The same key that closed the list must not leave the level while it is busy, so the scene is
    // still Phase2 after 1.5 s.
    game.back();  // while the towel's sound holds the level busy
    game.wait(1.5);
    EXPECT_EQ(game.scene(), "Phase2");
    game.up();

    game.wait(1);
    game.tapWhenReady("setting_skip.png");
    game.tapWhenReady("YES");
    game.waitFor("OK");
    // Pressed twice on purpose: the level must be left once, which the count of scene changes
    // below confirms.
    game.back();
    game.back();
    game.waitForScene("LevelScreen");
    EXPECT_EQ(game.count("scene", "LevelScreen"), 1);
    EXPECT_EQ(store().getInt("LastCompleteLevel"), 0);
}

TEST_F(Level2, BothRoundsCanBeSkippedAtTheirStart) {
    skipRound(game);
    EXPECT_THAT(shown("P2_PaneTool_"), ElementsAre("P2_PaneTool_6.png"));
    skipRound(game);
    EXPECT_THAT(slotsShown("skin_"), IsEmpty());
    expectEndWithoutProgress();
}

TEST_F(Level2, TheShelfIsLockedWhileTheGlowFades) {
    skipRound(game);
    for (const Vec2 target : LightTargets) useFaceTool(game, FaceLight, target);
    // Tapped straight after the last target, while the glow is still there. Two seconds later the
    // glow has gone and the list shows one tick, so the skipped round added none.
    game.tap(FaceToolSlot);
    EXPECT_FALSE(game.sees("ToolUse_6.png"));
    game.wait(2);
    EXPECT_THAT(slotsShown("0"), IsEmpty());
    EXPECT_EQ(checkListTicks(), 1);
}

TEST_F(Level2, TheMaskPanelTurnsItsPagesAndTheChosenMaskIsWornWhileTheClockRuns) {
    skipRound(game);
    lightFace(game);
    game.tap(FaceToolSlot);
    // Taken before the pages are turned, to check that a thumbnail of the other page doesn't lie
    // over the mask on the shelf.
    const Rect maskOnShelf = game.find("P2_PaneTool_7.png")->box;
    for (const char* arrow : {"MaskPanel_back.png", "MaskPanel_next.png", "MaskPanel_next.png"}) {
        game.tap(game.placeOf(arrow));
    }
    EXPECT_THAT(shown("MaskPanelThumb_"), ElementsAre("MaskPanelThumb_5.png", "MaskPanelThumb_6.png",
                                                      "MaskPanelThumb_7.png", "MaskPanelThumb_8.png"));
    EXPECT_FALSE(game.find("MaskPanelThumb_6.png")->box.overlaps(maskOnShelf));
    game.tap(game.placeOf("MaskPanel_back.png"));
    EXPECT_THAT(shown("MaskPanelThumb_"), Contains("MaskPanelThumb_1.png"));

    chooseMask(game, 7);
    // The two waits enclose the end of the clock: after 4.9 s mask and clock are still there, and
    // after 5.4 s both are gone and her skin is clear.
    game.wait(4.9);
    EXPECT_THAT(slotsShown("Mask"), ElementsAre("Mask_7"));
    EXPECT_TRUE(game.sees("P2_ClockBack.png"));
    game.wait(0.5);
    EXPECT_THAT(slotsShown("Mask"), IsEmpty());
    EXPECT_THAT(slotsShown("skin_"), IsEmpty());
    EXPECT_FALSE(game.sees("P2_ClockBack.png"));
    acceptReward(game);
    expectEndWithoutProgress();
}

TEST_F(Level2, TheClockHandsTurnAboutAPinThatTheyStartFrom) {
    const Vec2 pin{376, 500};  // the long hand's anchor, in the middle of the dial
    const auto at = [](const Image& shot, Vec2 place) {
        // Places count upwards and picture rows downwards, so y is taken from the top of the
        // board.
        return shot.at(static_cast<int>(place.x), static_cast<int>(Board.top() - place.y));
    };
    const auto alike = [](Colour a, Colour b) {
        // Each channel may differ by up to 6, so small differences in drawing don't matter: 120
        // and 126 are alike, 120 and 127 are not.
        return std::abs(a.r - b.r) <= 6 && std::abs(a.g - b.g) <= 6 && std::abs(a.b - b.b) <= 6;
    };
    skipRound(game);
    lightFace(game);
    chooseMask(game, 7);
    // The long hand goes round from twelve once in 5 s; the clock shows from 0.5 s.
    game.wait(0.95);
    const Image atThree = game.screenshot();
    // Half of the 5 s turn, so the hand now points the opposite way.
    game.wait(2.5);
    const Image atNine = game.screenshot();

    EXPECT_TRUE(alike(at(atThree, pin), at(atNine, pin))) << "the pin holds still";
    const Vec2 justPastThePin{22, 0};
    // Left of the pin at nine must look like right of the pin at three, since the hand covers
    // both. The next check compares the left side in both shots: a hand that began farther out
    // would leave plain dial in each, and they would look alike.
    EXPECT_TRUE(alike(at(atNine, pin - justPastThePin), at(atThree, pin + justPastThePin)));
    EXPECT_FALSE(alike(at(atNine, pin - justPastThePin), at(atThree, pin - justPastThePin)))
        << "the hand reaches the pin";
}

}  // namespace
}  // namespace seaglow
