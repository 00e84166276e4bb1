/*
 * Builds a popup of one of five kinds, turns touches into button actions and tells the parent when
 * the popup closes. The level, kind and completion flag are stored before any panel is built,
 * because the builders, opener() and the closing path all read them. A touch goes through press(),
 * which uses up the button and runs its action after a short pulse. Most endings pass through
 * closePopup() to callOpenerBack(), while the reward's OK calls the level directly.
 */
#include "Check_Reward_Popup.h"

#include <utility>

#include "ParticleSetup.h"
#include "Progress.h"
#include "Toolkit.h"

namespace seaglow {

Check_Reward_Popup::Check_Reward_Popup()
    : Screen(Touches::Swallow),
      tallOffset(tallScreenOffset()),
      bgSprite(createSprite(this, "PopUp_Bg.png", windowCentre())) {
    bgSprite->setOpacity(150);
}

void Check_Reward_Popup::createPopup(int level, popupType type, bool complete) {
    // These two kinds need a round and a count, which this form doesn't have, so the popup removes
    // itself instead of showing an empty panel.
    if (type == popupCheckList || type == popupSkipInstruction) return remove();
    createPopup(level, type, 0, 0, complete);
}

void Check_Reward_Popup::createPopup(int level, popupType type, int round, int count, bool complete) {
    levelNo = level;
    kind = type;
    isComplete = complete;
    switch (kind) {
        case popupCheckList: createCheckList(round, count); break;
        case popupSkipInstruction: createSkipInstruction(round, count); break;
        case popupStoryStart:
        case popupStoryEnd: createViewStory(); break;
        case popupLevelStory: createLevelStory(); break;
    }
}

bool Check_Reward_Popup::onTouchBegan() {
    if (isPressed(closeButton) && kind != popupLevelStory) {
        logDebug("CLOSED : Tapd");
        // Must come before press(): a stop after it would drop the pulse and with it the call to
        // closePopup().
        closeButton->stopActions();
        park(closeButton);
        press(closeButton, [this] { closePopup(); });
    } else if (isPressed(closeButton) && isReady(bgSprite)) {
        press(closeButton, [this] { skipStory(); });
    }
    if (isPressed(yesButton)) press(yesButton, [this] { createRewardScreen(closeButton->tag(), yesButton->tag()); });
    if (isPressed(okButton)) press(okButton, [this] { rewardOK(); });
    return true;
}

void Check_Reward_Popup::onTouchEnded() {
    logDebug("Popup [%d] Vec2(POSX*%.2f,POSY*%.2f)", touchEndCount++, touchPoint.x, touchPoint.y);
}

// A button that the current kind doesn't have stays null, and counts as not pressed.
bool Check_Reward_Popup::isPressed(const Node* button) const { return button && isReady(button) && isTouched(button); }

void Check_Reward_Popup::press(Node* button, std::function<void()> action) {
    // Marked before the pulse starts, so that a second touch during the pulse can't run the action
    // twice.
    setMark(button, Mark::Used);
    TapSound();
    button->run(sequence(pulse(0.1, 0.9), call(std::move(action))));
}

Level* Check_Reward_Popup::opener() const {
    auto* level = dynamic_cast<Level*>(parent());
    return level && level->levelNumber() == levelNo ? level : nullptr;
}

void Check_Reward_Popup::closePopup() {
    // The skip button, the story's own timeline and the back key can all lead here, but the parent
    // must be called back once.
    if (std::exchange(isClosed, true)) return;
    audio().stopAllEffects();
    bgSprite->stopActions();  // a story's own timeline
    // Comes before remove(), since opener() finds the level through parent().
    callOpenerBack();
    park(bgSprite, panel, closeButton);
    // A finished level's popup stays, unseen, to keep touches away until the level is left.
    if (!isComplete) remove();
}

void Check_Reward_Popup::callOpenerBack() {
    Level* level = opener();
    switch (kind) {
        case popupCheckList: playEffect("pop up Window close.mp3"); break;
        case popupSkipInstruction:
            if (level && levelNo == 5) level->ViewSkip();
            break;
        case popupStoryStart:
            if (level) level->ViewStart();
            break;
        case popupStoryEnd:
            if (isComplete) {
                if (parent()) addLevelBurst(parent(), 1000);
                // The timer belongs to this popup, which closePopup() keeps in place when
                // isComplete is set.
                scheduleOnce(&Check_Reward_Popup::goToLevelScreen, 4);
                if (levelNo == 6) saveLastCompleteLevel(levelNo);
            } else if (level) {
                level->ViewEnd();
            }
            break;
        case popupLevelStory:
            if (auto* selection = dynamic_cast<LevelStoryOpener*>(parent())) selection->levelStoryClosed();
            break;
    }
}

void Check_Reward_Popup::rewardOK() {
    // Doesn't go through closePopup(), so level 5, whose closing also calls ViewSkip(), gets that
    // call once.
    if (Level* level = opener()) level->ViewSkip();
    remove();
}

void Check_Reward_Popup::goToLevelScreen() { goToLevelSelection(); }

void Check_Reward_Popup::playVocal(const std::string& file) {
    audio().stopEffect(vocalId);
    vocalId = playEffect(file);
}

}  // namespace seaglow
