/*
 * Gives the levels their shared buttons, popups, touch locks and way out. Popups opened here are
 * children of the level, and the tag they get decides whether the back key finds them. Leaving
 * runs through startLeavingBy(), which silences the level and stops the whole tree of nodes below
 * it, and then through goToLevelSelection(). The background's actions serve as the busy timer, so
 * `background` must be set before the back key is handled.
 */
#include "LevelLayer.h"

#include "demoClass.h"
#include "skeleton/Skeleton.h"

namespace seaglow {
namespace {

// Walks the whole tree. `except` keeps its actions and timers, but its listeners are turned off
// and its children are stopped like the rest. With null nothing is spared.
void stopAllBelow(Node& node, const Node* except) {
    if (&node != except) {
        node.stopActions();
        node.unscheduleAll();
        // They draw what has been set going, and start nothing.
        if (dynamic_cast<Skeleton*>(&node) || dynamic_cast<ParticleSystem*>(&node)) node.scheduleUpdate();
    }
    const Listeners& listeners = node.listeners();
    if (listeners.touch) listeners.touch->enabled = false;
    if (listeners.key) listeners.key->enabled = false;
    if (listeners.acceleration) listeners.acceleration->enabled = false;
    if (auto* item = dynamic_cast<MenuItem*>(&node)) item->setEnabled(false);
    for (const auto& child : node.children()) stopAllBelow(*child, except);
}

}  // namespace

LevelLayer::LevelLayer(int number) : topOffset(tallScreenOffset()), number_(number) {
    if (isIphone5) setScaleY(TallSqueeze);
    input().setEnabled(true);
}

void LevelLayer::addHomeButton() {
    homeButton = createSprite(this, "setting_menu.png", 60, windowSize().height - 60 + topOffset, 100);
}

void LevelLayer::addSkipButton() {
    skipButton =
        createSprite(this, "setting_skip.png", windowSize().width - 60, windowSize().height - 60 + topOffset, 100);
}

void LevelLayer::addCheckListIcon(int z) {
    checkListIcon = createSprite(this, "chList_icon.png", 80, windowSize().height - 200 + topOffset, z);
}

void LevelLayer::hideUI() {
    // The home button must exist by now, while the skip button is optional.
    homeButton->setVisible(false);
    if (skipButton) skipButton->setVisible(false);
}

void LevelLayer::showUI() {
    homeButton->setVisible(true);
    if (skipButton) skipButton->setVisible(true);
}

bool LevelLayer::isPressed(const Node* button) const {
    return button->isVisible() && isReady(button) && isTouched(button);
}

void LevelLayer::pressHome() {
    // Comes before the click and the pulse: it stops all effects, so a click played earlier would
    // be cut off. The home button is spared, and its pulse ends in goToLevelSelection().
    startLeavingBy(homeButton);
    TapSound();
    homeButton->run(sequence(pulse(0.3, 0.95), call(goToLevelSelection)));
}

void LevelLayer::startLeavingBy(Node* button) {
    leaving_ = true;
    audio().stopAllEffects();
    stopAllBelow(*this, button);
}

Check_Reward_Popup* LevelLayer::addPopup(int z, int tag) { return addChild(Check_Reward_Popup::create(), z, tag); }

void LevelLayer::openStartStory(int z) {
    addPopup(z, PopupLayerTag)->createPopup(number_, Check_Reward_Popup::popupStoryStart, false);
}

void LevelLayer::openEndStory(int z) {
    addPopup(z, PopupLayerTag)->createPopup(number_, Check_Reward_Popup::popupStoryEnd, true);
}

void LevelLayer::showCheckList(int z, int round) {
    addPopup(z, PopupLayerTag)->createPopup(number_, Check_Reward_Popup::popupCheckList, round, itemsDone, false);
}

void LevelLayer::askToSkip(int z, int round) {
    addPopup(z, PopupLayerTag)->createPopup(number_, Check_Reward_Popup::popupSkipInstruction, round, itemsDone, false);
}

void LevelLayer::showReward(int z, int round, int count) {
    // A check list or a question that is still open belongs to the round that has just ended: the question would go
    // on to skip the next one.
    std::vector<Check_Reward_Popup*> moot;
    // Gathered first and removed afterwards, since removing a child inside this loop would change
    // the list being walked.
    for (const auto& child : children()) {
        auto* popup = dynamic_cast<Check_Reward_Popup*>(child.get());
        if (popup && popup->isAboutTheRound()) moot.push_back(popup);
    }
    for (Check_Reward_Popup* popup : moot) popup->remove();
    // The separate tag hides this reward from onBackKey(), which looks for PopupLayerTag. A reward
    // reached through YES keeps the question's tag.
    addPopup(z, RewardPopupTag)->createPopup(number_, Check_Reward_Popup::popupSkipInstruction, round, count, true);
}

void LevelLayer::SetTouchWithDuration(float seconds) {
    DisableTouch();
    scheduleOnce(&Screen::EnableTouch, seconds);
}

void LevelLayer::Touch_Method(float seconds) {
    // Drops the running lock's timer, so that touch returns after the new time: with 1 second
    // left, a call with 5 gives 5.
    unschedule(&Screen::EnableTouch);
    SetTouchWithDuration(seconds);
}

void LevelLayer::onBackKey() {
    if (isBusy()) return;
    Node* popup = childByTag(PopupLayerTag);
    // closePopup() silences the effects itself. An end story that has closed but is waiting to
    // leave is still found here, and its second closing does nothing, so the back key has no
    // effect meanwhile.
    if (auto* framePopup = dynamic_cast<Check_Reward_Popup*>(popup)) return framePopup->closePopup();
    audio().stopAllEffects();
    if (popup) return dismissPopup(*popup);
    startLeaving();
    // Must follow startLeaving(), which stops the background's actions and would end this wait
    // too. It holds off further back keys during the fade.
    keepBusy(5);
    demoClass::KVOPromotion_HideMoreButton();
    goToLevelSelection();
}

void LevelLayer::playVocal(const std::string& file) {
    // The old line has to be stopped before its id is overwritten.
    stopVoice();
    voiceId = playEffect(file);
}

Action flyHome(Vec2 home) { return together(moveTo(0.5, home), KtSoundAction::create("Tool exit.mp3", 0.5)); }

// Never ends by itself: it runs until the tool's actions are stopped.
Action waitingPulse() { return forever(pulse(0.5, 0.95)); }

Sprite* addShelfCloth(Node* level) {
    Sprite* cloth = createSprite(level, "dummy_panel.png", {377, -72}, 3);
    cloth->setFlippedY(true);
    return cloth;
}

void addWaterParticles(Node* level, int z) {
    for (const char* file : {"Water_Wave.plist", "BubbleInWater.plist"})
        AddParticle(level, file, {0, 0}, false, false, z);
}

}  // namespace seaglow
