// Step 4: choose a bandage, drip the sample onto the slide and put it under the microscope.

#include "Phase3.h"

namespace seaglow {
namespace {

constexpr Rect TubeMouth{205, 460, 30, 30};
constexpr Rect MicroscopeStage{343, 356, 50, 50};

// Each squeeze takes one off the dropper's opacity. Three fill it and three empty it.
constexpr int SqueezesToFill = 3;
constexpr int SqueezesInAll = 6;
// Three squeezes bring an empty dropper to 90 percent, and three more bring it back to 0.
constexpr float PercentPerSqueeze = 30;
/// The tag of a dropper that has done its work.
constexpr int Emptied = 10;

}  // namespace

// The bandage.

void Phase3::openChooser() {
    SetTouchWithDuration(1);
    // With the Ready mark gone, the shelf loop in onTouchBegan() passes over the bandage and later
    // touches get through to tryChooseBandage().
    setMark(toolSprite[Bandage], Mark::Used);
    bandagePanel->setScale(1);
    emptyHand();
}

void Phase3::tryChooseBandage() {
    // The scale doubles as the open state of the panel: 0 is closed. applyBandage() sets it back
    // to 0, so one choice is made per opening.
    if (bandagePanel->scale().x == 0) return;
    // Designs count from 1, as in the picture names; index 0 is left out.
    for (int design = 1; design < std::ssize(bandageDesign); ++design) {
        if (isTouched(bandageDesign[design])) return applyBandage(design);
    }
}

void Phase3::applyBandage(int design) {
    tickOff(1);
    TapButtonSound();
    chosenBandage = design;
    bandagePanel->setScale(0);
    bandageOnArm->setPicture(getFormatedString("P3_Bandage_Use_0%d.png", chosenBandage));
    bandageOnArm->setVisible(true);
    playVocal("Wonderful.mp3");
    burst(bandageOnArm->position());

    // The four pieces of the stand come in from the right edge, each to its own target, so that
    // they fit together again on arrival.
    standGlass->run(moveTo(0.5, {214, 405}));
    glassInPart->run(moveTo(0.5, {215, 405}));
    glassBackPart->run(moveTo(0.5, {214, 391}));
    standGlassTop->run(moveTo(0.5, {214, 393}));

    sendAway(Bandage);
    const auto pointAtDropper = [this] {
        // It may be in the hand already, with an arrow of its own.
        if (toolSprite[Dropper]->scale().x > 0) showArrow({540, 290}, 0);
    };
    // While it is Used the slide can't be picked up, and tryTapDropper() takes this mark as leave
    // to squeeze. bringMicroscope() makes it Ready once the drops are on it.
    setMark(toolSprite[Slide], Mark::Used);
    toolSprite[Slide]->run(sequence(slideTo(toolHome(Slide)), call(pointAtDropper)));
    bringIn(Dropper);
}

// The dropper.

void Phase3::useDropper() {
    if (!tipCornerBox().overlaps(TubeMouth)) return;
    // A new sprite takes over from the one in the hand, which useUpHeld() removes below. From here
    // the dropper is tapped, not dragged.
    dropperInUse = createSprite(this, "P3_dropper-use-01.png", {211, 520}, HeldZ);
    // Layer -1 puts the liquid behind the dropper's own picture, and as a child it moves along
    // with the dropper.
    dropperFill =
        dropperInUse->addChild(std::make_unique<ProgressBar>("P3_Dropper_inpart.png", Vec2{1, 0}, Vec2{0, 1}), -1);
    dropperFill->setAnchor({0.5, 0});
    dropperFill->setPosition({13, 5});
    showArrow({240, 580}, 90);
    useUpHeld();
}

void Phase3::tryTapDropper() {
    if (!dropperInUse || dropperInUse->tag() == Emptied) return;
    if (!hasMark(toolSprite[Slide], Mark::Used) || !isTouched(dropperInUse)) return;
    TapButtonSound();
    HideHint();
    // The opacity is the counter. At Ready this gives 1 for the first squeeze; after two squeezes
    // it is Ready - 2, which gives 3. A change of one step in opacity is too small to notice.
    const int squeeze = static_cast<int>(Mark::Ready) - dropperInUse->opacity() + 1;
    if (squeeze > SqueezesInAll) return;

    soundId = playEffect("Dropper.mp3");
    dropperInUse->setOpacity(dropperInUse->opacity() - 1);
    // The third squeeze completes the filling, so the dropper moves over to the slide and the
    // stand disappears.
    if (squeeze == SqueezesToFill) {
        SetTouchWithDuration(2);
        dropperInUse->run(sequence(squeezeDropper(squeeze), moveTo(0.5, {200, 330}), call([this] { hideStand(); })));
    } else if (squeeze == SqueezesInAll) {
        // After the sixth the dropper flies back to the shelf and is hidden there, once
        // bringMicroscope() has put its icon in its place.
        SetTouchWithDuration(2);
        dropperInUse->run(
            sequence(squeezeDropper(squeeze), flyHome({526, 230}), call([this] { bringMicroscope(); }), scaleTo(0, 0)));
    } else {
        SetTouchWithDuration(0.5);
        dropperInUse->run(squeezeDropper(squeeze));
    }
}

Action Phase3::squeezeDropper(int squeeze) {
    // Squeezes 1 to 3 raise the level by 30 and squeezes 4 to 6 lower it by 30. Each of the latter
    // also widens the drop on the slide by 0.3, so 0.9 in all.
    const bool drips = squeeze > SqueezesToFill;
    const auto changeLevel = [this, drips] {
        dropperFill->run(progressTo(0.1, dropperFill->percent() + (drips ? -PercentPerSqueeze : PercentPerSqueeze)));
        if (drips) slideTop->setScale(slideTop->scale().x + 0.3F);
    };
    return sequence(changePicture("P3_dropper-use-02.png"), wait(0.1), call(changeLevel),
                    changePicture("P3_dropper-use-01.png"));
}

void Phase3::hideStand() {
    playVocal("Take the sample on glass plate.mp3");
    // The pieces are hidden, not removed, because layOutMedication() still parks them and sets the
    // scale of the stand's back.
    for (const auto& piece : {standGlass, glassInPart, glassBackPart, standGlassTop}) piece->setScale(0);
    glassTopHidden->setVisible(false);
    showArrow({280, 390}, 90);
}

// The slide and the microscope.

void Phase3::bringMicroscope() {
    // The drops are on the slide: the check list ticks the dropper.
    tickOff(2);
    // The tag makes tryTapDropper() ignore the sprite from now on.
    dropperInUse->setTag(Emptied);
    toolSprite[Dropper]->setScale(1);
    setMark(toolSprite[Dropper], Mark::Gone);
    microscope->run(together(moveTo(0.5, {433, 512}), KtSoundAction::create("object entry sfx.mp3", 0.5)));
    playVocal("Examine the blood.mp3");
    setMark(toolSprite[Slide], Mark::Ready);
    startWaiting(toolSprite[Slide]);
    showArrow({229, 275}, 0);
}

void Phase3::useSlide() {
    if (!tipCornerBox().overlaps(MicroscopeStage)) return;
    SetTouchWithDuration(1.5);
    tickOff(3);
    HideHint();
    useUpHeld();
    // Going through an action keeps the popup from being added in the middle of the touch handler.
    run(call([this] { addChild(Phase3_FindObject::create(), 100, RewardPopupTag); }));

    microscopeSlide->setScale(1);
    microscopeBlood->setScale(1);
    // The slide, the blood and the microscope stay for one second and then shrink away.
    // prepareMedication() uses the same second as its delay, so the next scene moves in when they
    // go.
    microscopeSlide->run(
        sequence(KtSoundAction::create("object put on plate sound.mp3", 0.5), wait(1), scaleTo(0.2, 0)));
    microscopeBlood->run(sequence(wait(1), scaleTo(0.2, 0)));
    microscope->run(sequence(wait(1), scaleTo(0, 0)));
    prepareMedication();
}

/// Changes the scene behind the microscope round.
void Phase3::prepareMedication() {
    sendAway(Dropper, 1);
    bringIn(Medicine, 1);
    // The cap is a sprite of its own and has to travel with the bottle, with the same delay and
    // pulse.
    bottleCap->run(slideTo(toolHome(Medicine), 1));
    startWaiting(bottleCap);
    toolSprite[Spoon]->run(slideTo(toolHome(Spoon), 1));
    // Her size is restored at once, but she slides in after the second in which the close-up is
    // still showing.
    girl->run(sequence(scaleTo(0, GirlScale), slideTo({358, 196}, 1)));
    for (Sprite* part : closeUp()) part->run(sequence(wait(1), scaleTo(0, 0)));
}

void Phase3::microScopDone() {
    playVocal("Its time for some medication.mp3");
    tickOff(0);
    SetTouchWithDuration(5);
    openReward();
}

}  // namespace seaglow
