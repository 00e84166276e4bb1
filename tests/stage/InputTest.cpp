/*
 * Sends touches, keys and shakes through the shared input and compares what the listeners noted,
 * in order. A listener that returns true from `began` claims the touch and is told how it goes on;
 * one that returns false is not. The menu item is judged by its picture and by how often it fired.
 */
#include "StageFixture.h"
#include "scene/Transition.h"

namespace seaglow {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class Touches : public StageFixture {
protected:
    /// It notes its name with what it is told.
    TouchListener* addListener(const std::string& name, int z, bool claims = true) {
        const auto noting = [this, name](const char* event) {
            return [this, word = name + event](const Touch&) { notes.push_back(word); };
        };
        const auto began = [claims, tell = noting(" began")](const Touch& touch) {
            tell(touch);
            return claims;
        };
        return scene()
            .addChild(std::make_unique<Node>(), z)
            ->listen(TouchListener{.began = began, .moved = noting(" moved"), .ended = noting(" ended")});
    }

    static void tap(Vec2 place = {0, 0}) {
        input().touchBegan(0, place);
        input().touchEnded(0);
    }
};

TEST_F(Touches, GoToTheTopmostFirstAndNoFurtherThanOneThatSwallows) {
    addListener("middle", 1);
    // Swallowing takes effect only together with claiming. The top one declines, so the middle one
    // hears the touch; that one claims without swallowing, so the popup does too; the popup does
    // both, and the bottom one hears nothing.
    addListener("top", 2, false)->swallows = true;
    addListener("bottom", -1);
    addListener("popup", 0)->swallows = true;
    tap();
    EXPECT_THAT(notes, ElementsAre("top began", "middle began", "popup began", "middle ended", "popup ended"));
}

TEST_F(Touches, ReachNoListenerThatIsOffRemovedOrNewerThanTheTouch) {
    addListener("removed", 0);
    TouchListener* off = addListener("off", 1);
    addListener("opener", 2)->began = [this](const Touch&) {
        addListener("new", -1);
        return false;
    };
    input().touchBegan(0, {0, 0});
    off->enabled = false;
    // The children stand in order of z, and the one added during the touch comes first at -1, so
    // index 1 is "removed" at 0.
    scene().children().at(1)->remove();
    frames(1);
    input().touchMoved(0, {1, 1});
    input().touchEnded(0);
    EXPECT_THAT(notes, ElementsAre("off began", "removed began"));
}

TEST_F(Touches, AndKeysAndShakesAreKeptAwayWhileATransitionRuns) {
    auto next = std::make_unique<Scene>();
    for (Scene* each : {&scene(), next.get()}) {
        // emplace_back returns the new string, which is not empty, so noting the touch also claims
        // it.
        each->listen(TouchListener{.began = [this](const Touch&) { return !notes.emplace_back("touch").empty(); }});
        each->listen(KeyListener{.released = [this](Key) { notes.emplace_back("key"); }});
        each->listen(AccelerationListener{.measured = [this](const Acceleration&) { notes.emplace_back("shake"); }});
    }
    const auto tryEverything = [] {
        tap();
        input().keyReleased(Key::Back);
        input().accelerated({2, 0, 0});
    };
    input().setAccelerometerEnabled(true);
    director().replaceScene(FadeTransition::create(1, std::move(next)));
    // The first try comes before any frame has run, the last after 60 frames of the one-second
    // fade.
    for (int frame = 0; frame <= 60; ++frame) {
        tryEverything();
        frames(1);
    }
    EXPECT_THAT(notes, IsEmpty());
    tryEverything();
    // One note of each kind: the scene that left had listeners too, and they stay silent.
    EXPECT_THAT(notes, ElementsAre("touch", "key", "shake"));
}

TEST_F(Touches, FireAMenuItemOnReleaseInsideItIfVisibleAndEnabled) {
    writePicture("up.png", Red);
    writePicture("down.png", Green);
    int fired = 0;
    MenuItem* item = createButton(
        &scene(), "up.png", "down.png", [&](MenuItem&) { ++fired; }, 100, 100);
    // The button is 10 units wide around (100, 100) and ends at x 105, so (104, 96) is in and
    // (106, 100) is one unit off.
    constexpr Vec2 Inside{104, 96};
    constexpr Vec2 Outside{106, 100};
    const struct {
        const char* name;
        Vec2 down, up;
        bool visible, enabled;
        const char* whileHeld;
        int fired;
    } cases[] = {
        {"a tap", Inside, Inside, true, true, "down.png", 1},
        {"slid off", Inside, Outside, true, true, "up.png", 0},
        {"slid on", Outside, Inside, true, true, "up.png", 0},
        {"in a hidden menu", Inside, Inside, false, true, "up.png", 0},
        {"disabled", Inside, Inside, true, false, "up.png", 0},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        // One item serves every row, so the count and both flags are set anew.
        fired = 0;
        item->parent()->setVisible(row.visible);
        item->setEnabled(row.enabled);
        input().touchBegan(0, row.down);
        input().touchMoved(0, row.up);
        EXPECT_EQ(item->picture(), row.whileHeld);
        input().touchEnded(0);
        EXPECT_EQ(fired, row.fired);
        EXPECT_EQ(item->picture(), "up.png");
    }
}

}  // namespace
}  // namespace seaglow
