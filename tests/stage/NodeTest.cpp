/*
 * Checks how nodes are drawn in order, placed, hit by points and given time, by building small
 * trees on the stage of StageFixture. Time moves on as a test calls frames or pass, with 60 frames
 * to the second, so a test can say in which frame something happens. Actions and timers write into
 * the fixture's notes, whose order shows what ran.
 */
#include "StageFixture.h"
#include "scene/Transition.h"

namespace seaglow {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

using Nodes = StageFixture;

TEST_F(Nodes, DrawByZThenInTheOrderAddedUnlessAGlobalZOverrides) {
    Node* parent = add();
    parent->setTag(0);
    for (int tag = 1; const int z : {2, 0, -1, 0, 2}) parent->addChild(std::make_unique<Node>(), z, tag++);
    const auto order = [&] {
        std::vector<int> tags;
        for (const PlacedNode& placed : inDrawingOrder(*parent)) tags.push_back(placed.node->tag());
        return tags;
    };
    EXPECT_THAT(order(), ElementsAre(3, 0, 2, 4, 1, 5));
    // A node given a new z counts as the last one at that z: tag 2 now comes after tag 5, though
    // it was added before it.
    parent->childByTag(2)->setZ(2);
    EXPECT_THAT(order(), ElementsAre(3, 0, 4, 1, 5, 2));
    parent->childByTag(3)->setGlobalZ(1);
    EXPECT_THAT(order(), ElementsAre(0, 4, 1, 5, 2, 3));
    // Set on 5 before 1, yet they draw as 1, 5: within one global z the order of the tree decides,
    // not that of the calls.
    for (const int tag : {5, 1}) parent->childByTag(tag)->setGlobalZ(-1);
    EXPECT_THAT(order(), ElementsAre(1, 5, 0, 4, 2, 3));
}

TEST_F(Nodes, ALayerIsPlacedByItsCornerAndScalesAboutItsCentre) {
    auto* layer = add<Layer>();
    layer->setScaleY(0.8F);
    layer->setPosition({10, 0});
    // The layer is 1024 high, so its centre is at 512, and y = -128 goes to 512 + (-128 - 512) *
    // 0.8 = 0.
    EXPECT_THAT(layer->toWorld({0, -128}), IsAt(Vec2{10, 0}));
    EXPECT_THAT(layer->toLocal({778, 1024}), IsAt(Vec2{768, 1152}));
}

TEST_F(Nodes, ABoxIsInTheParentsSpaceAndFollowsScaleAndRotation) {
    Node* parent = add();
    parent->setPosition({500, 500});
    Node* node = parent->addChild(std::make_unique<Node>());
    node->setSize({40, 20});
    node->setPosition({100, 100});
    node->setVisible(false);
    const struct {
        Vec2 anchor, scale;
        float rotation;
        Vec2 low, high;
    } cases[] = {
        {{0.5, 0.5}, {1, 1}, 0, {80, 90}, {120, 110}},
        {{0, 0}, {-2, 3}, 0, {20, 100}, {100, 160}},
        {{0, 0}, {1, 1}, 90, {100, 60}, {120, 100}},  // clockwise
    };
    // With scale -2 the width of 40 reaches 80 to the left of the anchor, from 20 to 100, and the
    // box still gives its low corner first.
    for (const auto& [anchor, scale, rotation, low, high] : cases) {
        node->setAnchor(anchor);
        node->setScale(scale);
        node->setRotation(rotation);
        const Rect box = node->box();
        EXPECT_THAT(Vec2(box.x, box.y), IsAt(low));
        EXPECT_THAT(Vec2(box.right(), box.top()), IsAt(high));
    }
    node->setRotation(0);
    EXPECT_TRUE(node->isUnder({600, 600}));
    EXPECT_TRUE(node->isUnder({640, 620}));
    EXPECT_FALSE(node->isUnder({640.1, 620}));

    node->setPosition({0, 0});
    parent->setScale(0);
    EXPECT_FALSE(node->isUnder({500, 500}));
}

TEST_F(Nodes, OneShrunkToScaleZeroHoldsNoPointNotEvenItsAnchorButOneOfNoSizeHoldsItsPlace) {
    Node* parent = add();
    parent->setPosition({500, 500});
    Node* node = parent->addChild(std::make_unique<Node>());
    node->setPosition({100, 100});
    const struct {
        Size size;
        Vec2 scale;
        bool holdsItsPlace;
    } cases[] = {
        {{40, 20}, {1, 1}, true},  {{40, 20}, {0, 0}, false}, {{40, 20}, {0, 3}, false},
        {{40, 20}, {2, 0}, false}, {{0, 0}, {1, 1}, true},    {{0, 0}, {0, 3}, true},
    };
    // A size of zero is a point that can be hit, even at scale (0, 3), while a real size squeezed
    // to nothing on either axis can't. holds takes a point in the parent's space and isUnder one
    // in the world, hence (100, 100) and (600, 600).
    for (const auto& [size, scale, holdsItsPlace] : cases) {
        node->setSize(size);
        node->setScale(scale);
        EXPECT_EQ(node->holds({100, 100}), holdsItsPlace)
            << size.width << " wide at scale " << scale.x << ", " << scale.y;
        EXPECT_EQ(node->isUnder({600, 600}), holdsItsPlace)
            << size.width << " wide at scale " << scale.x << ", " << scale.y;
    }
}

TEST_F(Nodes, OneThatRemovesItselfLivesUntilTheFrameEndsButDoesNothingMore) {
    Node* parent = add();
    Node* child = parent->addChild(std::make_unique<Node>());
    const Handle<Node> handle = child;
    auto life = std::make_shared<int>();
    const std::weak_ptr<int> watch = life;
    // The listener owns the last reference to life, so watch expires when the child itself is
    // freed.
    child->listen(KeyListener{.released = [life = std::move(life)](Key) {}});
    child->run(sequence(call([&] {
                            parent->remove();
                            EXPECT_FALSE(handle);
                        }),
                        note("the next step")));
    child->run(note("another action"));
    child->scheduleOnce("timer", 0, [this] { notes.emplace_back("a timer"); });
    // A node outside the removed branch looks at watch within the same frame. Freeing the child at
    // once would destroy the action that is still running.
    add()->scheduleOnce("later", 0, [&] { notes.emplace_back(watch.expired() ? "freed" : "in memory"); });
    frames(1);
    EXPECT_THAT(notes, ElementsAre("in memory"));
    EXPECT_TRUE(watch.expired());
}

TEST_F(Nodes, WorkOnlyInARunningSceneThatIsNotPaused) {
    auto next = std::make_unique<Scene>();
    next->run(note("action"));
    next->scheduleOnce("timer", 0, [this] { notes.emplace_back("timer"); });
    pass(1);
    director().replaceScene(std::move(next));
    // The frame that brings the scene in runs neither its action nor its timer, as notes is still
    // empty after it.
    frames(1);
    director().pause();
    pass(1);
    EXPECT_THAT(notes, IsEmpty());
    director().resume();
    frames(1);
    EXPECT_THAT(notes, ElementsAre("action", "timer"));
}

struct Ticker : Node {
    void tick() { ++ticks; }
    // Asks for itself again from inside its own call. A timer that is firing must no longer count
    // as pending, or this request would be ignored. It then fires in the next frame, not in the
    // same one.
    void tickAndAskAgain() {
        ++ticks;
        scheduleOnce(&Ticker::tickAndAskAgain, 0);
    }
    int ticks = 0;
};

TEST_F(Nodes, APendingTimerKeepsItsFirstTime) {
    auto* node = add<Ticker>();
    // The first delay, 1 second, holds against both a shorter and a longer one. Both kinds of key
    // fire in frame 60, giving 1 + 10, and a 5 second request that was kept would show in the 6
    // seconds after.
    for (const float delay : {1.F, 0.1F, 5.F}) {
        node->scheduleOnce(&Ticker::tick, delay);
        node->scheduleOnce("key", delay, [node] { node->ticks += 10; });
    }
    frames(59);
    EXPECT_EQ(node->ticks, 0);
    frames(1);
    EXPECT_EQ(node->ticks, 11);
    pass(6);
    EXPECT_EQ(node->ticks, 11);
}

TEST_F(Nodes, RepeatingTimersFireOnceAFrameUntilCancelled) {
    auto* node = add<Ticker>();
    node->scheduleOnce(&Ticker::tickAndAskAgain, 0);
    node->scheduleEveryFrame(&Ticker::tick);
    frames(3);
    EXPECT_EQ(node->ticks, 6);
    node->unschedule(&Ticker::tick);
    frames(3);
    EXPECT_EQ(node->ticks, 9);
}

TEST_F(Nodes, APushedSceneHoldsTheOneBeneathStill) {
    scene().run(sequence(wait(0.5), note("beneath")));
    director().pushScene(std::make_unique<Scene>());
    pass(1);
    EXPECT_THAT(notes, IsEmpty());
    director().popScene();
    pass(0.6);
    EXPECT_THAT(notes, ElementsAre("beneath"));
}

TEST_F(Nodes, TheFadeGoesThroughBlack) {
    writePicture("red.png", Red);
    writePicture("green.png", Green);
    // A high global z must not lift the old picture out of the fade: it darkens with its scene.
    addInCorner("red.png")->setGlobalZ(6);
    auto next = std::make_unique<Scene>();
    const Handle<Scene> incoming = next.get();
    createSprite(next.get(), "green.png", 5, 5);
    director().replaceScene(FadeTransition::create(1, std::move(next)));
    frames(1);
    // Half a second out and half a second in: at 0.25 the red is at half, 128 of 255, at 0.5 all
    // is black, and at 0.75 the green is at half.
    for (const Colour expected : {Colour{128, 0, 0}, Black, Colour{0, 128, 0}, Green}) {
        pass(0.25);
        EXPECT_THAT(pixel(5, 5), LooksLike(expected));
    }
    EXPECT_EQ(&scene(), incoming.get());
}

}  // namespace
}  // namespace seaglow
