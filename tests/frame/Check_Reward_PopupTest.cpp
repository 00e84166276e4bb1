/*
 * Opens a level's popups on a bare test level, moves the clock forward, taps buttons by picture
 * name, and checks what is then visible, heard, stored and called back. enter() builds a new scene
 * and empties the recorded events and calls, so it has to come before the popup is opened. The
 * level appends to the fixture's calls while the driver records sounds and nodes, and the tests
 * compare both records at chosen moments.
 */
#include <gmock/gmock.h>

#include "Language.h"
#include "LevelLayer.h"
#include "Shortcuts.h"
#include "demoClass.h"
#include "storage/Store.h"

namespace seaglow {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using enum Check_Reward_Popup::popupType;

constexpr const char* Tick = "Play button sound.mp3";
constexpr const char* Fanfare = "Level complete particle.mp3";

/// A level that only notes what reaches it.
class EmptyLevel : public LevelLayer {
public:
    EmptyLevel(int number, std::vector<std::string>& calls) : LevelLayer(number), calls_(calls) {
        background = addChild(std::make_unique<Sprite>());
        EnableKeyBack();
    }

    void ViewStart() override { calls_.emplace_back("ViewStart"); }
    void ViewSkip() override { calls_.emplace_back("ViewSkip"); }
    void ViewEnd() override { calls_.emplace_back("ViewEnd"); }
    // With items 2 and 6 set, a reward that simply ticked its first two slots would give a
    // different result.
    bool isCheckListFlagSet(int item) const override { return item == 2 || item == 6; }

    using LevelLayer::addPopup, LevelLayer::askToSkip, LevelLayer::itemsDone, LevelLayer::openEndStory,
        LevelLayer::openStartStory, LevelLayer::showCheckList, LevelLayer::showReward;

private:
    bool onTouchBegan() override {
        calls_.emplace_back("touch");
        return true;
    }

    std::vector<std::string>& calls_;
};

class FramePopup : public testing::Test {
protected:
    // Lets 0.1 seconds pass before emptying both records, so that whatever the opening itself
    // causes is not counted. The scene owns the level: use the reference only until the next
    // enter().
    EmptyLevel& enter(int level) {
        auto scene = std::make_unique<Scene>();
        auto* layer = scene->addChild(std::make_unique<EmptyLevel>(level, calls));
        WhichLevel = level;
        noOfSkipComplete = 0;
        director().replaceScene(std::move(scene));
        game.wait(0.1);
        game.clearEvents();
        calls.clear();
        return *layer;
    }

    /// For a popup that has just opened: the button must ignore a tap for two seconds, and then answer one of two.
    void press(const std::string& button) {
        const int clicks = game.count("sound", "Other button.mp3");
        // The first tap comes at 1.8 seconds and must stay silent; the next two come together at
        // 2.0 and may add exactly one click. A press() thus takes about 2.2 seconds, on which
        // later timings build.
        game.wait(1.8);
        const Vec2 place = game.placeOf(button);
        game.tap(place);
        game.wait(0.2);
        EXPECT_EQ(game.count("sound", "Other button.mp3"), clicks) << button << " answers too early";
        game.tap(place);
        game.tap(place);
        game.wait(0.2);
        EXPECT_EQ(game.count("sound", "Other button.mp3"), clicks + 1) << button;
    }

    /// Whether each slot shows its tick.
    std::vector<bool> ticks() const {
        std::vector<bool> ticked;
        // A hidden tick is listed too, as false, so the size of the result is the number of slots.
        for (const Driver::Shown& shown : game.nodes()) {
            if (shown.name.ends_with("_Right.png")) ticked.push_back(shown.opacity > 0);
        }
        return ticked;
    }

    bool isOpen() const { return game.sees("PopUp_Bg.png"); }
    // Reads the file through a new Store, so the value must have reached the disk.
    int storedProgress() const { return Store(game.saveFolder() / "store.json").getInt("LastCompleteLevel"); }

    // Declared before game and so destroyed after it, because the levels hold a reference to this
    // list.
    std::vector<std::string> calls;
    Driver game;
};

TEST_F(FramePopup, TheCheckListTicksWhatIsDoneAndShieldsTheLevel) {
    EmptyLevel& level = enter(3);
    level.itemsDone = 2;
    level.showCheckList(200, 3);
    // One tick shows by 1.3 seconds and the second by 2.3; slots beyond itemsDone stay unticked.
    game.wait(1.3);
    EXPECT_THAT(ticks(), ElementsAre(true, false, false, false, false));
    game.wait(1);
    EXPECT_THAT(ticks(), ElementsAre(true, true, false, false, false));
    EXPECT_EQ(game.count("sound", Tick), 2);
    EXPECT_TRUE(game.sees("P3_R3_Tool_5.png"));
    game.tap({20, 20});
    game.back();
    EXPECT_TRUE(game.heard("pop up Window close.mp3"));

    level.showCheckList(200, 3);
    press("chList_Close.png");
    EXPECT_FALSE(isOpen());
    EXPECT_THAT(calls, IsEmpty());
    game.tap({20, 20});
    EXPECT_THAT(calls, ElementsAre("touch"));
}

TEST_F(FramePopup, EachRoundHasItsNumberOfSlots) {
    // One row for each level and one number for each round; 0 stands for a list without slots.
    const std::vector<std::vector<size_t>> slots{{4, 5, 0}, {5, 2, 0}, {3, 3, 5, 4, 2, 0}, {6, 6}, {6, 6}, {0}};
    for (int level = 1; level <= LevelCount; ++level) {
        for (int round = 1; const size_t expected : slots.at(level - 1)) {
            enter(level).showCheckList(200, round++);
            game.wait(1);
            EXPECT_EQ(ticks().size(), expected) << "level " << level << ", round " << round - 1;
        }
    }
}

TEST_F(FramePopup, OnlyYesAndThenOkSkipARound) {
    EmptyLevel& level = enter(1);
    level.itemsDone = 1;
    level.askToSkip(200, 2);
    press("NO");
    EXPECT_FALSE(isOpen());

    level.askToSkip(200, 2);
    press("YES");
    // After YES the reward can still be closed without skipping: ViewSkip waits for OK.
    press("chList_Close.png");
    EXPECT_FALSE(isOpen());
    EXPECT_THAT(calls, IsEmpty());

    level.askToSkip(200, 2);
    press("YES");
    game.wait(2);
    EXPECT_THAT(ticks(), ElementsAre(true, false, false, false, false));
    game.tapWhenReady("OK");
    game.wait(0.3);
    EXPECT_FALSE(isOpen());
    EXPECT_THAT(calls, ElementsAre("ViewSkip"));
}

TEST_F(FramePopup, TheRewardOfARoundPlayedHasOnlyOk) {
    enter(2).showReward(1000, 2, 2);
    game.wait(0.1);
    EXPECT_FALSE(game.sees("chList_Close.png"));
    // press() lasts long enough for both ticks to sound. ViewSkip follows OK after a played round
    // just as after a skipped one.
    press("OK");
    EXPECT_EQ(game.count("sound", Tick), 2);
    EXPECT_FALSE(isOpen());
    EXPECT_THAT(calls, ElementsAre("ViewSkip"));
}

TEST_F(FramePopup, TheMakeUpRewardTicksTheItemsUsedInAnyOrder) {
    enter(5).showReward(200, 1, 2);
    game.wait(2.5);
    EXPECT_THAT(ticks(), ElementsAre(false, true, false, false, false, true));
}

TEST_F(FramePopup, ProgressIsStoredWhenEveryRoundWasPlayed) {
    struct Case {
        int level;
        std::string rounds;  // each Played or Skipped
        int stored;          // over a 6
        size_t reported;     // to the pacing of advertisements
    };
    for (const auto& [number, rounds, stored, reported] :
         {Case{1, "PP", 1, 0}, Case{1, "P", 6, 0}, Case{1, "SP", 6, 0}, Case{1, "PS", 6, 0}, Case{2, "PP", 2, 1},
          Case{2, "SP", 6, 0}, Case{3, "PPPPP", 3, 1}, Case{3, "PPSPP", 6, 0}, Case{4, "P", 4, 0}, Case{4, "S", 6, 0},
          Case{5, "P", 5, 0}, Case{5, "S", 5, 0}}) {
        // Starting from 6 tells an untouched value from a stored one: PP on level 1 writes 1 over
        // it, while P alone leaves 6 because a round is missing. One skip, as in PPSPP, also
        // leaves 6, but level 5 stores its number even for S.
        store().save("LastCompleteLevel", 6);
        viewData.clear();
        EmptyLevel& level = enter(number);
        for (int round = 1; const char way : rounds) {
            way == 'P' ? level.showReward(1000, round++, 1) : level.askToSkip(200, round++);
            if (way == 'S') press("YES");
            press("OK");
        }
        EXPECT_EQ(storedProgress(), stored) << number << rounds;
        EXPECT_EQ(viewData.size(), reported) << number << rounds;
    }
}

TEST_F(FramePopup, EachStorySpeaksItsLineAndClosesItself) {
    // Two entries for each level, start then end: index 5 is the end of level 3, with Story_10 and
    // Capture 10.mp3. The popup closes half a second after the listed time, so index 0 closes 4.98
    // seconds after its voice begins.
    constexpr std::array Seconds{4.48, 3.67, 4.77, 6.57, 3.41, 6.85, 4.87, 6.2, 4.67, 2.24, 3.08, 2.66};
    for (int index = 0; index < std::ssize(Seconds); ++index) {
        const int level = index / 2 + 1;
        const bool atStart = index % 2 == 0;
        SCOPED_TRACE(index);
        enter(level).addPopup(200, PopupLayerTag)->createPopup(level, atStart ? popupStoryStart : popupStoryEnd, false);
        EXPECT_TRUE(game.sees(KvoMultiLanguageString(format("Story_%d", index + 5))));
        game.waitUntil([&] { return game.heard(format("Capture %d.mp3", index + 5)); }, "the voice", 2);
        const double spoken = game.time();
        game.waitUntil([&] { return !isOpen(); }, "the story to close");
        EXPECT_NEAR(game.time() - spoken, Seconds.at(index) + 0.5, 0.04);
        EXPECT_THAT(calls, ElementsAre(atStart ? "ViewStart" : "ViewEnd"));
        EXPECT_THAT(game.names("missing"), IsEmpty());
    }
}

TEST_F(FramePopup, AStartStoryClosedEarlyStartsTheLevelOnce) {
    for (const bool byKey : {true, false}) {
        enter(1).openStartStory(200);
        // The back key closes the story before its voice starts, whereas press() takes long enough
        // for the voice to be heard. The ten seconds that follow run past the story's own end,
        // which must not call ViewStart again.
        byKey ? game.back() : press("setting_skip.png");
        EXPECT_THAT(calls, ElementsAre("ViewStart"));
        game.wait(10);
        EXPECT_THAT(calls, ElementsAre("ViewStart"));
        EXPECT_EQ(game.heard("Capture 5.mp3"), !byKey);
    }
}

TEST_F(FramePopup, AnEndStoryBurstsOnceAndLeavesFourSecondsLater) {
    enter(6).openEndStory(1000);
    press("setting_skip.png");
    EXPECT_EQ(storedProgress(), 6);
    const double closed = game.time();
    game.wait(0.5);
    // Input during the farewell must neither repeat the fanfare nor reach the level. ViewEnd is
    // not called on this path either.
    game.back();
    game.tap({384, 512});
    game.waitForScene("LevelScreen");  // the story's own end comes meanwhile
    EXPECT_NEAR(game.time() - closed, 5, 0.1);
    EXPECT_EQ(game.count("sound", Fanfare), 1);
    EXPECT_THAT(calls, IsEmpty());
}

TEST_F(FramePopup, ALevelOfAnotherNumberIsNotCalledBack) {
    enter(3).addPopup(200, PopupLayerTag)->createPopup(1, popupStoryStart, false);
    game.back();
    EXPECT_FALSE(isOpen());
    EXPECT_THAT(calls, IsEmpty());
}

TEST_F(FramePopup, APanelAskedForWithoutItsRoundIsDropped) {
    // This form of createPopup() passes no round, and the popup is gone before any time has
    // passed.
    enter(1).addPopup(200, PopupLayerTag)->createPopup(1, popupCheckList, false);
    EXPECT_FALSE(isOpen());
}

TEST_F(FramePopup, TheLevelStoryTurnsItsOwnPages) {
    enter(0).addPopup(1000, RewardPopupTag)->createPopup(0, popupLevelStory, false);
    double due = game.time();
    // Each number is the wait since the previous voice, so the voices come at about 0.5, 10.35,
    // 17.93 and 26.11 seconds. Resetting due to the measured time keeps small errors from adding
    // up.
    for (int page = 1; const double seconds : {0.5, 9.85, 7.58, 8.18}) {
        game.waitUntil([&] { return game.heard(format("Capture %d.mp3", page)); }, "the next page");
        EXPECT_NEAR(game.time(), due + seconds, 0.04);
        due = game.time();
        EXPECT_TRUE(game.sees(format("LevelStory_%d.png", page)));
        EXPECT_TRUE(game.sees(KvoMultiLanguageString(format("Story_%d", page++))));
    }
    game.waitUntil([&] { return !game.sees("StoryPopup.png"); }, "the story to close");
    EXPECT_NEAR(game.time(), due + 8.16, 0.04);
}

TEST_F(FramePopup, ALevelStoryPageCanBeSkippedAfterHalfASecond) {
    enter(0).addPopup(1000, RewardPopupTag)->createPopup(0, popupLevelStory, false);
    press("setting_skip.png");
    // Page 2 opened about 0.2 seconds ago, so this tap must be ignored; the one 0.6 seconds later
    // turns to page 3.
    game.tap(game.placeOf("setting_skip.png"));
    game.wait(0.6);
    EXPECT_TRUE(game.sees("LevelStory_2.png"));
    game.tap(game.placeOf("setting_skip.png"));
    // About 11 seconds have passed since opening, more than the 0.5 + 9.85 after which page 2
    // would have spoken unaided. A timer left from a skipped page would show here as a further
    // turn.
    game.wait(8.2);  // past the times at which the first two pages would have turned
    EXPECT_TRUE(game.sees("LevelStory_3.png"));
}

}  // namespace
}  // namespace seaglow
