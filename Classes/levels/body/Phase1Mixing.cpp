// The spray is mixed in its popup, and the cap is put on the bottle.

#include "Phase1.h"
#include "Spray_Popup.h"

namespace seaglow {
namespace {

// Fixed in the level's coordinates and not read from sprayBottle, so it has to be changed along
// with the bottle's place.
constexpr Rect BottleNeck{247, 354, 40, 40};

}  // namespace

void Phase1::openSprayPopup() {
    TapButtonSound();
    // Settling each sprite where it already stands ends its pulse without moving it.
    for (Sprite* sprite : {sprayBottleShadow, sprayBottle}) settle(sprite, sprite->position());
    // The spoken prompt starts a second after ViewStart. Without this, a quick tap would let it
    // begin over the popup.
    unschedule(&Phase1::Start_Vocal);
    stopVoice();
    addChild(Spray_Popup::create(), PopupZ, PopupLayerTag);
}

void Phase1::sprayMixed() {
    sprayBottle->setPicture("P1_Spray_fullbottel.png");
    // The cap is fully visible after 1.5 + 0.3 = 1.8 seconds. The bursts and the spoken line are
    // timed to that moment: checklistParticle adds 0.2 to the 1.6 it is given.
    sprayCap->run(sequence(wait(1.5), tintTo(0, White), fadeIn(0.3)));
    itemsDone = SprayMixed;
    addToolBurst(this, BurstZ, sprayCap->position(), 1.8);
    checklistParticle(1.6);
    for (Sprite* sprite : {sprayCapShadow, sprayCap}) sprite->run(forever(pulse(0.3, 1.1)));
    sprayCap->run(sequence(wait(1.8), KtSoundAction::create("Close the lid.mp3", 1.02)));
}

void Phase1::takeCap() {
    TapButtonSound();
    hint->ArrowHint({sprayBottle->x(), 455}, 0);
    for (Sprite* sprite : {sprayCap, sprayCapShadow}) settle(sprite, sprite->position());
    setMark(sprayCapShadow, Mark::Gone);
    homePosition = Shelf::Cap;
    currentTool = Tool::Cap;
}

void Phase1::dragCap() {
    follow(sprayCap, {0, 35});
    if (!sprayCap->box().overlaps(BottleNeck)) return;

    for (int times = 0; times < 3; ++times) playEffect("jar lid close.mp3");
    playEffect("Spray it.mp3");
    hint->Hide_ArrowHint();
    particles->ResetParticle(false, {381, 369}, 0);
    park(sprayCapShadow, sprayCap, sprayBottleShadow, sprayBottle);
    finishItem(CapOn);
    sprayInUse->setVisible(true);
    sprayInUseShadow->setVisible(true);
    // Letting go of the tool here keeps further moves of the same touch from closing the lid
    // again.
    currentTool = Tool::None;
}

}  // namespace seaglow
