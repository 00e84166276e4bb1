/*
 * Walks through the level selection and its language popup: turning pages, entering levels, the
 * album button, the back key and the choice of a language. Levels are shown two to a page, and
 * levelsShown() reads the current page from the visible buttons. Progress, the chosen level and
 * the language live in globals or the store, so the tests set these before opening the screen and
 * check them afterwards.
 */
#include <gmock/gmock.h>

#include "Language.h"
#include "Shortcuts.h"
#include "Walkthroughs.h"
#include "storage/Store.h"

namespace seaglow {
namespace {

using testing::ElementsAre;

std::string levelButton(int level) { return format("LevelScreen_Level_%d.png", level); }

std::vector<int> levelsShown(const Driver& game) {
    std::vector<int> levels;
    for (int level = 1; level <= LevelCount; ++level) {
        if (game.sees(levelButton(level))) levels.push_back(level);
    }
    return levels;
}

TEST(LevelSelection, FromTheSplashThroughStoryAndPagesAndBack) {
    Driver game;
    reachLevelSelection(game);
    const auto turn = [&](const char* arrow) {
        game.tap(game.placeOf(arrow));
        // If this second tap counted, the pages would move on by two and the expected pairs would
        // not match.
        game.tap(game.placeOf(arrow));  // while it spins
        game.wait(1.1);
        game.mark("page");
        return levelsShown(game);
    };
    EXPECT_THAT(turn("Level_Previous.png"), ElementsAre(1, 2));
    EXPECT_THAT(turn("Level_Next.png"), ElementsAre(3, 4));
    EXPECT_THAT(turn("Level_Next.png"), ElementsAre(5, 6));
    // On the last page the arrow stays but leads nowhere, and it is dimmed to opacity 150.
    EXPECT_THAT(turn("Level_Next.png"), ElementsAre(5, 6));
    EXPECT_EQ(game.find("Level_Next.png")->opacity, 150);
    EXPECT_THAT(turn("Level_Previous.png"), ElementsAre(3, 4));
    EXPECT_THAT(turn("Level_Previous.png"), ElementsAre(1, 2));
    // The album button is absent as long as there is no photo.
    EXPECT_FALSE(game.sees("Album_1.png"));

    game.tap(game.placeOf("setting_home.png"));
    game.waitForScene("MainScreen");
    game.wait(2);
    game.tap(game.placeOf("MainScreen_Play.png"));
    game.waitForScene("LevelScreen");
    game.wait(2);
    EXPECT_FALSE(game.sees("StoryPopup.png")) << "the story is told once";
    EXPECT_THAT(game.names("music"),
                ElementsAre("main screen.mp3", "Level screen.mp3", "main screen.mp3", "Level screen.mp3"));
    EXPECT_THAT(game.names("missing"), testing::IsEmpty());
}

TEST(LevelSelection, TurningBackAtOnceLeavesOnlyOnePage) {
    Driver game;
    openLevelSelection(game);
    game.tap(game.placeOf("Level_Next.png"));
    // Comes while the first turn has barely begun; two pages lying over each other would show up
    // as more than two levels.
    game.tap(game.placeOf("Level_Previous.png"));
    game.wait(1);
    EXPECT_THAT(levelsShown(game), ElementsAre(1, 2));
}

TEST(LevelSelection, OpensEveryLevelAndComesBackOnItsPage) {
    Driver game;
    openLevelSelection(game);
    for (int level = 1; level <= LevelCount; ++level) {
        enterLevel(game, level);
        EXPECT_EQ(WhichLevel, level);
        // Given a value other than zero so that the reset by the level selection can be seen.
        noOfSkipComplete = 1;
        openLevelSelection(game);
        EXPECT_TRUE(game.sees(levelButton(level)));
        EXPECT_EQ(noOfSkipComplete, 0);
    }
}

TEST(LevelSelection, NoButtonOverlapsAnother) {
    Driver game;
    // Without a photo the album button would be missing and find() would have nothing to return.
    capturePhotoNow(game);
    // Steps by two because WhichLevel selects the page: 1, 3 and 5 visit each page once.
    for (int level = 1; level <= LevelCount; level += 2) {
        WhichLevel = level;
        openLevelSelection(game);
        const std::vector<std::string> buttons{levelButton(level), levelButton(level + 1), "Album_1.png",
                                               "Level_Next.png",   "Level_Previous.png",   "setting_home.png"};
        for (const auto& one : buttons) {
            for (const auto& other : buttons) {
                // A box overlaps itself, so the pairs of equal names also show that the comparison
                // can answer true.
                EXPECT_EQ(game.find(one).value().box.overlaps(game.find(other).value().box), one == other)
                    << one << ", " << other;
            }
        }
    }
}

TEST(LevelSelection, IsBusyForTwoSecondsAfterOpeningAndAfterTheBackKeyClosesAPopup) {
    Driver game;
    capturePhotoNow(game);
    isFirstTimeLevelScreen = true;
    director().replaceScene(LevelScreen::createScene());
    const auto expectBusy = [&] {
        // At 1.8 seconds both the tap and the back key must be ignored. The two seconds after them
        // would reveal a delayed change of scene, and they also outlast the busy time, so input
        // works again when this returns.
        game.wait(1.8);
        game.tap(game.placeOf(levelButton(1)));
        game.back();
        game.wait(2);
        EXPECT_EQ(game.scene(), "LevelScreen");
    };
    expectBusy();
    game.tap(game.placeOf("Album_1.png"));
    EXPECT_TRUE(game.sees("Album_Frame.png"));
    game.back();
    EXPECT_FALSE(game.sees("Album_Frame.png"));
    expectBusy();
    game.back();
    game.waitForScene("MainScreen", 1.1);
}

TEST(LevelSelection, TheAlbumButtonRocksOnceAfterTheLastLevel) {
    Driver game;
    // Progress goes from 6 to 7 once a photo exists and the button has rocked. The stored 7 is
    // what keeps it still at the second opening.
    store().save("LastCompleteLevel", 6);
    openLevelSelection(game);
    EXPECT_EQ(store().getInt("LastCompleteLevel"), 6) << "there is no photo yet";
    capturePhotoNow(game);
    for (const bool rocks : {true, false}) {
        openLevelSelection(game);
        EXPECT_EQ(game.find("Album_1.png").value().node->runsAction(), rocks);
        EXPECT_EQ(store().getInt("LastCompleteLevel"), 7);
    }
}

TEST(LanguagePopup, KeepsTouchesFromTheLevelsAndClosesWithoutAChoice) {
    Driver game;
    openLevelSelection(game);
    game.tap(LanguageButtonPlace);
    game.mark("languages");
    // The popup must swallow this tap, or level 1 would open.
    game.tap({280, 655});  // between the languages, over level 1
    game.tap(game.placeOf("PopUp_Close.png"));
    game.wait(2);
    EXPECT_EQ(game.scene(), "LevelScreen");
    EXPECT_FALSE(game.sees("PopUp_Box.png"));
    EXPECT_FALSE(store().getBool("IsLocalAppLanguage"));
}

TEST(LanguagePopup, StoresTheChoiceAndGoesToTheMainMenu) {
    Driver game;
    // The position in this list is the number of the button's picture: Language_0.png stores 54
    // and Language_10.png stores 13.
    for (int button = 0; const int language : {54, 19, 10, 15, 41, 29, 26, 34, 2, 21, 13}) {
        openLevelSelection(game);
        game.tap(LanguageButtonPlace);
        game.tap(game.placeOf(format("Language_%d.png", button++)));
        game.waitForScene("MainScreen", 0.15);
        // Reads the file itself, so the choice must already be on disk when the main menu appears.
        const Store written(game.saveFolder() / "store.json");
        EXPECT_TRUE(written.getBool("IsLocalAppLanguage"));
        EXPECT_EQ(written.getInt("MyMultiLanguageID"), language);
        EXPECT_EQ(LanguageID, language);
    }
    EXPECT_THAT(game.names("missing"), testing::IsEmpty());
}

}  // namespace
}  // namespace seaglow
