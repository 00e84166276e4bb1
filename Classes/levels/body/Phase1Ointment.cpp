// The tube squeezes ointment onto the stitches, and rubbing it in finishes page 2.

#include <algorithm>

#include "Phase1.h"

namespace seaglow {
namespace {

// In steps of the ointment's opacity.
constexpr int TapStrength = 15;
constexpr int RubStrength = 5;
/// Rubbing counts only after a tap.
constexpr int RubbingStarts = 245;
constexpr int Encouragement = 180;

}  // namespace

void Phase1::takeTube() {
    if (isReady(tube)) playVocal("Apply the oinment.mp3");
    setMark(tube, Mark::Used);
    TapButtonSound();
    tube->setPicture("P1_TubePenal_WithoudShadow.png");
    hint->ArrowHint({530, 929}, 90);
    settle(tube, tube->position());
    homePosition = Shelf::Tube;
    currentTool = Tool::Tube;
}

void Phase1::dragTube() {
    tube->setPosition(touchPoint + Vec2{0, 40 + topOffset});
    placeTip({-50, 140 + topOffset}, 0.1);
    if (!tipMeets(stitches.front())) return;

    hint->Hide_ArrowHint();
    toolSoundId = playEffect("Pimple cream apply.mp3");
    ointment->run(scaleTo(0.5, 1));
    tube->setVisible(false);
    park(tube, tipMarker);
    tubeInUse->setVisible(true);
    tubeInUse->run(sequence(pulse(0.3, 0.9), fadeOut(1)));
    rubHand->run(sequence(wait(0.5), fadeIn(0.1)));
    keepBusy(1);
    currentTool = Tool::None;
}

void Phase1::releaseTube() {
    tube->run(sequence(moveTo(0.25, homePosition), markAs(Mark::Ready), changePicture("P1_TubePenal_Shadow.png")));
    tubeInUse->run(wait(0.25));  // stays where it will squeeze, and only holds off the next touch
    keepBusy(0.25);
}

bool Phase1::touchesOintment() const {
    return ointment->scale().x > 0 && !hasMark(ointment, Mark::Gone) && isTouched(ointment);
}

void Phase1::tapOintment() {
    TapButtonSound();
    ointment->setAnchor({0.5, 0.5});
    ointment->setPosition({450, 927});
    spreadOintment(TapStrength);
}

void Phase1::rubOintment() {
    if (!touchesOintment() || ointment->opacity() > RubbingStarts) return;
    hideUI();
    playRubbing("Tube rub.mp3", 0.7);
    spreadOintment(RubStrength);
    if (ointment->opacity() == Encouragement) rubVoiceId = playEffect("Rub it well.mp3");
}

void Phase1::spreadOintment(int amount) {
    ointment->setOpacity(std::max(0, ointment->opacity() - amount));
    ointment->setScale(ointment->scale() + 0.05F);
    if (hasMark(ointment, Mark::Gone)) finishOintment();
}

void Phase1::finishOintment() {
    finishItem(RubbedIn);
    SetTouchWithDuration(5);
    showUI();  // the end of this touch is not heard, and the home button stays until the level leaves
    Action cheer = call([this] {
        audio().stopEffect(rubVoiceId);
        playEffect("well done.mp3");
        addLevelBurst(this, PopupZ);
    });
    particles->ResetParticle(false, rubHand->position(), 0);
    park(skipButton, wounds[Outlined], rubHand);
    for (Sprite* stitch : stitches) park(stitch);
    // The parked skip button carries the cheer and the reward.
    skipButton->run(
        sequence(wait(0.5), std::move(cheer), wait(2), call([this] { showReward(PopupZ, MendingPage, RubbedIn); })));
}

}  // namespace seaglow
