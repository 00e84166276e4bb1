/*
 * Runs actions on nodes while the test itself moves time on, by `frames` or by `pass` in seconds,
 * and checks where the nodes end up and in which order the steps took place. Sixty frames make a
 * second. Steps that leave no trace on a node are followed through `note`, whose texts gather in
 * `notes`.
 */
#include "StageFixture.h"

namespace seaglow {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

using Actions = StageFixture;

TEST_F(Actions, FollowTheirCurvesAndArriveExactly) {
    const auto slide = [] { return moveTo(1, {100.1, 0}); };
    // Not const, as each action is moved out of its case into the node. A quarter of the way, the
    // first of two jumps is at its full height of 30, and a slide that eases back in is still
    // behind its start.
    struct {
        const char* name;
        Action action;
        Vec2 atAQuarter;
    } cases[] = {
        {"move", slide(), {25.025, 0}},
        {"two jumps", jumpTo(1, {100.1, 0}, 30, 2), {25.025, 30}},
        {"back in", easeBackIn(slide()), {-6.42, 0}},
        {"back out", easeBackOut(slide()), {81.823, 0}},
        {"back in and out", easeBackInOut(slide()), {-9.978, 0}},
        {"bounce in and out", easeBounceInOut(slide()), {11.73, 0}},
        {"sine out", easeSineOut(slide()), {38.307, 0}},
    };
    for (auto& [name, action, atAQuarter] : cases) {
        SCOPED_TRACE(name);
        Node* node = add();
        node->run(std::move(action));
        frames(15);
        EXPECT_THAT(node->position(), IsAt(atAQuarter));
        // 15 + 44 frames are one short of the second, so the action must still run; the 60th ends
        // it, exactly on the target and not merely near it.
        frames(44);
        EXPECT_TRUE(node->runsAction());
        frames(1);
        EXPECT_FALSE(node->runsAction());
        EXPECT_EQ(node->position(), Vec2(100.1, 0));
    }
}

TEST_F(Actions, AFadeFrom254ArrivesOnlyAtItsEnd) {
    Node* node = add();
    node->setOpacity(254);
    node->run(fadeIn(3));
    // After 179 of 180 frames the value is about 254.99, which must not be rounded up to 255.
    frames(179);
    EXPECT_EQ(node->opacity(), 254);
    frames(1);
    EXPECT_EQ(node->opacity(), 255);
}

TEST_F(Actions, MovesAndJumpsOnOneNodeAddUp) {
    Node* node = add();
    node->run(moveTo(1, {100, 0}));
    node->run(jumpBy(0.5, {0, 40}, 70));
    node->run(sequence(wait(0.2), moveBy(0.3, {5, 5})));
    pass(1);
    // Each action adds its own share and overwrites no other's: 100 + 5 across and 40 + 5 up, the
    // jump's height of 70 being gone once it lands.
    EXPECT_THAT(node->position(), IsAt(Vec2{105, 45}));
}

TEST_F(Actions, RotateToTurnsTheShorterWay) {
    const struct {
        // From 10 to 350 is 20 degrees back, so half way is 0. A start of 720 counts as 0, which
        // puts half way to 90 at 45.
        float from, to, halfWay;
    } cases[] = {{10, 350, 0}, {350, 10, 360}, {-170, 170, -180}, {720, 90, 45}};
    for (const auto& [from, to, halfWay] : cases) {
        Node* node = add();
        node->setRotation(from);
        node->run(rotateTo(1, to));
        pass(0.5);
        EXPECT_NEAR(node->rotation(), halfWay, 0.01) << from << " to " << to;
    }
}

TEST_F(Actions, OneOfNoLengthRunsOnTheNextTick) {
    Node* node = add();
    node->run(scaleTo(0, 2));
    node->run(easeBackOut(moveTo(0, {3, 4})));
    // An action started during a tick waits for the next one, so its note is missing after the
    // first frame.
    node->run(call([&] { node->run(note("second tick")); }));
    // Rounds that take no time must not keep the tick from ending.
    node->run(forever(rotateBy(0, 1)));
    EXPECT_EQ(node->scale(), Vec2(1));
    frames(1);
    EXPECT_EQ(node->scale(), Vec2(2));
    EXPECT_EQ(node->position(), Vec2(3, 4));
    EXPECT_THAT(notes, IsEmpty());
    frames(1);
    EXPECT_THAT(notes, ElementsAre("second tick"));
}

TEST_F(Actions, ASequenceDropsNoStepHoweverLongTheTick) {
    Node* node = add();
    node->run(sequence(note("first"), repeat(3, moveBy(0.1, {1, 0}), note("round")),
                       together(fadeTo(0.2, 7), sequence(wait(0.1), note("beside"))), tintTo(1, Red), note("last")));
    EXPECT_EQ(node->runningActions(), 1);
    // A single tick far longer than the 1.5 s of the whole sequence still has to pass through each
    // step in order.
    director().step(100);
    EXPECT_THAT(notes, ElementsAre("first", "round", "round", "round", "beside", "last"));
    EXPECT_THAT(node->position(), IsAt(Vec2{3, 0}));
    EXPECT_EQ(node->shownColour(), (Colour{255, 0, 0, 7}));
    EXPECT_EQ(node->runningActions(), 0);
}

TEST_F(Actions, ForeverKeepsTimeAlthoughItsRoundsEndBetweenFrames) {
    add()->run(forever(wait(0.07), note("round")));
    // A round lasts 4.2 frames. The 100th ends at 7.0 s and the next would at 7.07 s; if each
    // round waited for a whole frame, only 84 would fit.
    pass(7.05);
    EXPECT_EQ(notes.size(), 100);
}

TEST_F(Actions, ARoundOfStepsStartsThemAfreshAndEndsWhereOneStopsTheTarget) {
    // Stops the node from within its third round, between the two moves.
    const auto third = [](Node* node, int& rounds) {
        return call([node, &rounds] {
            if (++rounds == 3) node->stopActions();
        });
    };
    const struct {
        const char* name;
        Action (*rounds)(Action, Action, Action);
    } cases[] = {
        {"forever", [](Action a, Action b, Action c) { return forever(std::move(a), std::move(b), std::move(c)); }},
        {"five times",
         [](Action a, Action b, Action c) { return repeat(5, std::move(a), std::move(b), std::move(c)); }},
    };
    for (const auto& [name, makeRounds] : cases) {
        SCOPED_TRACE(name);
        Node* node = add();
        int rounds = 0;
        node->run(makeRounds(moveBy(0.5, {10, 0}), third(node, rounds), moveBy(0.5, {0, 10})));
        pass(1);
        EXPECT_THAT(node->position(), IsAt(Vec2{10, 10}));
        pass(4);
        EXPECT_EQ(rounds, 3);
        // Three moves across but only two up, since the stop in the third round comes before its
        // second move.
        EXPECT_THAT(node->position(), IsAt(Vec2{30, 20}));
        EXPECT_FALSE(node->runsAction());
    }
}

TEST_F(Actions, AStepThatStopsItsTargetEndsTheRestButRemoveSelfDoesNot) {
    Node* node = add();
    // The note is started after the stop, so it outlives the sequence that is being stopped.
    const auto startAfresh = [&] {
        node->stopActions();
        node->run(note("afresh"));
    };
    node->run(sequence(wait(0.1), together(call(startAfresh), note("beside")), note("after")));
    // A handle, unlike a plain pointer, can tell afterwards that the node is gone.
    const Handle<Node> leaver = add();
    leaver->run(sequence(wait(0.5), removeSelf(), note("same instant"), wait(0.1), note("later")));
    pass(1);
    // The stop cuts off both "beside" and "after". Removal lets the steps of that instant finish,
    // but the wait after them never ends.
    EXPECT_THAT(notes, ElementsAre("afresh", "same instant"));
    EXPECT_FALSE(leaver);
}

}  // namespace
}  // namespace seaglow
