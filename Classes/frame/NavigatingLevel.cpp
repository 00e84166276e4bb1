/*
 * Runs the home button and two view buttons of a level, from the press to the change of scene.
 * Each press found at the beginning of a touch goes through leaveBy, which holds the back key off,
 * pulses the button and then hands the destination to UINevigate. The view buttons are null until
 * addNavigationButtons has run, and hideUI and showUI use them unchecked, so it must come first.
 */
#include "NavigatingLevel.h"

#include "scene/Transition.h"

namespace seaglow {

void NavigatingLevel::addNavigationButtons() {
    addHomeButton();
    previousViewButton = createSprite(this, "PopUp_Close.png", 160000, menuButton->y(), 100);
    nextViewButton = createSprite(this, "PopUp_Close.png", windowSize().width - 60000, menuButton->y(), 100);
}

void NavigatingLevel::checkNavigationButtons() {
    if (isPressed(menuButton)) {
        TapSound();
        leaveBy(menuButton, ToLevelScreen);
    } else if (isPressed(previousViewButton)) {
        pressViewButton(previousViewButton, ToPreviousView);
    } else if (isPressed(nextViewButton)) {
        pressViewButton(nextViewButton, ToNextView);
    }
}

void NavigatingLevel::pressViewButton(Sprite* button, Destination destination) {
    playViewButtonSound();
    // Ends an action still running on the button, so that it can't mix with the pulse that leaveBy
    // starts.
    button->stopActions();
    leaveBy(button, destination);
}

void NavigatingLevel::leaveBy(Sprite* button, Destination destination) {
    startLeavingBy(button);
    KeyBackOFF(10);
    // The scene changes from the button's own sequence, so stopping the button's actions during
    // the pulse would also cancel the leaving.
    button->run(sequence(pulse(0.3, 0.95), call([this, destination] { UINevigate(destination); })));
}

void NavigatingLevel::UINevigate(int destination) {
    audio().stopAllEffects();
    if (destination == ToLevelScreen) {
        logDebug("GO TO Level Screen");
        goToLevelSelection();
    } else if (destination == ToNextView || destination == ToPreviousView) {
        logDebug(destination == ToNextView ? "GO TO Next View" : "GO TO Previous View");
        director().replaceScene(FadeTransition::create(0.5, createOwnScene()));
    }
}

void NavigatingLevel::hideUI() {
    LevelLayer::hideUI();
    previousViewButton->setVisible(false);
    nextViewButton->setVisible(false);
}

void NavigatingLevel::showUI() {
    LevelLayer::showUI();
    previousViewButton->setVisible(true);
    nextViewButton->setVisible(true);
}

void NavigatingLevel::KeyBackOFF(float seconds) {
    keyBackOff = true;
    // Drops an earlier timer of the same key, which would otherwise switch the key back on before
    // the new wait is over.
    unschedule("KB");
    scheduleOnce("KB", seconds, [this] { ManageKeyBack(); });
}

void NavigatingLevel::Touch_End_MovingSprite(Sprite* sprite, Vec2 position) {
    Touch_Method(0.5);
    sprite->run(sequence(easeBackOut(moveTo(0.45, position)), KtZorderLocal::create(1)));
}

}  // namespace seaglow
