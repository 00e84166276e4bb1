/*
 * Plays the animations of a small skeleton, loaded afresh for each test, and checks what comes of
 * them by bone positions, pixels and the names of the current animations. Animations run on
 * numbered tracks, and those added to a track wait there for their turn.
 */
#include "StageFixture.h"

namespace seaglow {
namespace {

using testing::ElementsAre;

class Skeletons : public StageFixture {
protected:
    Skeletons() {
        writeSkeleton("doll");
        doll = add<Skeleton>(SkeletonData::load("doll.json", "doll.atlas"));
    }

    Skeleton* doll;
};

TEST_F(Skeletons, MoveTheirBonesAndSwapTheirParts) {
    EXPECT_EQ(pixel(25, 5), Red);
    doll->setAnimation(1, "Lift", false);
    pass(0.25);
    EXPECT_THAT(doll->bonePosition("hand"), IsAt(Vec2{20, 6.25}));
    // Lift doesn't loop, so 2.25 seconds after its start it holds its last pose.
    pass(2);
    EXPECT_EQ(pixel(25, 45), Green);
    EXPECT_EQ(pixel(25, 5), Transparent);
    doll->setPosition({100, 100});
    EXPECT_EQ(doll->box(), (Rect{100, 100, 30, 50}));

    doll->setAnimation(2, "TurnOnTap", false);
    pass(1);
    EXPECT_THAT(doll->bonePosition("hand"), IsAt(Vec2{-80, 40}));
}

TEST_F(Skeletons, AQueuedAnimationStartsWhenTheOneBeforeEndsItsPass) {
    doll->setAnimation(1, "Idle", true);
    pass(2.5);
    doll->addAnimation(1, "Lift", true);
    doll->addAnimation(1, "TurnOnTap", false);
    doll->addAnimation(1, "Idle", false, 0.25);
    std::vector<std::pair<int, std::string>> starts;
    for (int frame = 1; frame <= 600; ++frame) {
        const std::string before = doll->currentAnimation(1);
        frames(1);
        if (doll->currentAnimation(1) != before) starts.emplace_back(frame, doll->currentAnimation(1));
    }
    using testing::Pair;
    // Idle's pass ends 3 seconds in, 30 frames after the 2.5 seconds already passed. Lift, though
    // looped, gives way after one pass of 60 frames. The delay of the last one isn't counted from
    // TurnOnTap's start, or its 15 frames would give 105.
    EXPECT_THAT(starts, ElementsAre(Pair(30, "Lift"), Pair(90, "TurnOnTap"), Pair(135, "Idle")));
    EXPECT_FALSE(doll->hasQueuedAnimation(1));
}

TEST_F(Skeletons, AChangeOfAnimationIsCrossFaded) {
    doll->addAnimation(1, "Lift", false);
    doll->addAnimation(1, "Idle", false);
    pass(1);
    // A cut to Idle would move the hand by more than 8 in one frame. Instead it gets there within
    // 12 frames, 0.2 seconds.
    for (int frame = 0; frame < 12; ++frame) {
        const float before = doll->bonePosition("hand").y;
        frames(1);
        EXPECT_NEAR(doll->bonePosition("hand").y, before, 8);
    }
    EXPECT_THAT(doll->bonePosition("hand"), IsAt(Vec2{20, 0}));
}

TEST_F(Skeletons, AnimationsLeaveSlotColoursAlone) {
    doll->setSlotAlpha("glove_1", 0.5);
    doll->setAnimation(1, "Lift", false);
    pass(1);
    EXPECT_THAT(pixel(25, 45), LooksLike(Colour{0, 128, 0, 128}));
}

TEST_F(Skeletons, WhatIsMissingIsReportedOnceAndChangesNothing) {
    doll->setAnimation(1, "Lift", true);
    // The second round must add nothing to the reports, which list each missing name once.
    for (int time = 0; time < 2; ++time) {
        EXPECT_FALSE(doll->setAnimation(1, "Dance", true));
        HideSlot(doll, "hat");
        EXPECT_FALSE(doll->boneTransform("tail"));
    }
    EXPECT_EQ(doll->currentAnimation(1), "Lift");
    EXPECT_THAT(reports[Report::Missing], ElementsAre("Dance", "hat", "tail"));
}

}  // namespace
}  // namespace seaglow
