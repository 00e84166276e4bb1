// From one step to the next. A step's end is laid out in full, because it may have been skipped at any point.

#include "Phase3.h"

namespace seaglow {
namespace {

/// The length of each step's check list.
constexpr std::array ItemsOfStep{3, 3, 5, 4, 2};

}  // namespace

void Phase3::ViewStart() { scheduleOnce(&Phase3::Start_Vocal, 0.5); }

void Phase3::openReward() {
    // A skip question that was opened while the step played out would go on to skip the next one.
    if (Node* popup = childByTag(PopupLayerTag)) popup->remove();
    showReward(RewardZ, step, ItemsOfStep.at(step - 1));
}

void Phase3::ViewSkip() {
    itemsDone = 0;
    HideHint();
    switch (step) {
        case Wounds: return endWounds();
        case CheckUp: return endCheckUp();
        case BloodSample: return endBloodSample();
        case Laboratory: return endLaboratory();
        case Medication: return endMedication();
        case EndStory: return;
    }
}

void Phase3::endWounds() {
    HideSlotSubStr(girl, "injuries_");
    ChangeAnimation(Happy);
    toolSprite[MagicLiquid]->setScale(1);
    for (Sprite* thing : {toolSprite[MagicLiquid], plate, tweezers}) thing->setPosition(exitOf(MagicLiquid));
    putOnShelf(Thermometer);
    step = CheckUp;
}

void Phase3::endCheckUp() {
    HideSlot(girl, "thermometer-use");
    HideSlot(girl, "Mask");
    for (const Tool tool : {Thermometer, IcePack}) toolSprite[tool]->setScale(1);
    for (const Tool tool : {Thermometer, IcePack, Stethoscope}) putAway(tool);
    putOnShelf(Belt);
    girl->setPosition(GirlExit);
    showCloseUp();
    step = BloodSample;
}

void Phase3::endBloodSample() {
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
    step = Laboratory;
}

void Phase3::endLaboratory() {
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
    step = Medication;
}

void Phase3::endMedication() {
    step = EndStory;
    for (Sprite* thing : {toolSprite[Spoon], spoonInPart, toolSprite[Medicine], bottleCap}) {
        thing->setScale(0);
        park(thing);
    }
    openEndStory(RewardZ);
}

}  // namespace seaglow
