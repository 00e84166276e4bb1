/*
 * Checks the main menu's switches, title, mermaid, back key, sharing and requests for
 * advertisements. The fixture waits until the menu is on screen, and the times in each test count
 * from there. Most tests tap shortly before and shortly after a waiting time ends and count the
 * sounds or host calls in between.
 */
#include <gmock/gmock.h>

#include "IdleDirector.h"
#include "Shortcuts.h"

namespace seaglow {
namespace {

constexpr const char* Jingle = "tandrivel quorbelin.mp3";

class MainMenu : public testing::Test {
protected:
    MainMenu() { game.waitForScene("MainScreen"); }

    Driver game;
};

TEST_F(MainMenu, EachSwitchSetsItsOwnVolumeAndOutlastsTheScreen) {
    game.wait(3);
    game.tap(game.placeOf("Mainscreen_Soundon.png"));
    EXPECT_EQ(audio().musicVolume(), 0);
    EXPECT_EQ(audio().effectsVolume(), 1);
    game.tap(game.placeOf("MainScreen_Vocal_On.png"));
    EXPECT_EQ(audio().effectsVolume(), 0);

    openLevelSelection(game);
    game.back();
    game.wait(3);
    // Emptied here so that the check at the end sees just the music started after the return;
    // switching the sound on again must not restart the tune.
    game.clearEvents();
    EXPECT_EQ(audio().musicVolume(), 0);
    game.tap(game.placeOf("Mainscreen_Soundoff.png"));
    EXPECT_EQ(audio().musicVolume(), 1);
    EXPECT_EQ(audio().effectsVolume(), 0);
    game.tap(game.placeOf("MainScreen_Vocal_Off.png"));
    EXPECT_EQ(audio().effectsVolume(), 1);
    EXPECT_TRUE(game.sees("Mainscreen_Soundon.png") && game.sees("MainScreen_Vocal_On.png"));
    EXPECT_THAT(game.names("music"), testing::IsEmpty()) << "the same tune goes on";
}

TEST_F(MainMenu, TheTitleAnswersOnlyOnceItsJingleIsOver) {
    const Vec2 title{560, 900};
    game.wait(3.8);
    // The jingle has already played once by itself and is not quite over at 3.8 seconds, so this
    // tap is ignored.
    game.tap(title);
    EXPECT_EQ(game.count("sound", Jingle), 1);
    game.wait(0.3);
    game.tap(title);
    // The tap before has started the jingle again, which blocks this one.
    game.tap(title);
    EXPECT_EQ(game.count("sound", Jingle), 2);
}

TEST_F(MainMenu, TheMermaidLaughsAtMostEveryFourSeconds) {
    const Vec2 mermaid{271, 400};
    game.wait(2.1);
    game.tap(mermaid);
    EXPECT_EQ(game.skeleton()->currentAnimation(ActingTrack), "laughing");
    game.wait(3.8);
    // Only 3.8 seconds after the last laugh: neither a sound nor the animation may start. At 4.1
    // seconds she answers again.
    game.tap(mermaid);
    EXPECT_EQ(game.count("sound", "Girl_Tap.mp3"), 1);
    EXPECT_NE(game.skeleton()->currentAnimation(ActingTrack), "laughing");
    game.wait(0.3);
    game.tap(mermaid);
    EXPECT_EQ(game.count("sound", "Girl_Tap.mp3"), 2);
}

TEST_F(MainMenu, TheBackKeyGoesToTheHostFromOneSecondOnUntilPlayIsTapped) {
    game.wait(0.9);
    game.back();
    EXPECT_EQ(game.count("host", "AppActivity.getInstance"), 0);
    game.wait(2);
    game.back();
    EXPECT_EQ(game.count("host", "AppActivity.getInstance"), 1);

    const Vec2 play = game.placeOf("MainScreen_Play.png");
    game.tap(play);
    game.tap(play);
    // Play has been tapped, so the back key must no longer reach the host and the count stays at
    // 1.
    game.back();
    game.waitForScene("LevelScreen", 2.4);
    EXPECT_EQ(game.count("host", "AppActivity.getInstance"), 1);
    EXPECT_EQ(game.count("sound", "particle1.mp3"), 1);
}

TEST_F(MainMenu, SharingHoldsAllInputForTwoSeconds) {
    game.wait(1.1);  // later the music button lies over the place
    game.tap({70, 911});
    EXPECT_EQ(game.count("host", "AndroidJNI.SaveImageAndroidJNI"), 1);
    game.wait(1.8);
    game.tap(game.placeOf("Mainscreen_Soundon.png"));
    EXPECT_EQ(audio().musicVolume(), 1);
    game.wait(0.3);
    game.tap(game.placeOf("Mainscreen_Soundon.png"));
    EXPECT_EQ(audio().musicVolume(), 0);
}

TEST_F(MainMenu, ItAndTheLevelSelectionAskForAnAdvertisementOnEveryThirdEntry) {
    const auto requests = [&] { return game.count("host", "AppActivity.show_chartboost"); };
    for (int entry = 1; entry <= 6; ++entry) {
        // Integer division counts the requests so far: entry / 3 for the menu, (entry - 1) / 3 for
        // the level selection, which has been entered once less. At entry 3 that is 1 + 0, and at
        // entry 4 it is 1 + 1.
        EXPECT_EQ(requests(), entry / 3 + (entry - 1) / 3) << "main menu, entry " << entry;
        game.wait(2);
        game.tap(game.placeOf("MainScreen_Play.png"));
        game.waitForScene("LevelScreen");
        EXPECT_EQ(requests(), entry / 3 * 2) << "level selection, entry " << entry;
        game.wait(1.1);
        game.back();
        game.waitForScene("MainScreen");
    }
}

}  // namespace
}  // namespace seaglow
