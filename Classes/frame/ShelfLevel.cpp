/*
 * Passes a touch on to the check list, the skip question or home, and bursts particles at the
 * check list icon as a new tick count is stored.
 */
#include "ShelfLevel.h"

namespace seaglow {

void ShelfLevel::pressButtons() {
    if (isTouched(checkListIcon)) {
        Tap_Sound();
        openCheckList();
    }
    if (isTouched(skipButton)) {
        SetTouchWithDuration(0.5);
        Tap_Sound();
        askToSkip(PopupZ, currentRound());
    }
    if (isPressed(homeButton)) pressHome();
}

void ShelfLevel::openCheckListParticle() {
    constexpr int BurstZ = 100;
    constexpr int BurstTag = 100;
    addChild(ParticleSetup::create(), BurstZ, BurstTag)->ResetParticle(false, checkListIcon->position(), 0);
}

void ShelfLevel::tickOff(int done) {
    openCheckListParticle();
    // Replaces the count, so a repeated call adds no tick.
    itemsDone = done;
}

}  // namespace seaglow
