// Taking a bottle, and what becomes of it at the bowl or when it is let go.

#include <algorithm>
#include <utility>

#include "HintAnimation.h"
#include "KtActions.h"
#include "Spray_Popup.h"
#include "Toolkit.h"

namespace seaglow {

bool Spray_Popup::onTouchBegan() {
    // The close button is tested before touchBusy, so it also answers while a bottle is being
    // poured.
    if (isTouched(closeButton)) pressClose();
    if (touchBusy || heldBottle) return true;
    const auto touched = std::ranges::find_if(bottles, [this](const Bottle& one) { return isTouched(one.sprite); });
    if (touched != bottles.end()) takeBottle(*touched);
    return true;
}

void Spray_Popup::takeBottle(Bottle& bottle) {
    bottle.sprite->stopActions();
    // The pulse may have been stopped at any size, so the scale is set back by hand.
    bottle.sprite->setScale(1);
    bottle.sprite->setZ(20);
    bottle.shadow->setVisible(false);
    TapButtonSound();
    touchBusy = true;
    heldBottle = &bottle;

    // With the recipe 6, 4, 3, taking 6 sets [1], and taking 4 after that sets [2]. Taking 4 first
    // sets neither. Only a bottle that is not in the recipe is scolded here.
    if (bottle.number == Uniq_Number[0]) seq_complete[1] = true;
    if (bottle.number == Uniq_Number[1] && seq_complete[1]) seq_complete[2] = true;
    if (std::ranges::count(Uniq_Number, bottle.number) == 0) Wrong_Vocal(randomBelow(2) + 1);
}

void Spray_Popup::onTouchMoved() {
    if (!heldBottle) return;
    heldBottle->sprite->setPosition(touchPoint + Vec2{0, 40});
    hintLayer->HideHint();
    // The pour starts as soon as the bottle touches the bowl, without waiting for the finger to
    // lift.
    if (heldBottle->sprite->box().overlaps(bowls[Back]->box())) dropBottle();
}

// With the recipe 6, 4, 3 and 6 already poured, 4 fills layer 1, 3 goes home without a word, and 1
// goes home, perhaps with a scolding. Before 6 is poured, any other bottle takes that last way.
void Spray_Popup::dropBottle() {
    releasedBottle = std::exchange(heldBottle, nullptr);
    if (seq_complete[1]) {
        // A pour keeps its bottle moving for 2.9 seconds, so the next one can't be taken before it
        // is over.
        holdTouchOff(3);
        releasedBottle->sprite->stopActions();
        const int number = releasedBottle->number;
        if (number == Uniq_Number[0]) return pourLayer(0);
        if (number == Uniq_Number[1]) return pourLayer(1);
        if (number == Uniq_Number[2] && seq_complete[2]) return pourLayer(2);
        // Only too early, which earns no telling-off.
        if (number == Uniq_Number[2]) {
            return sendReleasedBottleHome(sequence(wait(0.4), KtSoundAction::create("Tap Button.mp3", 0.5)));
        }
    }
    // Numbers 3 and 4 are silent, so about half of these drops get no line.
    Wrong_Vocal(randomBelow(4) + 1);
    touchEndAction();
}

void Spray_Popup::onTouchEnded() {
    logDebug("seq_complete[2]%d", static_cast<int>(seq_complete[2]));
    Screen::onTouchEnded();
    // During a pour the lock keeps a lifted finger from replacing the 3 seconds with 0.6.
    if (!touchBusy || touchLock) return;
    if (heldBottle) letBottleGo();
    holdTouchOff(0.6);
}

void Spray_Popup::letBottleGo() {
    // A bottle that never reached the bowl doesn't count, so its step in the order is taken back.
    if (heldBottle->number == Uniq_Number[0]) seq_complete[1] = false;
    if (heldBottle->number == Uniq_Number[1]) seq_complete[2] = false;
    releasedBottle = std::exchange(heldBottle, nullptr);
    touchEndAction();
}

void Spray_Popup::touchEndAction() {
    sendReleasedBottleHome(sequence(wait(0.1), KtSoundAction::create("Tool exit.mp3", 0.5)));
}

void Spray_Popup::sendReleasedBottleHome(Action sound) {
    const Bottle* bottle = std::exchange(releasedBottle, nullptr);
    bottle->sprite->run(std::move(sound));
    // The flight takes 0.5 seconds, and the shadow waits as long. The hold of 0.6 after the finger
    // lifts outlasts both.
    bottle->sprite->run(sequence(moveTo(0.5, bottle->home), KtZorderLocal::create(1)));
    bottle->shadow->run(sequence(wait(0.5), show()));
}

void Spray_Popup::holdTouchOff(float seconds) {
    touchBusy = touchLock = true;
    // A release still pending from an earlier hold would otherwise end this one too soon.
    unschedule(&Spray_Popup::setIsTouch);
    scheduleOnce(&Spray_Popup::setIsTouch, seconds);
}

void Spray_Popup::setIsTouch() { touchBusy = touchLock = false; }

}  // namespace seaglow
