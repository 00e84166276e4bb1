#pragma once

#include "Level.h"
#include "Screen.h"
#include "SkeletonAnimation.h"

namespace seaglow {

/// The overlay for a level's check list, skip question, reward screen and stories. It keeps every touch from what lies
/// beneath, and calls back its parent. A button answers once, and only after it has been there for two seconds.
class Check_Reward_Popup : public Screen, public Creatable<Check_Reward_Popup> {
public:
    enum popupType { popupCheckList = 1, popupSkipInstruction, popupStoryStart, popupStoryEnd, popupLevelStory };

    Check_Reward_Popup();

    /// For the stories. `complete` makes an end story leave the level by itself.
    void createPopup(int level, popupType type, bool complete);
    /// `count` items of the round are done. `complete` turns the skip question into the reward for a round played.
    void createPopup(int level, popupType type, int round, int count, bool complete);
    /// Only the first call counts.
    void closePopup();
    /// A check list, or a skip question that has not turned into a reward screen: what a round's end makes moot.
    bool isAboutTheRound() const { return kind == popupCheckList || (kind == popupSkipInstruction && !okButton); }
    int getNoOfRewardItem(int round) const;

private:
    struct SlotStyle;

    bool onTouchBegan() override;
    void onTouchEnded() override;
    bool isPressed(const Node* button) const;
    void press(Node* button, std::function<void()> action);
    /// The parent, if it is the level that the popup was made for.
    Level* opener() const;
    void callOpenerBack();
    void rewardOK();
    void goToLevelScreen();
    void playVocal(const std::string& file);

    // Check_Reward_PopupPanels.cpp
    void createCheckList(int round, int done);
    void createSkipInstruction(int round, int count);
    void createRewardScreen(int round, int count);
    void addSlots(const SlotStyle& style, int round, const std::function<bool(int slot)>& isTicked);
    void recordProgress(int round);

    // Check_Reward_PopupStories.cpp
    void createViewStory();
    void createLevelStory();
    void addStoryPanel(float y);
    void skipStory();

    int touchEndCount = 0;
    float tallOffset;
    Sprite* bgSprite;
    Sprite* panel = nullptr;
    Sprite* closeButton = nullptr;  // also NO, and the stories' skip button
    Sprite* yesButton = nullptr;
    Label* okButton = nullptr;
    SkeletonAnimation* nurse = nullptr;
    int levelNo = 0;
    popupType kind{};
    bool isComplete = false;
    bool isClosed = false;
    SoundId vocalId = 0;
    int storyPage = 0;  // the page that comes next
    Label* storyLabel = nullptr;
};

}  // namespace seaglow
