/*
 * Opens the exit question over the level selection and checks where each of its buttons leads.
 * IsWellDonePopup is set before the popup is created, as it decides which pair of buttons appears.
 */
#include "ExitPopup.h"

#include <gmock/gmock.h>

#include "Shortcuts.h"

namespace seaglow {
namespace {

TEST(ExitQuestion, OnlyNoGoesBackToTheScreenBeneath) {
    struct Case {
        bool wellDone;
        const char* button;
        float x;
        const char* sceneAfter;
    };
    for (const auto& [wellDone, button, x, sceneAfter] :
         {Case{false, "EP_NO.png", 525, "LevelScreen"}, Case{false, "EP_YES.png", 225, "ExitPopup"},
          Case{true, "EP_Level.png", 525, "ExitPopup"}, Case{true, "EP_Replay.png", 225, "ExitPopup"}}) {
        SCOPED_TRACE(button);
        Driver game;
        openLevelSelection(game);
        IsWellDonePopup = wellDone;
        game.layer<Layer>()->addChild(ExitPopup::create(), 1000);
        game.mark(button);
        EXPECT_EQ(game.count("host", "VantrelGoogleAnalytics.sendScreen"), 1);

        // The home button lies beneath the popup, so this tap must not change the scene.
        game.tap(game.placeOf("setting_home.png"));
        game.wait(2);
        EXPECT_NEAR(game.placeOf(button).y, 355, 0.01);
        game.tap({x, 355});
        // The second tap must not be answered: one sound is expected.
        game.tap({x, 355});
        game.wait(0.5);
        EXPECT_EQ(game.count("sound", "otherbutton.mp3"), 1);
        EXPECT_EQ(game.scene(), sceneAfter);
        EXPECT_EQ(game.sees("EP_TextBack.png"), game.scene() == "ExitPopup");
        EXPECT_THAT(game.names("missing"), testing::IsEmpty());
    }
}

}  // namespace
}  // namespace seaglow
