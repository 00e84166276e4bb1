/*
 * Steps the director frame by frame and notes what happens in which order: which scene runs, where
 * a node that had to wait ends up, and on which thread a task is carried out. The helpers at the
 * top make scenes that carry a name, fades of half a second into them, and scenes that ask for
 * another change while they run. A test asks first, then steps, then looks, since changes and
 * handed over tasks wait for a frame.
 */
#include <thread>

#include "StageFixture.h"
#include "scene/Transition.h"

namespace seaglow {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

using Directing = StageFixture;

/// A scene that says which it is.
struct Named : Scene {
    explicit Named(std::string name) : name(std::move(name)) {}
    std::string name;
};

std::unique_ptr<Scene> named(const char* name) { return std::make_unique<Named>(name); }

std::unique_ptr<Scene> fadeInto(std::unique_ptr<Scene> scene) { return FadeTransition::create(0.5, std::move(scene)); }

/// Has `scene` ask for a change a fifth of a second after it starts, which is halfway through a fade to it or from it.
std::unique_ptr<Scene> asking(std::unique_ptr<Scene> scene, void (*ask)()) {
    scene->scheduleOnce("ask", 0.2, ask);
    return scene;
}

/// Does its work in every frame.
struct Ticking : Node {
    Ticking() { scheduleUpdate(); }
    void update(float /*seconds*/) override { tick(); }
    std::function<void()> tick;
};

void replaceWithB() { director().replaceScene(named("B")); }

TEST_F(Directing, AChangeAskedForWhileAnotherIsOnItsWayWaitsForItUnlessItsSceneHasLeft) {
    // `shown` lists the named scenes in the order in which they come to run after "first", and
    // `dropped` counts the requests given up. When the incoming scene asks twice, A asks for B and
    // then for C: B comes, A has left by then, and C is dropped.
    const struct {
        const char* name;
        void (*ask)(Scene& first);
        Texts shown;
        size_t dropped;
    } cases[] = {
        {"from outside during a fade",
         [](Scene&) {
             director().replaceScene(fadeInto(named("A")));
             // Ten frames are about 0.17 of the fade's 0.5 seconds, so B is asked for in the
             // middle of it.
             frames(10);
             replaceWithB();
         },
         {"A", "B"},
         0},
        {"by the incoming scene during a fade",
         [](Scene&) { director().replaceScene(fadeInto(asking(named("A"), replaceWithB))); },
         {"A", "B"},
         0},
        {"by the transition's own nodes",
         [](Scene&) {
             auto fade = fadeInto(named("A"));
             fade->scheduleOnce("ask", 0.2, replaceWithB);
             director().replaceScene(std::move(fade));
         },
         {"A", "B"},
         0},
        {"by the outgoing scene during a fade",
         [](Scene& first) {
             first.scheduleOnce("ask", 0.2, replaceWithB);
             director().replaceScene(fadeInto(named("A")));
         },
         {"A"},
         1},
        {"twice by the incoming scene during a fade",
         [](Scene&) {
             director().replaceScene(fadeInto(asking(named("A"), [] {
                 replaceWithB();
                 director().replaceScene(named("C"));
             })));
         },
         {"A", "B"},
         1},
        {"twice by the running scene in one frame",
         [](Scene& first) {
             first.scheduleOnce("ask", 0, [] {
                 director().replaceScene(fadeInto(named("A")));
                 replaceWithB();
             });
         },
         {"A"},
         1},
        {"twice from outside in one frame",
         [](Scene&) {
             director().replaceScene(named("A"));
             replaceWithB();
         },
         {"A"},
         1},
        {"a pop from outside during a pushed fade",
         [](Scene&) {
             director().pushScene(fadeInto(named("A")));
             frames(10);
             director().popScene();
         },
         {"A", "first"},
         0},
    };
    for (const auto& [name, ask, shown, dropped] : cases) {
        SCOPED_TRACE(name);
        director().clear();
        reports.clear();
        director().replaceScene(named("first"));
        // Starting from the first scene keeps it out of `seen` unless it comes back, as it does
        // after the pop.
        const Scene* last = director().runningScene();
        ask(*director().runningScene());
        Texts seen;
        std::vector<bool> changing;
        for (int frame = 0; frame < 120; ++frame) {
            frames(1);
            changing.push_back(director().isChangingScene());
            // A transition is no Named, so the cast gives null while one runs and those frames are
            // skipped.
            if (auto* running = dynamic_cast<Named*>(director().runningScene()); running && running != last) {
                seen.push_back(running->name);
                last = running;
            }
        }
        EXPECT_EQ(seen, shown);
        // Input stays off from the first request until the last change is over.
        EXPECT_TRUE(std::ranges::is_sorted(changing, std::greater<>()));
        EXPECT_FALSE(changing.back());
        EXPECT_EQ(std::ranges::count(reports[Report::Debug], "A change of scene is dropped: its scene has left"),
                  dropped);
    }
}

constexpr Vec2 Way{10, 0};

TEST_F(Directing, AnActionRunWhileItsNodeWaitsOutsideTheRunningSceneStartsOnceItIsIn) {
    // Each runs a move on a node that is not stepped for a while, and then lets it in.
    const struct {
        const char* name;
        Node* (*wait)(Scene& running);
    } cases[] = {
        {"in a scene still to come",
         [](Scene&) {
             auto coming = named("coming");
             Node* node = coming->addChild(std::make_unique<Node>());
             node->run(moveBy(0.5, Way));
             pass(0.5);
             director().replaceScene(std::move(coming));
             return node;
         }},
        {"in a scene under another",
         [](Scene& running) {
             Node* node = running.addChild(std::make_unique<Node>());
             director().pushScene(named("over"));
             pass(0.2);
             node->run(moveBy(0.5, Way));
             pass(0.5);
             director().popScene();
             return node;
         }},
        {"outside the tree",
         [](Scene& running) {
             auto loose = std::make_unique<Node>();
             loose->run(moveBy(0.5, Way));
             pass(0.5);
             return running.addChild(std::move(loose));
         }},
    };
    for (const auto& [name, wait] : cases) {
        pass(0.1);
        Node* node = wait(scene());
        // The move takes half a second and now gets a whole one in the running scene, after a wait
        // that already lasted as long as the move.
        pass(1);
        EXPECT_EQ(node->position(), Way) << name;
    }
}

TEST_F(Directing, RunsWhatOtherThreadsHandOverAtTheStartOfTheNextFrame) {
    Texts done;
    const auto stepping = std::this_thread::get_id();
    const auto note = [&](std::string what) {
        // A task that runs on any thread but the stepping one leaves "elsewhere" instead of its
        // name, which fails the comparisons below.
        return [&done, stepping, what] { done.push_back(std::this_thread::get_id() == stepping ? what : "elsewhere"); };
    };
    add<Ticking>()->tick = [&] { done.emplace_back("frame"); };
    std::thread([&] {
        for (const char* task : {"first", "second"}) director().handOver(note(task));
        // The outer task runs in the first frame, and what it hands over then waits for the
        // second, so its note stands after the first "frame".
        director().handOver([&] { director().handOver(note("handed over by a task")); });
    }).join();
    // The thread has been joined, so an empty list shows that handing over runs nothing by itself.
    EXPECT_THAT(done, IsEmpty());
    frames(2);
    EXPECT_THAT(done, ElementsAre("first", "second", "frame", "handed over by a task", "frame"));
    done.clear();
    // A paused director keeps the task and runs it in the first frame after resume.
    director().pause();
    director().handOver(note("while paused"));
    frames(1);
    EXPECT_THAT(done, IsEmpty());
    director().resume();
    frames(1);
    EXPECT_THAT(done, ElementsAre("while paused", "frame"));
}

}  // namespace
}  // namespace seaglow
