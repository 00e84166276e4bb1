#pragma once

#include "Screen.h"

namespace seaglow {

/// Chooses the next popup's look: praise in place of the question.
inline bool IsWellDonePopup = false;

/// A question with two buttons, which make room for the host's box advertisement. No screen opens it.
class ExitPopup : public Screen, public Creatable<ExitPopup> {
public:
    ExitPopup();

private:
    void addQuestion();
    void addPraise();
    /// Lays the popup out around the advertisement, which may come at any time.
    void update(float seconds) override;
    bool onTouchBegan() override;
    void onTouchEnded() override {}
    void press(Sprite* button, void (ExitPopup::*answer)());
    void answerYes();
    void answerNo();
    void replayLevel();

    void Start_Vocal() { Entry_Sound(); }
    static void Entry_Sound() { audio().playEffect(""); }
    static void Tap_Sound() { audio().playEffect("otherbutton.mp3"); }
    static void Touch_Enable() { input().setEnabled(true); }
    static void Touch_Disable() { input().setEnabled(false); }

    Layer* container;
    bool isLandscape;
    Vec2 textPosition{384, 760};
    Sprite* textBack = nullptr;
    Sprite* noButton = nullptr;
    Sprite* yesButton = nullptr;
};

}  // namespace seaglow
