/*
 * Plays level 4, from the lid and the sponge to the injection and the bandage, and checks where
 * tools rest, what is heard and what is stored. The level's walkthrough is the list Steps, whose
 * functions have to be played in order on one Driver. playThrough runs the list up to a given
 * step, and other tests loop over it themselves and look into the game after each step. Tests that
 * try several variants build a new Driver for each, so that no variant inherits the state of
 * another.
 */
#include <gmock/gmock.h>

#include <algorithm>

#include "Level4.h"
#include "Walkthroughs.h"
#include "WindowEvents.h"
#include "storage/Store.h"

namespace seaglow::level4 {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using Step = void (*)(Driver&);

// Plays up to and including `last`, which is recognised by comparing function pointers. A function
// that isn't in the list would let the whole level be played.
void playThrough(Driver& game, Step last) {
    for (const Step step : Steps) {
        step(game);
        if (step == last) return;
    }
}

/// The level's own pictures, without its furniture.
std::vector<std::string> toolsInSight(const Driver& game) {
    std::vector<std::string> names;
    for (const auto& shown : game.nodes()) {
        const bool isFurniture = shown.name == "P4_BG.png" || shown.name == "P4_panel.png";
        const bool isHint = shown.name == Arrow || shown.name == ShakeHint;
        // The hints are added by name, as they too must be gone once the shelf is cleared. Opacity
        // isn't looked at, so even a faded tool that is still in the scene counts.
        if (isHint || (shown.name.starts_with("P4_") && !isFurniture)) names.push_back(shown.name);
    }
    return names;
}

// Each axis is compared on its own and has to be less than half a unit off.
MATCHER_P(IsAt, place, "") { return std::abs(arg.x - place.x) < 0.5 && std::abs(arg.y - place.y) < 0.5; }

TEST(Level4, IsPlayedToItsEnd) {
    Driver game({.level = 4});
    playLevel4(game);

    EXPECT_EQ(store().getInt("LastCompleteLevel"), 4);
    const std::vector<std::string> guidance{"Open the lid.mp3",
                                            "Deep the cotton swab.mp3",
                                            "Apply it.mp3",
                                            "Nice.mp3",
                                            "Fix the needle.mp3",
                                            "Take the bottle.mp3",
                                            "Take the medicine.mp3",
                                            "Feel the syringe with medicine.mp3",
                                            "Now get the injection.mp3",
                                            "weldone.mp3",
                                            "Select a nice bandage.mp3"};
    // Comparing with the whole list checks the order as well, and that no line is left out or said
    // twice.
    EXPECT_EQ(game.heardAmong(guidance), guidance);
    EXPECT_THAT(game.names("missing"), IsEmpty());
}

TEST(Level4, TicksTheCheckListAsItemsAreDone) {
    Driver game({.level = 4});
    std::vector<long> ticks;
    for (const Step step : Steps) {
        step(game);
        // Looks at the list after every step and closes it again, so that the next step finds the
        // level as it left it. The numbers below stay the same where a step completes no item.
        game.tap(game.placeOf("chList_icon.png"));
        game.wait(3);
        ticks.push_back(std::ranges::count_if(
            game.nodes(), [](const auto& shown) { return shown.name == "chList_Right.png" && shown.opacity > 0; }));
        game.back();
        game.wait(1);
    }
    EXPECT_THAT(ticks, ElementsAre(0, 1, 1, 2, 3, 3, 4, 4, 4, 5, 5));
}

TEST(Level4, ADroppedToolGoesHomeAndGetsItsHintAgain) {
    struct Drop {
        Step before;
        const char* tool;
        Vec2 home;
        float angle;
        float hintX;
    };
    // Each entry names the step after which its tool lies ready, and where that tool rests. The
    // hint needn't be above the tool: the sponges rest at x 690, but their arrow is at 560.
    const std::array<Drop, 5> drops{{
        {openLid, DrySponge, {690, 235}, 0, 560},
        {dipSponge, WetSponge, {690, 235}, 0, 560},
        {cleanWound, Needle, {502, 175}, 0, 502},
        {fitNeedle, MedicineBottle, {562, 281}, 0, 562},
        {shakeBottle, Syringe, {210, 255}, -135, 210},
    }};
    Driver game({.level = 4});
    for (const Step step : Steps) {
        step(game);
        const auto drop = std::ranges::find(drops, step, &Drop::before);
        // After the other steps there is no tool to drop, and the walkthrough just goes on. It
        // also goes on after a drop, so the dropped tool has to remain usable.
        if (drop == drops.end()) continue;
        SCOPED_TRACE(drop->tool);
        // The two sounds of putting a tool back must come from this drop and not from an earlier
        // step.
        game.clearEvents();
        game.down(game.placeOf(drop->tool));
        game.move({600, 700});
        // The tool is carried above the finger, which is at 700.
        EXPECT_GT(game.placeOf(drop->tool).y, 700);
        EXPECT_FALSE(game.sees("setting_menu.png"));
        game.up();
        game.wait(0.7);

        const Node* tool = game.find(drop->tool).value().node;
        EXPECT_THAT(tool->position(), IsAt(drop->home));
        EXPECT_NEAR(tool->rotation(), drop->angle, 0.1);
        EXPECT_NEAR(game.placeOf(Arrow).x, drop->hintX, 0.5);
        EXPECT_TRUE(game.heard("Tool exit.mp3") && game.heard("Tool Put sound.mp3"));
        EXPECT_TRUE(game.sees("setting_menu.png"));
    }
}

TEST(Level4, TheSyringesStrokingHintEndsOnItAndStaysOffHerFace) {
    struct Stroke {
        Step before;
        const char* name;
    };
    const std::array<Stroke, 2> strokes{{{dockSyringe, "draw"}, {drawMedicine, "inject"}}};
    Driver game({.level = 4});
    for (const Step step : Steps) {
        step(game);
        const auto stroke = std::ranges::find(strokes, step, &Stroke::before);
        if (stroke == strokes.end()) continue;
        SCOPED_TRACE(stroke->name);
        // Over a stroke and a half, as it rises or falls and is hidden on the way back.
        int onHerFace = 0;
        int ends = 0;
        int endsOnTheSyringe = 0;
        std::optional<Rect> previous;
        // 90 frames of a sixtieth of a second make the 1.5 s that are watched.
        for (int frame = 0; frame < 90; ++frame) {
            const auto arrow = game.find(Arrow);
            // From her mouth up to her brows, and as wide as from one eye to the other.
            const Rect face =
                Rect::between(game.bonePlace("Lips") - Vec2{55, 20}, game.bonePlace("brows") + Vec2{55, 0});
            if (arrow && arrow->box.overlaps(face)) ++onHerFace;
            // The arrow was there in the last frame and is gone in this one, so a stroke has just
            // ended. `previous` still has its last box, which must touch the syringe.
            if (!arrow && previous) {
                ++ends;
                if (previous->overlaps(game.find(Syringe).value().box)) ++endsOnTheSyringe;
            }
            previous = arrow ? std::optional(arrow->box) : std::nullopt;
            game.wait(1.0 / 60);
        }
        EXPECT_EQ(onHerFace, 0);
        // Without at least one end, the comparison below would hold for 0 and 0 and prove nothing.
        EXPECT_GT(ends, 0);
        EXPECT_EQ(endsOnTheSyringe, ends);
    }
}

TEST(Level4, ASecondTapDoesNotKnockTheLidOffItsCourse) {
    Driver game({.level = 4});
    begin(game);
    game.tap(game.placeOf(Lid));
    game.wait(0.7);
    // The lid is still on its way after 0.7 s, so this tap hits it in flight. It must land where a
    // single tap would have sent it.
    game.tap(game.placeOf(Lid));
    game.wait(1.5);
    EXPECT_THAT(game.placeOf(Lid), IsAt(Vec2{339.8, 131.61}));
}

TEST(Level4, TheWoundTakes45RubsOfTheWetSponge) {
    Driver game({.level = 4});
    const auto rub = [&](Vec2 place, int times) {
        for (int rubs = 0; rubs < times; ++rubs) game.move(place + Vec2{rubs % 2, 0});
    };
    // The slot's alpha rises as the wound gets cleaner: 0 is untouched and 1 is done.
    const auto cleanness = [&] { return game.skeleton()->slotAlpha("wound"); };
    playThrough(game, openLid);
    game.down(game.placeOf(DrySponge));
    // The dry sponge is rubbed at the right place, but must achieve nothing.
    rub(RubPlace, 20);
    game.up();
    game.wait(1);
    EXPECT_EQ(cleanness(), 0);

    dipSponge(game);
    game.down(game.placeOf(WetSponge));
    // These 20 rubs are 40 units off and must not count. The 44 that follow in the same hold leave
    // the wound at 0.8, and the forty-fifth takes it to 1 at once.
    rub(RubPlace + Vec2{40, 0}, 20);
    rub(RubPlace, 44);
    EXPECT_NEAR(cleanness(), 0.8, 0.01);
    EXPECT_EQ(game.count("sound", "cotton bud rub.mp3"), 2);
    rub(RubPlace, 1);
    EXPECT_EQ(cleanness(), 1);
}

TEST(Level4, OnlyAFirmShakeAlongTheDeviceCounts) {
    // Both directions along the device have to work, each in a game of its own.
    for (const double firm : {0.3, -0.3}) {
        Driver game({.level = 4});
        playThrough(game, fitNeedle);
        game.accel({0, 1, 0});  // too early
        liftBottle(game);
        // Two shakes along the device that are just below 0.3, and a strong one across it on the
        // other two axes. None may end the hint.
        for (const Acceleration& weak : {Acceleration{0, 0.29, 0}, {0, -0.29, 0}, {1, 0, 1}}) game.accel(weak);
        game.wait(1);
        EXPECT_TRUE(game.sees(ShakeHint));
        EXPECT_FALSE(game.heard("Take the medicine.mp3"));

        game.accel({0, firm, 0});
        game.wait(1);
        EXPECT_FALSE(game.sees(ShakeHint));
        EXPECT_TRUE(game.heard("Take the medicine.mp3"));
        // Once the shake has counted, the sensor is no longer needed and must be off.
        EXPECT_FALSE(input().isAccelerometerEnabled());
    }
}

TEST(Level4, TheSpaceBarShakesOnADesktop) {
    Driver game({.level = 4});
    playThrough(game, liftBottle);
    // The key goes through the desktop event loop as a press and a release, with no acceleration
    // sent by the test.
    runDesktopLoop(game, {keyEvent(SDL_KEYDOWN, SDLK_SPACE), keyEvent(SDL_KEYUP, SDLK_SPACE)});
    game.wait(1);

    EXPECT_FALSE(game.sees(ShakeHint));
    EXPECT_TRUE(game.heard("Take the medicine.mp3"));
}

TEST(Level4, LeavingDuringTheShakeTurnsTheAccelerometerOff) {
    // Lambdas without captures convert to the plain function pointer that Step is.
    const Step pressHome = [](Driver& game) { game.tap(game.placeOf("setting_menu.png")); };
    const Step pressBack = [](Driver& game) { game.back(); };
    for (const Step leave : {pressHome, pressBack}) {
        Driver game({.level = 4});
        playThrough(game, liftBottle);
        // Has to hold first, or the check at the end would pass for a sensor that was never on.
        ASSERT_TRUE(input().isAccelerometerEnabled());
        leave(game);
        game.waitForScene("LevelScreen");
        game.wait(0.1);
        EXPECT_FALSE(input().isAccelerometerEnabled());
    }
}

TEST(Level4, SheWaitsForTheInjectionWithHerArmStill) {
    Driver game({.level = 4});
    playThrough(game, drawMedicine);
    // Five looks spread over 4.5 s, so that an idle animation moving her arm would be noticed.
    for (int looks = 0; looks < 5; ++looks) {
        game.wait(0.9);
        EXPECT_EQ(game.skeleton()->currentAnimation(1), "P_4_Injection_Stape_2");
    }
}

TEST(Level4, TheChosenBandageIsFinal) {
    Driver game({.level = 4});
    playThrough(game, openBandages);
    // The three taps follow each other without a wait. The first one decides: the second bandage
    // must not appear, and the skip button must not even ask its question.
    game.tap(game.placeOf("P4_bandage_panel_item_5.png"));
    game.tap(game.placeOf("P4_bandage_panel_item_2.png"));
    game.tap(game.placeOf("setting_skip.png"));
    game.wait(0.5);

    EXPECT_EQ(game.skeleton()->slotAlpha("Bandage5"), 1);
    EXPECT_EQ(game.skeleton()->slotAlpha("Bandage2"), 0);
    EXPECT_FALSE(game.sees("YES"));
}

TEST(Level4, SkippingAtAnyStepClearsTheShelfAndReachesTheEndStory) {
    // The number is there for the trace, to tell which step was the last one played before a
    // failing skip.
    for (int number = 0; const Step step : Steps) {
        SCOPED_TRACE(++number);
        Driver game({.level = 4});
        playThrough(game, step);
        skipRound(game);
        game.waitFor("StoryPopup.png", 2);

        EXPECT_THAT(toolsInSight(game), IsEmpty());
        // A skip puts the first bandage on her, so the end story doesn't find her without one.
        EXPECT_EQ(game.skeleton()->slotAlpha("Bandage1"), 1);
        EXPECT_FALSE(input().isAccelerometerEnabled());
        game.waitForScene("LevelScreen");
        EXPECT_EQ(store().getInt("LastCompleteLevel"), 0);
    }
}

}  // namespace
}  // namespace seaglow::level4
