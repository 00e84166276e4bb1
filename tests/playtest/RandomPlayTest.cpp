/*
 * Lets a random player loose on the levels and the menus, then checks that the game can still be
 * played on. Game and player take the same seed, so a run is chosen by one number. The levels are
 * mashed and finished in turns until the time is up; the menus are mashed first, and then have to
 * lead to level 1.
 */
#include <gmock/gmock.h>

#include "Level.h"
#include "RandomPlayer.h"
#include "Shortcuts.h"
#include "Walkthroughs.h"

namespace seaglow {
namespace {

constexpr double PlaySeconds = 600;

/// SEAGLOW_SEED chooses another run than the usual one.
unsigned seed() {
    const char* chosen = std::getenv("SEAGLOW_SEED");
    return chosen ? static_cast<unsigned>(std::atoi(chosen)) : 1;
}

class RandomPlay : public testing::TestWithParam<int> {};

TEST_P(RandomPlay, LeavesTheLevelFitToBeFinished) {
    Driver game({.seed = seed()});
    RandomPlayer child(game, seed());
    // Looked at only between visits, so the last one may run past the limit.
    while (game.time() < PlaySeconds) {
        child.visitLevel(GetParam(), 120);
        try {
            child.finishLevel();
        } catch (const PlayError& error) {
            game.mark("stuck");
            FAIL() << error.what();
        }
    }
    EXPECT_THAT(game.names("missing"), testing::IsEmpty());
}

// Range leaves out its end, so these are levels 1 to 6.
INSTANTIATE_TEST_SUITE_P(Level, RandomPlay, testing::Range(1, 7), testing::PrintToStringParamName());

TEST(RandomPlayInMenus, LeavesThemFitToStartALevel) {
    Driver game({.seed = seed()});
    capturePhotoNow(game);
    capturePhotoNow(game);
    RandomPlayer child(game, seed());
    const auto leaveAnyLevel = [&] {
        if (!director().isChangingScene() && game.layer<Level>()) goToLevelSelection();
    };
    for (int gesture = 1; game.time() < PlaySeconds; ++gesture) {
        child.mash();
        if (gesture % 40 == 0) game.tap(LanguageButtonPlace);  // no finger finds it by chance
        leaveAnyLevel();
    }

    // The mashing may stop on a screen several presses of the back key away from the main one.
    for (int tries = 0; tries < 10 && game.scene() != "MainScreen"; ++tries) {
        game.wait(3);
        leaveAnyLevel();
        game.back();
    }
    game.wait(3);
    if (game.scene() == "MainScreen") game.tapWhenReady("MainScreen_Play.png");
    game.waitForScene("LevelScreen");
    enterLevel(game, 1);
    EXPECT_THAT(game.names("missing"), testing::IsEmpty());
}

}  // namespace
}  // namespace seaglow
