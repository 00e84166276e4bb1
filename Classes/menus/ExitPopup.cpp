/*
 * Builds one of two popups, a question or praise, from the shared flag IsWellDonePopup, and lays
 * it out again each frame as the advertisement comes and goes. A tap on a button goes through
 * press(), which stops that layout, hides the advertisement and then calls the answer. Both
 * answers clear the flag, so praise has to be asked for anew each time.
 */
#include "ExitPopup.h"

#include <utility>

#include "GoogleAnalytics.h"
#include "Toolkit.h"
#include "demoClass.h"

namespace seaglow {
namespace {

constexpr Vec2 YesBase{225, 230};
constexpr Vec2 NoBase{525, 230};

}  // namespace

ExitPopup::ExitPopup()
    : Screen(Touches::Swallow),
      container(addChild(std::make_unique<Layer>(), 1000)),
      isLandscape(windowSize().width >= windowSize().height) {
    GoogleAnalytics::sendScreen("Vordessin : ExitPopup");
    scheduleOnce(&ExitPopup::Start_Vocal, 1);
    scheduleOnce(&Screen::EnableKeyBack, 2);

    createSprite(container, "EP_Transparent_Bg.png", windowCentre());
    // The flag is read here and for the button pictures below, so it must be set before the popup
    // is created.
    IsWellDonePopup ? addPraise() : addQuestion();
    noButton = createSprite(container, IsWellDonePopup ? "EP_Level.png" : "EP_NO.png", NoBase);
    yesButton = createSprite(container, IsWellDonePopup ? "EP_Replay.png" : "EP_YES.png", YesBase);
    noButton->setScale(meanScreenFit());
    yesButton->setScale(meanScreenFit());
    // Puts text and buttons in place before the first frame. It needs all three sprites, so it
    // comes after they are made.
    ExitPopup::update(0);
    scheduleUpdate();
}

void ExitPopup::addQuestion() {
    textBack = createSprite(container, "EP_TextBack.png", textPosition);
    const char* question =
        isLandscape ? "Are you sure you want to quit?" : "Are you sure to start over? All changes will be Lost";
    Label* message =
        createCaption(textBack, question, Font::file("bubble_sharp.ttf", 40), textBack->size().centre(), White);
    message->setBox({600, 200}, Align::Centre, Align::Centre);
    message->shrinkToFit();
}

void ExitPopup::addPraise() {
    // Replaced before the sprite is made, because update() keeps laying the text out from this
    // member.
    textPosition = {384, 740};
    textBack = createSprite(container, "EP_WellDone_Back.png", textPosition);
    createSprite(textBack, "EP_WellDone_Back_Light.png", textBack->size().centre())
        ->run(forever(fadeTo(1, 100), fadeIn(1)));
    createSprite(textBack, "EP_WellDone_Text.png", {380, 399}, 10);
}

void ExitPopup::update(float /*seconds*/) {
    // Without an advertisement, text and buttons close up: on a 768 by 1024 window the question
    // moves from 760 to 560 and the buttons from 230 to 355.
    float textShift = -200;
    float buttonShift = 125;
    if (demoClass::Is_Small_Ad_Loaded()) {
        demoClass::Show_Small_Ad();
        const bool squeezed = scale().y < 1 || (parent() && parent()->scale().y < 1);
        // On a squeezed tall screen the text goes up 50 and the buttons down 50, which widens the
        // gap between them. Otherwise the base places hold.
        textShift = isIphone5 && squeezed ? 50 : 0;
        buttonShift = -textShift;
    } else {
        demoClass::Hide_Small_Ad();
    }
    // The places are the portrait board's; on a landscape window they spread with it.
    const Vec2 spread{windowSize().width / 768, windowSize().height / 1024};
    textBack->setPosition((textPosition + Vec2{0, textShift}) * spread);
    yesButton->setPosition((YesBase + Vec2{0, buttonShift}) * spread);
    noButton->setPosition((NoBase + Vec2{0, buttonShift}) * spread);
}

bool ExitPopup::onTouchBegan() {
    // A button that is still running its press is skipped, so a double tap answers once.
    if (isTouched(yesButton) && !yesButton->runsAction()) {
        press(yesButton, &ExitPopup::answerYes);
    } else if (isTouched(noButton) && !noButton->runsAction()) {
        press(noButton, &ExitPopup::answerNo);
    }
    return true;
}

void ExitPopup::press(Sprite* button, void (ExitPopup::*answer)()) {
    Tap_Sound();
    // If the update went on, it would show a loaded advertisement again right after the sequence
    // hides it.
    scheduleUpdate(false);
    button->run(sequence(scaleTo(0.2, button->scale() + 0.1F), scaleTo(0.2, button->scale()),
                         call(demoClass::Hide_Small_Ad), call([this, answer] { (this->*answer)(); }), wait(0.5)));
}

void ExitPopup::answerYes() {
    IsWellDonePopup = false;
    replayLevel();
}

void ExitPopup::answerNo() {
    // Reads and clears the flag in one step. Praise leads to a new scene, while the question just
    // closes.
    if (std::exchange(IsWellDonePopup, false)) {
        director().replaceScene(createScene());
    } else {
        remove();
    }
}

void ExitPopup::replayLevel() { director().replaceScene(createScene()); }

}  // namespace seaglow
