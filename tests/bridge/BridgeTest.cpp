/*
 * Checks the game's side of the bridge without Java: the tests call what the host would call, or
 * what the game calls to reach the host, and compare the globals, the store, the scene and the
 * calls and reports that the fixture records. Where a callback's effect is awaited, frames pass
 * before the check.
 */
#include "GoogleAnalytics.h"
#include "StageFixture.h"
#include "demoClass.h"

// What passes to and from Java is tested on a JVM, in platform/jni.

namespace seaglow {
namespace {

using testing::Contains;
using testing::ElementsAre;

using Bridge = StageFixture;

TEST_F(Bridge, TwoLevelsThatFollowEachOtherBringAnAdvertisement) {
    const struct {
        std::vector<int> levels;
        size_t advertisements;
        // A repeated level is ignored, and a pair that does not follow on is dropped whole: in 3,
        // 5, 6 the 5 clears both, so 6 is left alone.
        std::vector<int> left;
    } cases[] = {
        {{2}, 0, {2}},   {{2, 3}, 1, {}},     {{2, 2}, 0, {2}},      {{2, 2, 3}, 1, {}},
        {{6, 5}, 0, {}}, {{3, 5, 6}, 0, {6}}, {{2, 3, 5, 6}, 2, {}},
    };
    for (const auto& [levels, advertisements, left] : cases) {
        SCOPED_TRACE(testing::PrintToString(levels));
        viewData.clear();
        hostCalls.clear();
        isAppBackground = true;
        for (const int level : levels) demoClass::addViewData(level);
        EXPECT_EQ(hostCalls, Texts(advertisements, "show_chartboost"));
        EXPECT_EQ(isAppBackground, advertisements == 0);
        EXPECT_EQ(viewData, left);
    }
}

TEST_F(Bridge, ScaleMyViewTakesAnyText) {
    // The result is the leading number plus one, or 1 without a number. Numbers beyond int are
    // held to its range, and the sum must not be made in int: 2147483647 gives 2 to the power of
    // 31.
    const std::pair<const char*, float> cases[] = {
        {"89", 90},
        {"12px", 13},
        {"", 1},
        {"wide", 1},
        {"2147483647", 0x1p31F},
        {"99999999999999999999999", 0x1p31F},
        {"-99999999999999999999999", -0x1p31F},
    };
    for (const auto& [text, pixels] : cases) {
        hostCallbacks::ScaleMyView(text);
        frames(1);
        EXPECT_EQ(ScalePixels, pixels) << text;
    }
}

TEST_F(Bridge, ScaleMyViewMovesThePivotButLeavesTheSceneAtFullHeight) {
    const struct {
        bool bannerIsBelow;
        Vec2 anchor;
        const char* logged;
    } cases[] = {{true, {0.5, 1}, "Scale : 0.900000"}, {false, {0.5, 0}, "Scale : -0.890000"}};
    for (const auto& [bannerIsBelow, anchor, logged] : cases) {
        store().set("Ad_Gravity_Bottom", bannerIsBelow);
        // Store and scene both start at 0.5, so that finding 1 afterwards proves the callback
        // reset them.
        store().set("Scale_Ratio", 0.5F);
        scene().setScale(0.5);
        hostCallbacks::ScaleMyView("89");
        pass(0.5);
        EXPECT_EQ(scene().anchor(), anchor);
        EXPECT_EQ(scene().scale(), Vec2(1));
        EXPECT_EQ(store().getFloat("Scale_Ratio"), 1);
        EXPECT_THAT(reports[Report::Debug], Contains(logged));
    }
}

TEST_F(Bridge, AMountedExpansionFileHidesTheOtherAssets) {
    create_directories(assetPath("mount/KVO"));
    writeAsset("old.png", "");
    writeAsset("mount/KVO/new.png", "");
    // The path passed is the parent of KVO, yet new.png is found by its bare name; old.png still
    // exists on disk but is no longer searched for.
    hostCallbacks::getMountFilePath(assetPath("mount"));
    frames(1);
    EXPECT_TRUE(files().exists("new.png"));
    EXPECT_FALSE(files().exists("old.png"));
}

TEST_F(Bridge, OnlyAnalyticsSaysThatAMethodIsMissing) {
    demoClass::saveToGallry("photo.png");
    GoogleAnalytics::sendScreen("Exit");
    // The match is exact and in order, so saveToGallry may add nothing beyond "called".
    EXPECT_THAT(reports[Report::Debug],
                ElementsAre("called", "GoogleAnalyticsJni: Failed to find static method of sendScreen"));
}

}  // namespace
}  // namespace seaglow
