// The top buttons, the check list and the turning of its pages.

#include "Phase1.h"
#include "demoClass.h"

namespace seaglow {
namespace {

/// Parks nodes for good: a step that is still playing must not bring them back.
void retire(Node* node) {
    node->stopActions();
    park(node);
}

template <std::size_t Count>
void retire(const std::array<Sprite*, Count>& sprites) {
    for (Sprite* sprite : sprites) retire(sprite);
}

template <class... Things>
void retireAll(const Things&... things) {
    (retire(things), ...);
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

void Phase1::checklistParticle(float delay) { addToolBurst(this, 100, checkListIcon->position(), delay + 0.2F); }

void Phase1::finishItem(int item) {
    itemsDone = item;
    checklistParticle(0);
}

void Phase1::Skeep_click1() {
    if (checkListPage == WashingPage) {
        turnToMendingPage();
    } else if (checkListPage == MendingPage) {
        endLevel();
    }
}

void Phase1::turnToMendingPage() {
    itemsDone = 0;
    checkListPage = MendingPage;
    settle(tweezersPanel, Shelf::Tweezers);
    ScaleInOutEffect(tweezersPanel);

    showPinkDust();
    for (ProgressBar* layer : bodyLayers) layer->setPercent(0);
    bodyLayers[Clean]->setPercent(100);
    washBodyTop();

    retireAll(blackDust, greenDust, sprayBottleShadow, sprayBottle, sprayCapShadow, sprayCap, sprayInUseShadow,
              sprayInUse, wandShadow, wand, towelBox, towelInUse);
    hint->HideHint();
    magicTail->stop();
    wandParticle->stop();
    showUI();
}

void Phase1::endLevel() {
    openEndStory(PopupZ);
    itemsDone = 0;
    checkListPage = Ended;
    retireAll(skipButton, pinkDust, tweezersPanel, tweezersInUse, plate, hintArrows, knifePanel, knifeInUse, wounds,
              scissorsPanel, scissorsInUse, needlePanel, needleInUse, stitches, tube, tubeInUse, ointment, rubHand);
}

void Phase1::ViewEnd() {
    SetTouchWithDuration(5);
    particles->ResetParticle(true, {0, 0}, 0.5);
    scheduleOnce(&Phase1::openCheckList, 2);
    demoClass::addViewData(WhichLevel);
}

}  // namespace seaglow
