/*
 * Starts the whole game through Driver, on a fresh save folder or one that Saves has filled, and
 * checks what start-up and a trip to the background leave behind. Results are read from the events
 * that Driver records, from the game's globals and from the store. The lifecycle tests call
 * background() and foreground() in pairs, since the return is what restores the volumes and may
 * ask for an advertisement.
 */
#include <gmock/gmock.h>

#include <climits>
#include <thread>

#include "Driver.h"
#include "Globals.h"
#include "Language.h"
#include "demoClass.h"
#include "storage/Store.h"

namespace seaglow {
namespace {

using testing::ElementsAre;

/// A save folder as an earlier run left it.
struct Saves : TemporaryFolder {
    explicit Saves(const Store::Values& values) {
        // The base class has made the folder by now. The flush puts the values on disk before a
        // Driver opens the same folder.
        Store earlier(path() / "store.json");
        for (const auto& [key, value] : values) earlier.set(key, value);
        earlier.flush();
    }
};

TEST(StartUp, ShowsTheSplashForASecondAndThenTheMainMenu) {
    Driver game;
    // 0.95 and then 0.1 seconds fall on either side of the splash's one second.
    game.wait(0.95);
    EXPECT_TRUE(game.sees("Splash.png"));
    game.wait(0.1);
    EXPECT_THAT(game.names("scene"), ElementsAre("SplashScreen", "MainScreen"));
    EXPECT_THAT(game.names("music"), ElementsAre("main screen.mp3"));
    EXPECT_THAT(game.names("host"), ElementsAre("AppActivity.call_multilang"));
    EXPECT_THAT(game.names("missing"), testing::IsEmpty());
}

TEST(StartUp, ResetsTheStoredScalingAndSkeletonRecords) {
    // 1001 is the last record that the stored number covers: the flag of the atlas under "1001" is
    // cleared, while that under "1002" must survive.
    const Saves saves({{"SpineResetData", 1001},
                       {"1001", "last.atlas"},
                       {"SpineDataFlag_last.atlas", true},
                       {"1002", "beyond.atlas"},
                       {"SpineDataFlag_beyond.atlas", true},
                       {"SpineIndex", 7},
                       {"Scale_Ratio", 0.5F}});
    Driver game({.saveFolder = saves.path()});
    // A second Store on the same file shows that the reset values have reached the disk while the
    // game still runs.
    const Store written(saves.path() / "store.json");
    EXPECT_FALSE(written.getBool("SpineDataFlag_last.atlas"));
    EXPECT_TRUE(written.getBool("SpineDataFlag_beyond.atlas"));
    EXPECT_EQ(written.getInt("SpineIndex"), 1);
    EXPECT_EQ(written.getFloat("Scale_Ratio"), 1);
    EXPECT_TRUE(written.getBool("Ad_Gravity_Bottom"));
}

TEST(StartUp, GetsPastADamagedCountOfSkeletonRecords) {
    // A number too high, one too low and a text: each must end as 1000 without costing the player
    // the other values.
    for (const Store::Value& damaged : std::vector<Store::Value>{INT_MAX, INT_MIN, "many"}) {
        const Saves saves({{"SpineResetData", damaged}, {"1000", "a.atlas"}, {"LastCompleteLevel", 3}});
        Driver game({.saveFolder = saves.path()});
        EXPECT_EQ(store().getInt("SpineResetData"), 1000);
        EXPECT_EQ(store().getInt("LastCompleteLevel"), 3);
        game.waitForScene("MainScreen");
        EXPECT_FALSE(game.skeleton()->data().slots.empty());
    }
}

TEST(StartUp, TakesTheStoredLanguageOrElseTheDevices) {
    const auto languageWith = [](const Store::Values& stored, const char* device) {
        const Saves saves(stored);
        const Driver game({.saveFolder = saves.path(), .language = device});
        return LanguageID;
    };
    // The stored 41 counts only beside IsLocalAppLanguage; without that flag the device's "fr"
    // wins, and an unknown device language gives English.
    EXPECT_EQ(languageWith({{"MyMultiLanguageID", 41}}, "fr"), French);
    EXPECT_EQ(languageWith({}, "xx"), English);
    EXPECT_EQ(languageWith({{"IsLocalAppLanguage", true}, {"MyMultiLanguageID", 41}}, "fr"), Russian);
}

TEST(Lifecycle, TheBackgroundIsStillAndSilent) {
    Driver game;
    game.background();
    game.wait(5);
    EXPECT_EQ(game.scene(), "SplashScreen");
    EXPECT_EQ(audio().musicVolume(), 0);
    EXPECT_EQ(audio().effectsVolume(), 0);

    game.foreground();
    // A second return without a background in between must not ask for another advertisement.
    game.foreground();
    EXPECT_EQ(game.count("host", "AppActivity.show_chartboost"), 1);
    EXPECT_EQ(audio().musicVolume(), 1);
    EXPECT_EQ(audio().effectsVolume(), 1);
    game.waitForScene("MainScreen", 1.1);
}

TEST(Lifecycle, AnAdvertisementThatTheHostClosedInTheBackgroundAsksForNoOtherOnReturn) {
    Driver game;
    for (void (*callback)() : {hostCallbacks::chartBoostClosed, hostCallbacks::chartBoostFailed,
                               hostCallbacks::interstialAdClosed, hostCallbacks::saveShareCallback}) {
        game.background();
        // The callback runs on a thread other than the game's, and the join ensures that it has
        // finished before the game returns.
        std::thread(callback).join();
        game.foreground();
    }
    EXPECT_EQ(game.count("host", "AppActivity.show_chartboost"), 0);
}

TEST(Lifecycle, WhatIsSwitchedOffStaysSilentOnReturn) {
    Driver game;
    for (const int musicOn : {0, 1}) {
        music = musicOn;
        effects = 1 - musicOn;
        game.background();
        game.foreground();
        EXPECT_EQ(audio().musicVolume(), musicOn);
        EXPECT_EQ(audio().effectsVolume(), 1 - musicOn);
    }
}

}  // namespace
}  // namespace seaglow
