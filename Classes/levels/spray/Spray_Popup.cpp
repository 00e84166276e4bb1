/*
 * Lays out the spray popup, speaks its lines and carries it on and off the screen. The constructor
 * places the shelf, the recipe panel and the bowl, and Uniq_Number decides which bottles the panel
 * shows and which one pulses first. Taking and pouring then work on these same sprites. Closing
 * with ViewZoomInAtPoint1 ends in shrinkAway, which has to run to its end, because it switches the
 * game's input back on just before the popup removes itself.
 */
#include "Spray_Popup.h"

#include <algorithm>

#include "HintAnimation.h"
#include "KtActions.h"
#include "ParticleSetup.h"
#include "Toolkit.h"
#include "render/TextureCache.h"

namespace seaglow {
namespace {

struct ShelfPlace {
    Vec2 foot;
    float shadowRise;
    float shadowWidth;  // a scale
};

// Entry 0 belongs to bottle 1, so the order is that of the bottles' numbers and not of the
// shelves.
constexpr std::array<ShelfPlace, 8> ShelfPlaces{{
    {{149, 643}, 20, 0.7},
    {{149, 528}, 20, 0.6},
    {{149, 413}, 20, 0.8},
    {{618, 542}, 3, 1},
    {{618, 650}, 7, 0.8},
    {{149, 754}, 20, 1},
    {{620, 426}, 7, 0.8},
    {{618, 769}, 2, 0.8},
}};

struct FormulaSlot {
    Vec2 place;
    float scale;
};

constexpr std::array<FormulaSlot, 3> formulaSlots{{{{205, 942}, 1}, {{387, 947}, 0.9}, {{565, 950}, 1}}};
constexpr Vec2 BowlPlace{382, 433};

std::string bottlePicture(int number) { return getFormatedString("P3_PanelBottal_%d.png", number); }

Action closingSound() { return KtSoundAction::create("pop up Window close.mp3", 0.4); }

}  // namespace

Spray_Popup::Spray_Popup() : Screen(Touches::PassThrough, Fingers::All) {
    textures().clear();
    createSprite(this, "PopUp_Bg.png", windowCentre());
    hintLayer = addChild(HintAnimation::create(), 50);
    SprayPar = addChild(ParticleSetup::create(), 50);

    liquidStream = createSprite(this, "Bottle_Liquid.png", {590, 300}, 5);
    // Hung by its top edge, the stream grows downwards from the bottle when its scale goes from 0
    // to 1.
    liquidStream->setAnchor({0.5, 1});
    liquidStream->setScaleY(0);
    pourParticle = AddParticle(this, "p22_Pour.plist", {298, 414}, true, false, 5);
    tableSprite = createSprite(this, "SprayPopup_Table.png", {384, 450});
    closeButton = createSprite(this, "setting_close.png", {669, 298});
    addBottles();
    addFormula();
    addBowl();

    // The hint starts at a bottle's home, which addBottles has to fill in first.
    PlayHint();
    scheduleOnce(&Spray_Popup::Start_Vocal, 0);
}

void Spray_Popup::addBottles() {
    for (int index = 0; index < std::ssize(bottles); ++index) {
        const ShelfPlace& place = ShelfPlaces.at(index);
        Bottle& bottle = bottles.at(index);
        // Numbers count from 1 and the array from 0: recipe number 6 is bottles[5], with its foot
        // at {149, 754}.
        bottle.number = index + 1;
        bottle.home = place.foot;
        bottle.shadow = createSprite(this, "Ph2_BottleShadow.png", place.foot + Vec2{0, place.shadowRise}, 1);
        bottle.shadow->setScaleX(place.shadowWidth);
        bottle.sprite = createSprite(this, bottlePicture(bottle.number), place.foot, 2);
        bottle.sprite->setAnchor({0.5, 0});
    }
    // The pulse marks the bottle to take next. layerFull passes it on to the next entry of the
    // recipe.
    ScaleInOutEffect(recipeBottle(0).sprite);
}

void Spray_Popup::addFormula() {
    formulaPanel = createSprite(this, "P3_FormulaPanel.png", {388, 940});
    for (int entry = 0; entry < std::ssize(Uniq_Number); ++entry) {
        logDebug("Uniq_Number[%d]====%d", entry, Uniq_Number.at(entry));
        const FormulaSlot& slot = formulaSlots.at(entry);
        formulaIcons.at(entry) = createSprite(this, bottlePicture(Uniq_Number.at(entry)), slot.place, 5);
        formulaIcons.at(entry)->setScale(slot.scale);
    }
}

void Spray_Popup::addBowl() {
    for (const BowlSide side : {Front, Back}) {
        bowls.at(side) = createSprite(this, getFormatedString("P3_Bowl_%d.png", side + 1), BowlPlace, 4);
    }
    // Above the stream, which pourLayer puts at 5, so the liquid falls behind the bowl's front.
    bowls[Front]->setGlobalZ(6);
    bowlShadow = createSprite(bowls[Front], "Ph2_BottleShadow.png", {bowls[Front]->size().width / 2, 20}, 2);
    bowlShadow->setScaleY(3);

    for (const int number : {3, 2, 1}) {
        jars.at(number - 1) = createSprite(this, getFormatedString("P3_jar_%d.png", number), ParkingPlace, 3);
    }
    for (int layer = 0; layer < std::ssize(mixtureBars); ++layer) {
        const std::string picture = getFormatedString("spray_mixture_%d.png", layer + 1);
        mixtureBars.at(layer) = addChild(std::make_unique<ProgressBar>(picture, Vec2{0.5, 0}, Vec2{0, 1}), 2);
        mixtureBars.at(layer)->setPosition(BowlPlace);
    }
}

void Spray_Popup::PlayHint() {
    const Vec2 from = recipeBottle(0).home;
    hintLayer->OneWayHintAnimation(0.2, from.x, from.y, 380, 501, 1'000'000, 2);
}

void Spray_Popup::random_array_check() {
    for (int entry = 1; entry < std::ssize(Uniq_Number); ++entry) {
        if (std::count(Uniq_Number.begin(), Uniq_Number.begin() + entry, Uniq_Number.at(entry)) > 0) {
            return random_array_set(entry);
        }
    }
}

void Spray_Popup::random_array_set(int entry) {
    Uniq_Number.at(entry) = randomBelow(8) + 1;
    random_array_check();
}

void Spray_Popup::Start_Vocal() {
    PlayVocal("Use the ingredient shown in the upper panel.mp3");
    // The wait changes nothing on the panel. While it runs, Wrong_Vocal stays silent and can't
    // talk over the opening line.
    formulaPanel->run(wait(4.85));
}

void Spray_Popup::Wrong_Vocal(int line) {
    // A line is dropped, not queued, while the panel still waits for an earlier one.
    if (formulaPanel->runsAction() || (line != 1 && line != 2)) return;
    PlayVocal(line == 1 ? "not this one.mp3" : "THAT'S NOT THE RIGHT 1 .mp3");
    formulaPanel->run(wait(3));
}

void Spray_Popup::PlayVocal(const std::string& file) { playEffect(file); }

void Spray_Popup::PlaySfx(const std::string& file) { lastEffectId = playEffect(file); }

void Spray_Popup::SprayViewZoomOutAtPoint(Vec2 point) {
    // The popup rests at {0, 0}, so the point is kept as an offset from the centre. shrinkAway
    // moves back to the same offset.
    zoomPoint = point - windowCentre();
    setPosition(zoomPoint);
    run(together(scaleTo(0.6, 1), moveTo(0.6, {0, 0})));
}

// The effects stop before the tap sounds, or the tap would be cut off too. The popup is gone after
// 0.3 seconds of waiting and 0.2 of shrinking.
void Spray_Popup::pressClose() {
    audio().stopAllEffects();
    TapSound();
    Touch_Disable();
    // Or the last layer could fill, and finish an abandoned spray, while the popup closes.
    for (ProgressBar* bar : mixtureBars) bar->stopActions();
    if (SprayOpener* level = opener()) level->sprayAbandoned();
    closeButton->run(pulse(0.1, 0.9));
    scheduleOnce(&Spray_Popup::ViewZoomInAtPoint1, 0.3);
}

void Spray_Popup::ViewZoomInAtPoint1() {
    audio().stopEffect(lastEffectId);
    // This has to come before the closing actions start, or it would stop them as well and leave
    // the input off.
    stopActions();
    run(closingSound());
    shrinkAway(0.2);
}

void Spray_Popup::ViewZoomInAtPoint() {
    run(sequence(wait(0.2), closingSound()));
    shrinkAway(0.6);
}

void Spray_Popup::shrinkAway(float seconds) {
    // Input comes on before removeSelf, as nothing in the sequence should depend on the popup once
    // it is removed.
    run(sequence(together(scaleTo(seconds, 0), moveTo(seconds, zoomPoint)), call([this] { Touch_Enable(); }),
                 removeSelf()));
}

}  // namespace seaglow
