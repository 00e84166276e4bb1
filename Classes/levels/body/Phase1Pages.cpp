// The top buttons, the check list and the turning of its pages.

#include <algorithm>
#include <span>

#include "Phase1.h"
#include "demoClass.h"

namespace seaglow {
namespace {

// Takes arrays of different lengths in one call. The spans only view the level's arrays, so the
// pointers in them stay as they are.
void parkEach(std::initializer_list<std::span<Sprite* const>> groups) {
    for (const auto group : groups) std::ranges::for_each(group, park<Sprite>);
}

}  // namespace

void Phase1::Start_Vocal() { voiceId = playEffect("Prepare a magic spray for mermaid.mp3"); }

void Phase1::Appreciation() {
    constexpr std::array Praise{"Welldone.mp3",  "Wonderful.mp3", "You did it.mp3", "Wonderful job.mp3",
                                "So clever.mp3", "Smart job.mp3", "perfect.mp3",    "Nice work.mp3"};
    playEffect(Praise.at(randomBelow(Praise.size())));
}

bool Phase1::pressTopButton() {
    if (isTouched(checkListIcon)) {
        SetTouchWithDuration(2);
        Tap_Sound();
        openCheckList();
    } else if (isPressed(homeButton)) {
        // Tested with isPressed, unlike the other two buttons, and only when the check list icon
        // was not touched.
        pressHome();
    } else if (isTouched(skipButton) && !skipButton->runsAction()) {
        TapSound();
        ScaleInOutEffectOnce(skipButton);
        askToSkip(PopupZ, checkListPage);
    } else {
        return false;
    }
    return true;
}

void Phase1::checklistParticle(float delay) { addToolBurst(this, BurstZ, checkListIcon->position(), delay + 0.2F); }

void Phase1::finishItem(int item) {
    // The item's number is also the count of ticks, so CapOn stores 2. Items must therefore be
    // finished in the order of their enum.
    itemsDone = item;
    checklistParticle(0);
}

// On page Ended neither branch applies, so a late skip does nothing.
void Phase1::Skeep_click1() {
    if (checkListPage == WashingPage) {
        turnToMendingPage();
    } else if (checkListPage == MendingPage) {
        endLevel();
    }
}

// A skip can lead here from any step of the first page, so the finished state is set outright and
// does not rely on what the sweeps have done.
void Phase1::turnToMendingPage() {
    // The count starts again because its meaning changes with the page: 1 was SprayMixed and is
    // now SpecksPlucked.
    itemsDone = 0;
    checkListPage = MendingPage;
    settle(tweezersPanel, Shelf::Tweezers);
    ScaleInOutEffect(tweezersPanel);

    showPinkDust();
    // Empties all three layers first, so that no rest of mud or foam stays above the clean body.
    for (ProgressBar* layer : bodyLayers) layer->setPercent(0);
    bodyLayers[Clean]->setPercent(100);
    washBodyTop();

    parkEach({blackDust, greenDust});
    park(sprayBottleShadow, sprayBottle, sprayCapShadow, sprayCap, sprayInUseShadow, sprayInUse, wandShadow, wand,
         towelBox, towelInUse);
    hint->HideHint();
    // The magic tail belongs to the level, so parking the tools does not take it away.
    for (ParticleSystem* trail : {sprayParticle, wandParticle, magicTail}) trail->stop();
    showUI();
}

void Phase1::endLevel() {
    openEndStory(PopupZ);
    itemsDone = 0;
    // Must be set for Skeep_click1 to ignore further skips; otherwise the end story would open
    // again.
    checkListPage = Ended;
    parkEach({pinkDust, hintArrows, wounds, stitches});
    park(skipButton, tweezersPanel, tweezersInUse, plate, knifePanel, knifeInUse, scissorsPanel, scissorsInUse,
         needlePanel, needleInUse, tube, tubeInUse, ointment, rubHand);
}

void Phase1::ViewEnd() {
    SetTouchWithDuration(5);
    particles->ResetParticle(true, {0, 0}, 0.5);
    // Reads checkListPage when the two seconds are over, not now.
    scheduleOnce(&Phase1::openCheckList, 2);
    demoClass::addViewData(WhichLevel);
}

}  // namespace seaglow
