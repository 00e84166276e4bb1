#include "Level3.h"

#include <glm/geometric.hpp>

#include "Walkthroughs.h"

namespace seaglow {
namespace {

constexpr Vec2 Chest{357, 406};
constexpr Vec2 CrookOfArm{416, 623};

/// A finger that holds a tool and aims its working end, which is `tip` away.
class Hand {
public:
    Hand(Driver& game, const std::string& tool, Vec2 tip) : game_(game), finger_(game.placeOf(tool)), tip_(tip) {
        game_.down(finger_);
    }

    void aimAt(Vec2 target, double seconds = 0.5) {
        game_.slide(finger_, target - tip_, seconds);
        finger_ = target - tip_;
    }
    void rub(Vec2 target, int moves) {
        aimAt(target);
        for (int i = 0; i < moves; ++i) game_.move(finger_ + Vec2{i % 2 ? 6 : -6, 0});
    }
    /// Stops short of the target for a picture, goes on to it and lets go.
    void deliver(Vec2 target, Vec2 approach, const std::string& step) {
        aimAt(target + approach);
        game_.mark(step);
        aimAt(target, 0.3);
        game_.up();
    }
    void changeTip(Vec2 tip) { tip_ = tip; }

private:
    Driver& game_;
    Vec2 finger_;
    Vec2 tip_;
};

/// Watches what a move has set off, with a picture at its most telling moment.
void watch(Driver& game, const std::string& step, double moment, double seconds) {
    game.wait(moment);
    game.mark(step);
    game.wait(seconds - moment);
}

// Step 1.

constexpr Vec2 CottonTip{-115, -100};

void mixLiquid(Driver& game) {
    game.tapWhenReady("P3_Tool_1.png");
    mixSpray(game);
    watch(game, "liquid mixed", 0.6, 1);
}

void soakCotton(Driver& game) {
    Hand hand(game, "P3_twizzers.png", {-180, -70});
    hand.aimAt({440, 250});
    game.mark("tweezers");
    hand.aimAt({340, 250});
    hand.changeTip(CottonTip);
    hand.deliver({130, 430}, {130, 60}, "cotton");
    watch(game, "cotton dips", 0.5, 2.4);
}

void cleanFirstWound(Driver& game) {
    Hand hand(game, "P3_twizzers-use-2_S.png", CottonTip);
    hand.rub({444, 444}, 6);
    game.mark("dabbing");
    hand.rub({444, 444}, 18);
    game.up();
    game.wait(0.6);
}

void cleanOtherWounds(Driver& game) {
    Hand hand(game, "P3_twizzers-use-2_S.png", CottonTip);
    hand.rub({393, 416}, 20);
    hand.rub({256, 471}, 20);
    game.up();
}

// Step 2.

void takeTemperature(Driver& game) {
    Hand(game, "P3_thermometer.png", {240, -5}).deliver(game.bonePlace("Lips"), {-40, 0}, "thermometer");
    watch(game, "reading", 1, 3.2);
}

void coolFever(Driver& game) {
    Hand hand(game, "P3_ice-pack.png", {0, 130});
    hand.rub({350, 730}, 20);
    game.mark("ice pack");
    hand.rub({350, 730}, 70);
    game.up();
    game.wait(1.1);
}

void listen(Driver& game) {
    Hand(game, "P3_stethoscope.png", {-60, 110}).deliver(Chest, {70, -30}, "stethoscope");
    watch(game, "heartbeat", 1, 1);
}

// Step 3.

void layBelt(Driver& game) {
    Hand(game, "P3_belt-shadow.png", {-60, 160}).deliver({356, 663}, {60, -160}, "belt");
    watch(game, "belt loose", 0.6, 0.6);
}

void tightenBelt(Driver& game) {
    game.tap({444, 729});
    watch(game, "belt tight", 1.1, 1.1);
}

void rubArm(Driver& game) {
    Hand(game, "Tool_Hand.png", {0, 0}).rub(CrookOfArm, 4);
    game.up();
    watch(game, "alcohol", 1.2, 1.2);
}

void openAlcohol(Driver& game) {
    game.tapWhenReady("P3_alcohol.png");
    watch(game, "alcohol open", 1.1, 1.1);
}

void dipSwab(Driver& game) {
    Hand(game, "P3_Sponge.png", {-280, 0}).deliver({230, 380}, {60, 0}, "swab");
    watch(game, "swab dips", 0.05, 2.4);
}

void swabArm(Driver& game) {
    Hand hand(game, "P3_Sponge3s.png", {-280, 0});
    hand.rub(CrookOfArm, 6);
    game.mark("swabbing");
    hand.rub(CrookOfArm, 12);
    game.up();
    watch(game, "syringe on the shelf", 1.1, 1.1);
}

void setNeedle(Driver& game) {
    Hand(game, "P3_bloodpipe_shadow.png", {-50, 220}).deliver(CrookOfArm, {0, -70}, "syringe");
    watch(game, "needle set", 0.6, 0.6);
}

void fillTube(Driver& game) {
    Hand(game, "P3_Glass_shadow.png", {0, 170}).deliver({520, 430}, {-80, 0}, "test tube");
    watch(game, "tube fills", 1.2, 1.2);
    watch(game, "tube in the stand", 1.6, 1.6);
}

// Step 4.

void openChooser(Driver& game) {
    game.tapWhenReady("P3_bandage-panel.png");
    watch(game, "chooser", 1.1, 1.1);
}

void chooseBandage(Driver& game) {
    game.tapWhenReady("P3_Bandage_02.png");
    watch(game, "bandage", 1.2, 1.2);
}

void squeezeThreeTimes(Driver& game) {
    for (int squeeze = 0; squeeze < 3; ++squeeze) {
        game.tap(game.placeOf("P3_dropper-use-01.png") + Vec2{0, 50});
        watch(game, "squeeze", 0.3, 0.6);
    }
    watch(game, "squeezed", 1, 1.5);
}

void fillDropper(Driver& game) {
    Hand(game, "P3_dropper.png", {0, -160}).deliver({214, 470}, {90, 20}, "dropper");
    squeezeThreeTimes(game);
}

void examineSlide(Driver& game) {
    Hand(game, "P3_mirror.png", {0, 0}).deliver({368, 380}, {-130, -10}, "slide");
    searchSlide(game);
}

// Step 5.

void openBottle(Driver& game) {
    game.tap(game.placeOf("P3_bottel.png"));
    watch(game, "cap off", 1.2, 1.2);
}

void pour(Driver& game) {
    Hand(game, "P3_bottel.png", {0, 180}).deliver({480, 380}, {-120, 60}, "bottle");
    watch(game, "pouring", 0.6, 2.1);
}

void giveSpoon(Driver& game) {
    Hand hand(game, "P3_Spoon_shadow.png", {-200, -5});
    hand.aimAt(game.bonePlace("Lips") + Vec2{60, -20});
    game.mark("spoon");
    // Her head sways.
    for (int tries = 0; tries < 5; ++tries) hand.aimAt(game.bonePlace("Lips"), 0.1);
    game.up();
    watch(game, "swallowing", 0.1, 0.5);
}

constexpr auto Moves = std::to_array<TreatmentMove>({
    {1, "MixLiquid", mixLiquid},
    {1, "SoakCotton", soakCotton},
    {1, "CleanFirstWound", cleanFirstWound},
    {1, "CleanOtherWounds", cleanOtherWounds},
    {2, "TakeTemperature", takeTemperature},
    {2, "CoolFever", coolFever},
    {2, "Listen", listen},
    {3, "LayBelt", layBelt},
    {3, "TightenBelt", tightenBelt},
    {3, "RubArm", rubArm},
    {3, "OpenAlcohol", openAlcohol},
    {3, "DipSwab", dipSwab},
    {3, "SwabArm", swabArm},
    {3, "SetNeedle", setNeedle},
    {3, "FillTube", fillTube},
    {4, "OpenChooser", openChooser},
    {4, "ChooseBandage", chooseBandage},
    {4, "FillDropper", fillDropper},
    {4, "Drip", squeezeThreeTimes},
    {4, "ExamineSlide", examineSlide},
    {5, "OpenBottle", openBottle},
    {5, "Pour", pour},
    {5, "GiveSpoon", giveSpoon},
});

}  // namespace

std::span<const TreatmentMove> treatmentMoves() { return Moves; }

void steerSpot(Driver& game, Vec2 place) {
    const Vec2 knob = game.placeOf("P3_MG_button_5.png");
    const auto way = [&] { return place - game.placeOf("P3_MG_BlackImage.png"); };
    game.down(knob);
    for (int frame = 0; frame < 900 && glm::length(way()) > 1; ++frame) game.move(knob + way() * 5.0F);
    game.up();
    game.wait(0.3);
}

void searchSlide(Driver& game) {
    game.waitFor("P3_MG_BlackImage.png");
    game.wait(0.5);
    game.mark("microscope");
    for (const Vec2 germ : {Vec2{283, 485}, Vec2{590, 526}, Vec2{177, 886}}) {
        steerSpot(game, germ);
        game.mark("germ");
    }
    game.tapWhenReady("setting_pre.png");
    game.waitFor("OK");
}

void playTreatmentStep(Driver& game, int step) {
    game.mark(format("step %d", step));
    for (const TreatmentMove& move : Moves) {
        if (move.step == step) move.play(game);
    }
    acceptReward(game);
    // The lock at the end of a step can outlast its reward screen.
    game.wait(2.5);
}

void playLevel3(Driver& game) { playLevel(game, 3); }

}  // namespace seaglow
