// From one step to the next. Each start is laid out in full, because the step before may be skipped at any point.

#include <functional>

#include "Phase3.h"

namespace seaglow {
namespace {

/// The length of each step's check list.
constexpr std::array ItemsOfStep{3, 3, 5, 4, 2};

}  // namespace

void Phase3::ViewStart() { scheduleOnce(&Phase3::Start_Vocal, 0.5); }

void Phase3::openReward() { showReward(RewardZ, step, ItemsOfStep.at(step - 1)); }

void Phase3::ViewSkip() {
    itemsDone = 0;
    HideHint();
    switch (step) {
        case Wounds:
            HideSlotSubStr(girl, "injuries_");
            ChangeAnimation(Happy);
            return goOnTo(CheckUp, &Phase3::layOutCheckUp);
        case CheckUp:
            HideSlot(girl, ThermometerSlot);
            HideSlot(girl, FeverSlot);
            return goOnTo(BloodSample, &Phase3::layOutBloodSample);
        case BloodSample: return goOnTo(Laboratory, &Phase3::layOutLaboratory);
        case Laboratory: return goOnTo(Medication, &Phase3::layOutMedication);
        case Medication:
            goOnTo(EndStory, &Phase3::clearShelf);  // behind the story
            return openEndStory(RewardZ);
        case EndStory: return;
    }
}

/// The layout shows on the next frame.
void Phase3::goOnTo(Step next, Handler layOut) {
    step = next;
    run(call(std::bind_front(layOut, this)));
}

void Phase3::layOutCheckUp() {
    toolSprite[MagicLiquid]->setScale(1);
    for (Sprite* thing : {toolSprite[MagicLiquid], plate, tweezers}) thing->setPosition(exitOf(MagicLiquid));
    putOnShelf(Thermometer);
}

void Phase3::layOutBloodSample() {
    for (const Tool tool : {Thermometer, IcePack}) toolSprite[tool]->setScale(1);
    for (const Tool tool : {Thermometer, IcePack, Stethoscope}) putAway(tool);
    putOnShelf(Belt);
    girl->setPosition(GirlExit);
    showCloseUp();
}

void Phase3::layOutLaboratory() {
    beltLoose->setVisible(false);
    beltTight.remove();
    rubHand.remove();
    for (const Tool tool : {Belt, Alcohol, Injection}) putAway(tool);
    for (Sprite* prop : {alcoholCap, alcoholTop, sponge}) prop->setPosition(exitOf(Alcohol));

    // Its pulse would bring it back from scale 0.
    testTube->stopActions();
    setMark(testTube, Mark::Used);
    testTube->setScale(0);
    testTube->setPosition({526, 158});

    // The sample waits in its stand beyond the right edge, whether or not it was taken.
    clearGlassware();
    glassInPart = createSprite(this, "P3_glass-in-part.png", {975, 281}, 9);
    standGlass = createSprite(this, "P3_stand_glass.png", {975, 342}, 9);
    bloodInGlass = createSprite(this, "P3_blood.png", ParkingPlace, 9);
    bloodInGlass->setScale(0);
    addStand({976, 328});

    putOnShelf(Bandage);
}

void Phase3::layOutMedication() {
    park(dropperInUse, dropperFill, standGlass.get(), glassInPart.get(), glassBackPart.get(), standGlassTop.get());
    glassBackPart->setScale(0);
    bandagePanel->setScale(0);
    bandageOnArm->setVisible(true);
    for (const Tool tool : {Bandage, Slide, Dropper}) putAway(tool);
    setMark(toolSprite[Slide], Mark::Used);
    microscope->setScale(0);

    putOnShelf(Medicine);
    bottleCap->setPosition(toolHome(Medicine) - Vec2{5, 15});
    startWaiting(bottleCap);
    toolSprite[Spoon]->setPosition(toolHome(Spoon));

    girl->setScale(GirlScale);
    girl->setPosition(GirlPlace);
    for (Sprite* part : closeUp()) part->setScale(0);
}

void Phase3::clearShelf() {
    for (Sprite* thing : {toolSprite[Spoon], spoonInPart, toolSprite[Medicine], bottleCap}) {
        thing->setScale(0);
        park(thing);
    }
}

}  // namespace seaglow
