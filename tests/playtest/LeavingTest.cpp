#include <gmock/gmock.h>

#include "Walkthroughs.h"
#include "storage/Store.h"

namespace seaglow {
namespace {

constexpr int Moments = 12;

/// Breaks off a level's playthrough at moments spread over all of it, and leaves the level from there.
class Leaving : public testing::TestWithParam<int> {
protected:
    void leaveAtEveryMoment(const std::function<void(Driver&)>& tryToLeave) {
        Driver game({.level = GetParam()});
        Walkthroughs.at(GetParam() - 1).play(game);
        const double length = game.time();

        for (int moment = 0; moment < Moments; ++moment) {
            const double seconds = length * moment / Moments;
            SCOPED_TRACE(testing::Message() << "after " << seconds << " s");
            store().erase("LastCompleteLevel");
            playPartOfLevel(game, GetParam(), seconds);
            game.up();
            game.clearEvents();
            for (int tries = 0; tries < 60 && game.scene() != "LevelScreen"; ++tries) {
                tryToLeave(game);
                game.wait(0.5);
            }
            game.wait(2);
            ASSERT_EQ(game.scene(), "LevelScreen");
            EXPECT_EQ(game.count("music", "Level screen.mp3"), 1);
            EXPECT_TRUE(input().isEnabled());
            EXPECT_FALSE(input().isAccelerometerEnabled());
            EXPECT_THAT(game.names("missing"), testing::IsEmpty());
            if (moment < Moments / 4) {
                EXPECT_EQ(store().getInt("LastCompleteLevel"), 0);
            }
        }
    }
};

TEST_P(Leaving, ByTheBackKey) {
    leaveAtEveryMoment([](Driver& game) { game.back(); });
}

TEST_P(Leaving, ByTheHomeButton) {
    leaveAtEveryMoment([](Driver& game) {
        // A popup covers the home button until it is dealt with. The microscope can only be played or backed out of.
        if (game.sees("P3_MG_panel.png")) return game.back();
        for (const char* button : {"OK", "setting_close.png", "chList_Close.png", "setting_menu.png"}) {
            if (game.sees(button)) return game.tap(game.placeOf(button));
        }
    });
}

INSTANTIATE_TEST_SUITE_P(Level, Leaving, testing::Range(1, 7), testing::PrintToStringParamName());

}  // namespace
}  // namespace seaglow
