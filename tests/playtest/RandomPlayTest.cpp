#include <gmock/gmock.h>

#include "RandomPlayer.h"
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

INSTANTIATE_TEST_SUITE_P(Level, RandomPlay, testing::Range(1, 7), testing::PrintToStringParamName());

}  // namespace
}  // namespace seaglow
