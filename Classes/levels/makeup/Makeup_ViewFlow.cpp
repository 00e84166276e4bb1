/*
 * Handles the level's own buttons, the praise and the way out. The home and next buttons lock
 * touch, call up the loading screen and move on a second later; the next button's path ends in
 * finishMakeup, which shows the reward. The checklist flags count the tools done, and once all
 * are, the next button starts to pulse.
 */
#include <algorithm>
#include <utility>

#include "Makeup_View.h"
#include "demoClass.h"

namespace seaglow {
namespace {

constexpr int PopupZ = 200;

constexpr std::array Praises{"Superb.mp3", "Wonderful.mp3", "weldone.mp3",     "Too good.mp3",  "Wow.mp3",
                             "Nice.mp3",   "Lovely.mp3",    "Looks great.mp3", "Excellent.mp3", "Fantastic.mp3"};

Action buttonPress() {
    const Vec2 rest{BtnScaleX, 1};
    return sequence(scaleTo(0.2, 0.9F * rest), scaleTo(0.2, rest));
}

}  // namespace

void Makeup_View::Level_Action() {
    startLeavingBy(homeButton);
    pressToLeave(*homeButton);
    scheduleOnce(&Makeup_View::Navigate_To_Level, 1);
}

void Makeup_View::Nextt_Action() {
    pressToLeave(*nextButton);
    Hide_AllSidePanel();
    scheduleOnce(&Makeup_View::Navigate_To_Dressup, 1);
}

void Makeup_View::pressToLeave(Node& button) {
    // An EnableTouch still pending would turn touch back on while the screen is leaving.
    unschedule(&Screen::EnableTouch);
    Touch_Disable();
    // Before the button's own sound, which it would cut off.
    audio().stopAllEffects();
    OtherButton_Sound();
    button.run(buttonPress());
    Show_Loading();
}

void Makeup_View::Navigate_To_Dressup() {
    drawMakeover->Take_ScreenShot("Makeup_Photo.png");
    finishMakeup();
}

void Makeup_View::Reset_Action() {
    // The press takes 0.4 seconds and the wait another 1, so further taps are ignored for 1.4
    // seconds.
    if (resetButton->runsAction()) return;
    OtherButton_Sound();
    resetButton->run(sequence(buttonPress(), wait(1)));
    Reset_AllSidePanel();
    for (const Tool tool : {Lenses, Lipstick, Liner, Blusher, Lashes, Shadow}) {
        takeOff(tool);
        panelOf(tool).deselect();
    }
    drawMakeover->Clear_EyeLash();
    Hide_AllMove_Objects();
}

void Makeup_View::PanelHide_Action() {
    OtherButton_Sound();
    showHideButton->run(sequence(buttonPress(), wait(1)));
    // releaseBrush reads this too, so hidden panels stay out after a stroke.
    isPanelHidden = !isPanelHidden;
    const char* picture = isPanelHidden ? "Common_hide.png" : "Common_show.png";
    showHideButton->setPictures(picture, picture);
    if (isPanelHidden) {
        AllPanel_Out();
    } else {
        AllPanel_In();
    }
}

int Makeup_View::toolsDone() const { return static_cast<int>(std::ranges::count(checkListFlags, true)); }

void Makeup_View::CheckViewDone() {
    // The flag is touched only once all tools are done, and from then on it stops a second
    // scheduling.
    if (toolsDone() == ToolCount && !std::exchange(isViewDone, true)) scheduleOnce(&Makeup_View::Compete_particle, 2);
}

void Makeup_View::Compete_particle() {
    nextButton->stopActions();
    nextButton->run(forever(pulse(0.3, 1.1)));
    sparkle->ResetParticle(true, {384, 512}, 0);
}

void Makeup_View::Appriciation() {
    // Praise that comes while the voice is locked is dropped, not queued.
    if (std::exchange(isVoiceLocked, true)) return;
    scheduleOnce(&Makeup_View::Reset_Vocal, 2);
    playVocal(randomOf(Praises));
}

// Both the skip button and the next button lead here.
void Makeup_View::finishMakeup() {
    // Later calls do nothing, and the carousel's taps are ignored from here on.
    if (std::exchange(isSkipTaken, true)) return;
    park(skipButton);
    SetTouchWithDuration(2);
    Tap_Sound();
    showReward(PopupZ, 1, toolsDone());
}

void Makeup_View::ViewSkip() {
    addPopup(PopupZ, RewardPopupTag)->createPopup(levelNumber(), Check_Reward_Popup::popupStoryEnd, false);
}

void Makeup_View::ViewEnd() {
    Touch_Disable();
    addLevelBurst(this, 1000, 0.5);
    scheduleOnce(&Makeup_View::ViewChange, 2);
    demoClass::addViewData(WhichLevel);
}

}  // namespace seaglow
