#include "Level3.h"

#include <algorithm>
#include <glm/geometric.hpp>
#include <optional>

#include "Walkthroughs.h"

namespace seaglow {
namespace {

constexpr Vec2 Chest{357, 406};
constexpr Vec2 CrookOfArm{416, 623};

/// A step that is taken up again after it was broken off may have done its work by then: its tool has gone.
struct AlreadyDone : PlayError {
    using PlayError::PlayError;
};

/// Whatever the level does, a tool in the hand hides the top buttons. A popup over the level takes the touch.
bool handIsFree(const Driver& game) {
    return game.sees("setting_menu.png") &&
           std::ranges::none_of(std::array{"P3_FormulaPanel.png", "StoryPopup.png", "YES", "OK", "chList_Close.png"},
                                [&](const char* popup) { return game.sees(popup); });
}

/// A finger that holds a tool and aims its working end, which is `tip` away. It takes the tool once the level lets it,
/// trying again if touch was locked. `Reach` is for a thing that answers a finger without being taken.
class Hand {
public:
    enum Kind { Take, Reach };

    Hand(Driver& game, const std::string& tool, Vec2 tip, Kind kind = Take) : game_(game), tip_(tip) {
        for (int tries = 0;; ++tries) {
            double lastSeen = game_.time();
            game_.waitUntil(
                [&] {
                    if (game_.sees(tool)) lastSeen = game_.time();
                    // Gone for good, or done with its round, whose reward screen is up.
                    if ((game_.time() > lastSeen + 3 && handIsFree(game_)) || game_.sees("OK"))
                        throw AlreadyDone(tool + " has done its work");
                    return game_.sees(tool) && handIsFree(game_);
                },
                tool + " to be free", 15);
            finger_ = game_.placeOf(tool);
            if (tries > 0) touchAgain(game_, tool);
            game_.down(finger_);
            if (kind == Reach || !handIsFree(game_)) return;
            game_.up();
            if (tries == 30) throw PlayError(tool + " can't be taken");
            game_.wait(0.2);
        }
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

bool comesAbout(Driver& game, const std::function<bool()>& condition, double seconds) {
    try {
        game.waitUntil(condition, "", seconds);
        return true;
    } catch (const PlayError&) {
        return false;
    }
}

/// Taps the picture once it is ready, again and again until the tap has done its work: a tap while touch is locked
/// is lost.
void tapUntil(Driver& game, const std::string& picture, const std::function<bool()>& done,
              std::optional<Vec2> at = {}) {
    const auto isReady = [&] {
        const auto shown = game.find(picture);
        return shown && shown->opacity == 255;
    };
    for (int tries = 0; tries < 30; ++tries) {
        game.waitUntil(isReady, picture + " to be ready", 10);
        if (tries > 0) touchAgain(game, picture);
        game.tap(at.value_or(game.placeOf(picture)));
        if (comesAbout(game, done, 0.3)) return;
    }
    throw PlayError("tapping " + picture + " does nothing");
}

int opacityOf(const Driver& game, const std::string& picture) {
    const auto shown = game.find(picture);
    return shown ? shown->opacity : 0;
}

// Step 1.

constexpr Vec2 CottonTip{-115, -100};

void mixLiquid(Driver& game) {
    game.tapWhenReady("P3_Tool_1.png");
    mixSpray(game);
    watch(game, "liquid mixed", 0.6, 1);
}

constexpr std::array Recipe{6, 4, 3};

void openSpray(Driver& game) {
    // A tap on the bottle just before may have opened it.
    const auto isOpen = [&] { return game.sees("P3_FormulaPanel.png"); };
    if (!isOpen()) tapUntil(game, "P3_Tool_1.png", isOpen);
    game.wait(0.4);
    game.mark("spray popup");
}

/// Where the bottle stands on its shelf in the spray popup, if it does; one that is poured is drawn otherwise.
std::optional<Rect> bottleOnShelf(const Driver& game, int bottle) {
    const std::string picture = format("P3_PanelBottal_%d.png", bottle);
    for (const auto& shown : game.nodes()) {
        // The recipe shows the same pictures, above the shelves.
        if (shown.name == picture && shown.box.y < 800) return shown.box;
    }
    return std::nullopt;
}

/// A bottle stands on its foot, and may pulse about it.
std::optional<Vec2> footOf(const Driver& game, int bottle) {
    const auto box = bottleOnShelf(game, bottle);
    if (!box) return std::nullopt;
    return Vec2{box->x + box->width / 2, box->y};
}

/// Drags the bottle to the bowl, again if the popup did not let it be taken, and waits until the next can be taken.
void pourBottle(Driver& game, int bottle) {
    for (int tries = 0; tries < 20; ++tries) {
        // One that was let go flies back to its shelf first.
        for (int frames = 0; frames < 120; ++frames) {
            const auto foot = footOf(game, bottle);
            game.wait(1.0 / 60);
            if (foot == footOf(game, bottle)) break;
        }
        const auto before = footOf(game, bottle);
        if (!before) return;
        if (tries > 0) touchAgain(game, format("bottle %d", bottle));
        game.drag(bottleOnShelf(game, bottle)->centre(), game.placeOf("P3_Bowl_1.png"), 0.5);
        const auto after = footOf(game, bottle);
        if (!after || glm::distance(*after, *before) > 1) {
            game.wait(1.6);
            game.mark(format("bottle %d", bottle));
            game.wait(1.5);
            return;
        }
        game.wait(0.2);
    }
    throw PlayError(format("bottle %d can't be taken", bottle));
}

/// The recipe's bottle `bottle`, from 0. A popup that was closed before the spray was made starts again from the first.
void pourIngredient(Driver& game, size_t bottle) {
    if (!game.sees("P3_FormulaPanel.png")) {
        openSpray(game);
        for (size_t before = 0; before < bottle; ++before) pourBottle(game, Recipe.at(before));
    }
    pourBottle(game, Recipe.at(bottle));
    if (bottle + 1 < Recipe.size()) return;
    game.waitUntil([&] { return !game.sees("P3_FormulaPanel.png"); }, "the spray popup to close", 8);
    watch(game, "liquid mixed", 0.6, 1);
}

void soakCotton(Driver& game) {
    // A spray popup that was closed before the spray was made is opened again.
    comesAbout(
        game, [&] { return !game.sees("P3_FormulaPanel.png"); }, 10);
    if (game.sees("P3_Tool_1.png")) pourIngredient(game, Recipe.size() - 1);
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

constexpr Vec2 Buckle{444, 729};

void tightenBelt(Driver& game) {
    tapUntil(
        game, "P3_belt-use-1.png", [&] { return game.sees("P3_belt-use-2.png"); }, Buckle);
    watch(game, "belt tight", 1.1, 1.1);
}

void rubArm(Driver& game) {
    // The hand shows half a second after the buckle, swings while it is rubbed, and may slip from under the finger.
    comesAbout(
        game, [&] { return game.sees("Tool_Hand.png"); }, 2);
    for (int tries = 0; tries < 5 && game.sees("Tool_Hand.png"); ++tries) {
        if (tries > 0) touchAgain(game, "Tool_Hand.png");
        Hand(game, "Tool_Hand.png", {0, 0}, Hand::Reach).rub(CrookOfArm, 4);
        game.up();
    }
    watch(game, "alcohol", 1.2, 1.2);
}

void openAlcohol(Driver& game) {
    // A tap on it as it came in may have opened it.
    const auto isOpen = [&] { return game.sees("P3_alcohol.png") && opacityOf(game, "P3_alcohol.png") != 255; };
    if (!isOpen()) tapUntil(game, "P3_alcohol.png", isOpen);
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
    // A tap on its box just before may have opened it.
    const auto isOpen = [&] { return game.sees("P3_Bandage_panel.png"); };
    if (!isOpen()) tapUntil(game, "P3_bandage-panel.png", isOpen);
    watch(game, "chooser", 1.1, 1.1);
}

void chooseBandage(Driver& game) {
    tapUntil(game, "P3_Bandage_02.png", [&] { return game.sees("P3_Bandage_Use_02.png"); });
    watch(game, "bandage", 1.2, 1.2);
}

constexpr int SqueezesToFill = 3;
constexpr int SqueezesInAll = 6;

/// The dropper counts its squeezes down from full opacity, and goes once it has been emptied.
int squeezesSoFar(const Driver& game) {
    for (const char* picture : {"P3_dropper-use-01.png", "P3_dropper-use-02.png"}) {
        if (const auto dropper = game.find(picture)) return 255 - dropper->opacity;
    }
    return SqueezesInAll;
}

/// Squeezes the dropper until it has been squeezed `count` times in all. A squeeze while touch is locked is lost, and
/// tried again.
void squeezeUntil(Driver& game, int count) {
    for (int tries = 0, lost = 0; tries < 10 && squeezesSoFar(game) < count; ++tries) {
        const int before = squeezesSoFar(game);
        const auto dropper = game.find("P3_dropper-use-01.png");
        if (lost > 0) touchAgain(game, "P3_dropper-use-01.png");
        if (dropper) game.tap(dropper->box.centre() + Vec2{0, 50});
        watch(game, "squeeze", 0.3, 0.6);
        lost = squeezesSoFar(game) == before ? lost + 1 : 0;
    }
    if (squeezesSoFar(game) < count) throw PlayError(format("the dropper was not squeezed %d times", count));
    // The third and the sixth lock touch for longer, while the dropper moves on.
    if (count == SqueezesToFill || count == SqueezesInAll) watch(game, "squeezed", 1, 1.5);
}

void squeezeThreeTimes(Driver& game) { squeezeUntil(game, squeezesSoFar(game) + 3); }

void takeDropper(Driver& game) {
    Hand(game, "P3_dropper.png", {0, -160}).deliver({214, 470}, {90, 20}, "dropper");
    game.wait(0.1);
}

void fillDropper(Driver& game) {
    takeDropper(game);
    squeezeThreeTimes(game);
}

void putSlideUnderMicroscope(Driver& game) {
    Hand(game, "P3_mirror.png", {0, 0}).deliver({368, 380}, {-130, -10}, "slide");
    game.waitFor("P3_MG_BlackImage.png");
    game.wait(0.5);
    game.mark("microscope");
}

constexpr std::array<Vec2, 3> Germs{{{283, 485}, {590, 526}, {177, 886}}};

void findGerm(Driver& game, size_t germ) {
    steerSpot(game, Germs.at(germ));
    game.mark("germ");
}

void leaveMicroscope(Driver& game) {
    game.tapWhenReady("setting_pre.png");
    game.waitFor("OK");
}

void examineSlide(Driver& game) {
    putSlideUnderMicroscope(game);
    searchSlide(game);
}

// Step 5.

void openBottle(Driver& game) {
    // The capped bottle waits at 254, and answers the tap a second later.
    for (int tries = 0; tries < 30 && opacityOf(game, "P3_bottel.png") != 255; ++tries) {
        if (tries > 0) touchAgain(game, "P3_bottel.png");
        game.tap(game.placeOf("P3_bottel.png"));
        comesAbout(
            game, [&] { return opacityOf(game, "P3_bottel.png") == 255; }, 1.2);
    }
    watch(game, "cap off", 0.1, 0.2);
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
    // The pad answers nothing while its knob slides back to rest.
    game.waitUntil(
        [&] {
            const auto knob = game.find("P3_MG_button_5.png");
            return !knob || !knob->node->runsAction();
        },
        "the knob to rest", 2);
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
    for (size_t germ = 0; germ < Germs.size(); ++germ) findGerm(game, germ);
    leaveMicroscope(game);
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

std::vector<PlayStep> treatmentSteps() {
    const auto dropperUntil = [](int count) { return [count](Driver& game) { squeezeUntil(game, count); }; };
    const auto bottle = [](size_t index) { return [index](Driver& game) { pourIngredient(game, index); }; };
    const auto germ = [](size_t index) { return [index](Driver& game) { findGerm(game, index); }; };

    // What each step leaves behind, once its reward screen has closed. A sound that two steps share belongs to the
    // later one.
    const std::vector<std::string> spray{"P3_Tool_1.png", "P3_Tool_11.png", "P3_FormulaPanel.png",    "P3_Bowl_1.png",
                                         "P3_Bowl_2.png", "P3_Plate.png",   "Chemical pour sound.mp3"};
    const std::vector<std::string> tweezers{"P3_twizzers.png",
                                            "P3_twizzers1.png",
                                            "P3_twizzers-use-1.png",
                                            "P3_twizzers-use-2.png",
                                            "P3_twizzers-use-2_S.png",
                                            "P3_Tool_11 copy.png",
                                            "batliupper.png",
                                            "twizzer sound.mp3",
                                            "Bottle cork pop.mp3",
                                            "Apply it on the wound.mp3",
                                            "Deep the cotton balls into liquid.mp3"};
    const std::vector<std::string> wounds{"Ellipse-1-copy.png", "Thats perfect.mp3", "Wonderful job.mp3"};
    const std::vector<std::string> thermometer{"P3_thermometer.png",
                                               "P3_thermometer-use.png",
                                               "P3_Thermo_popup.png",
                                               "Thermo meter.mp3",
                                               "Its time to check the temperature.mp3",
                                               "Its normal.mp3"};
    const std::vector<std::string> icePack{"P3_ice-pack.png", "P3_ice-pack_use.png", "towel.mp3",
                                           "Place the ice bag.mp3", "Feeling good.mp3"};
    const std::vector<std::string> stethoscope{"P3_stethoscope.png",  "P3_Stethoscope_use.png",
                                               "P3_Heart_button.png", "P3_heart.png",
                                               "Heart beat sfx.mp3",  "Check the heart beat.mp3"};
    const std::vector<std::string> belt{
        "P3_belt-shadow.png",         "P3_Belt.png",        "P3_belt-use-1.png",
        "P3_belt-use-2.png",          "Tool_Hand.png",      "Place the belt on the arm.mp3",
        "Tie a belt on the hand.mp3", "Hand Belt tight.mp3"};
    const std::vector<std::string> swab{"P3_alcohol.png",
                                        "P3_Alcohol_cap.png",
                                        "P3_Alcohol_uppart.png",
                                        "P3_Sponge.png",
                                        "P3_Sponge1.png",
                                        "P3_Sponge3.png",
                                        "P3_Sponge3s.png",
                                        "Lid Open sfx.mp3",
                                        "cotton bud rub.mp3",
                                        "Open the lid.mp3",
                                        "Deep the cotton swab into alchohol.mp3",
                                        "Apply it on arm.mp3",
                                        "Take the blood sample in a test tube.mp3"};
    const std::vector<std::string> injection{"P3_bloodpipe_shadow.png",
                                             "P3_bloodPipe_use.png",
                                             "P3_Glass_shadow.png",
                                             "P3_blood.png",
                                             "P3_stand_glass copy.png",
                                             "Injection applying sound.mp3",
                                             "Ouch.mp3",
                                             "Inject the needle carefuly.mp3",
                                             "Fix the test tube.mp3",
                                             "Place the sample in the stand.mp3"};
    const std::vector<std::string> bandage{"P3_bandage-panel.png",  "P3_Bandage_panel.png",  "P3_Bandage_02.png",
                                           "P3_Bandage_Use_01.png", "P3_Bandage_Use_02.png", "Apply the bandage.mp3",
                                           "Wonderful.mp3"};
    // The close-up of her arm and the sample in its stand stay until the laboratory is done.
    const std::vector<std::string> dropper{"P3_dropper.png",
                                           "P3_dropper-use-01.png",
                                           "P3_dropper-use-02.png",
                                           "P3_Dropper_inpart.png",
                                           "P3_stand_glass.png",
                                           "P3_glass-in-part.png",
                                           "P3_glass_back-part.png",
                                           "P3_stand_glass_up-part.png",
                                           "CustomGirl_body.png",
                                           "CustomGirl_hand.png",
                                           "CustomGirl_injuries.png",
                                           "P3_pillow.png",
                                           "Phase3_Panel.png",
                                           "Dropper.mp3",
                                           "Take the blood sample in dropper.mp3",
                                           "Take the sample on glass plate.mp3"};
    const std::vector<std::string> slide{
        "P3_mirror.png",           "P3_mirror-up-part.png",     "P3_Microscope_mirror_use.png",
        "P3_microscope.png",       "P3_microscope-up-part.png", "P3_Microscope_mirror.png",
        "P3_Microscope_blood.png", "object entry sfx.mp3",      "object put on plate sound.mp3",
        "Examine the blood.mp3"};
    const std::vector<std::string> microscope{"P3_MG_BG.png",     "P3_MG_BlackImage.png", "P3_MG_panel.png",
                                              "P3_MG_object.png", "setting_pre.png",      "OH you found it.mp3"};
    const std::vector<std::string> medicine{"P3_bottel.png", "P3_bottel-2.png", "P3_cap.png", "Spoon pour.mp3",
                                            "Pour some medicine in spoon.mp3"};
    const std::vector<std::string> spoon{"P3_Spoon_shadow.png", "P3_spoon.png", "P3_Spoon_in-part.png",
                                         "Swallowing syrup.mp3", "Give it to her.mp3"};

    std::vector<PlayStep> steps{
        {"OpenSpray", 1, openSpray, spray, "P3_Tool_1.png"},
        {"first bottle", 1, bottle(0), spray},
        {"second bottle", 1, bottle(1), spray},
        {"third bottle", 1, bottle(2), spray},
        {"SoakCotton", 1, soakCotton, tweezers, "P3_twizzers.png"},
        {"CleanFirstWound", 1, cleanFirstWound, wounds, "P3_twizzers-use-2_S.png"},
        {"CleanOtherWounds", 1, cleanOtherWounds, wounds, "P3_twizzers-use-2_S.png"},
        {"TakeTemperature", 2, takeTemperature, thermometer, "P3_thermometer.png"},
        {"CoolFever", 2, coolFever, icePack, "P3_ice-pack.png"},
        {"Listen", 2, listen, stethoscope, "P3_stethoscope.png"},
        {"LayBelt", 3, layBelt, belt, "P3_belt-shadow.png"},
        {"TightenBelt", 3, tightenBelt, belt, "P3_belt-use-1.png"},
        {"RubArm", 3, rubArm, belt, "Tool_Hand.png"},
        {"OpenAlcohol", 3, openAlcohol, swab, "P3_alcohol.png"},
        {"DipSwab", 3, dipSwab, swab, "P3_Sponge.png"},
        {"SwabArm", 3, swabArm, swab, "P3_Sponge3s.png"},
        {"SetNeedle", 3, setNeedle, injection, "P3_bloodpipe_shadow.png"},
        {"FillTube", 3, fillTube, injection, "P3_Glass_shadow.png"},
        {"OpenChooser", 4, openChooser, bandage, "P3_bandage-panel.png"},
        {"ChooseBandage", 4, chooseBandage, bandage, "P3_Bandage_02.png"},
        {"TakeDropper", 4, takeDropper, dropper, "P3_dropper.png"},
        {"draw 1", 4, dropperUntil(1), dropper, "P3_dropper-use-01.png"},
        {"draw 2", 4, dropperUntil(2), dropper, "P3_dropper-use-01.png"},
        {"draw 3", 4, dropperUntil(3), dropper, "P3_dropper-use-01.png"},
        {"drip 1", 4, dropperUntil(4), dropper, "P3_dropper-use-01.png"},
        {"drip 2", 4, dropperUntil(5), dropper, "P3_dropper-use-01.png"},
        {"drip 3", 4, dropperUntil(6), dropper, "P3_dropper-use-01.png"},
        {"ExamineSlide", 4, putSlideUnderMicroscope, slide, "P3_mirror.png"},
        {"first germ", 4, germ(0), microscope},
        {"second germ", 4, germ(1), microscope},
        {"third germ", 4, germ(2), microscope},
        {"LeaveMicroscope", 4, leaveMicroscope, microscope},
        {"OpenBottle", 5, openBottle, medicine, "P3_bottel.png"},
        {"Pour", 5, pour, medicine, "P3_bottel.png"},
        {"GiveSpoon", 5, giveSpoon, spoon, "P3_Spoon_shadow.png"},
    };
    for (PlayStep& step : steps) {
        step.play = [play = std::move(step.play)](Driver& game) {
            try {
                play(game);
            } catch (const AlreadyDone&) {
            }
        };
    }
    return steps;
}

void playLevel3(Driver& game) { playLevel(game, 3); }

}  // namespace seaglow
