// The check list, the skip question and the reward screen, and the progress that a reward records.

#include "Check_Reward_Popup.h"
#include "Language.h"
#include "Progress.h"
#include "Toolkit.h"
#include "demoClass.h"

namespace seaglow {

/// Six slots in two columns, filled row by row.
struct Check_Reward_Popup::SlotStyle {
    const char* button;
    const char* tick;
    // Slot n stands at columns[n % 2] and rows[n / 2], so slot 3 is the right one in the middle
    // row.
    std::array<float, 2> columns;
    std::array<float, 3> rows;
    // Added to the x of the button's centre to place the tool picture: -33 moves it left, 0 leaves
    // it centred.
    float iconShift;
};

namespace {

constexpr float ButtonDelay = 2;
constexpr Colour CaptionYellow{255, 255, 0};
constexpr Colour CaptionShadow{200, 200, 0};

struct LevelRounds {
    int rounds;
    // Entries beyond `rounds` are 0, and getNoOfRewardItem() checks the round before it reads one.
    std::array<int, 5> tools;  // of each round
    bool reportsToAdPacing;
};

// The levels that are played in rounds, from level 1 on.
constexpr std::array<LevelRounds, 4> Levels{{
    {2, {4, 5}, false},
    {2, {5, 2}, true},
    {5, {3, 3, 5, 4, 2}, true},
    {1, {6}, false},
}};

// Null for levels 5 and 6 as well as for numbers out of range, so callers must test the result.
// The subtraction turns level 4 into index 3.
const LevelRounds* roundsOf(int level) {
    return level >= 1 && level <= std::ssize(Levels) ? &Levels.at(level - 1) : nullptr;
}

Sprite* addButton(Sprite* panel, const std::string& picture, Vec2 position) {
    Sprite* button = createSprite(panel, picture, position);
    readyAfter(button, ButtonDelay);
    return button;
}

Label* addCaption(Node* parent, const std::string& key, Vec2 position, int z) {
    const std::string text = KvoMultiLanguageString(key);  // first, since it refreshes the language
    Label* caption = createCaption(parent, text, captionFont("plumtide.ttf", 50), position, CaptionYellow, z);
    caption->setShadow(CaptionShadow, {2, -2});
    return caption;
}

/// Two labels, the one behind for a deeper shadow. Returns the one in front.
Label* addRaisedCaption(Sprite* panel, const std::string& key, Vec2 position, float width) {
    Label* back = addCaption(panel, key, position, 0);
    back->setShadow({0, 0, 0, 50}, {2, -6});
    back->wrapText({width, 0});
    Label* front = addCaption(panel, key, position, 1);
    front->wrapText({width, 0});
    return front;
}

Sprite* addAnswer(Sprite* panel, const std::string& key, float offset, int tag) {
    Sprite* button = addButton(panel, "SkipPopupButton.png", {panel->size().width / 2 + offset, 0});
    button->setTag(tag);
    addCaption(button, key, button->size().centre() - Vec2{0, 8}, 0)->wrapText(button->size());
    return button;
}

}  // namespace

// Levels 4 and 5 have six items whatever the round is. The others go by the table: level 3, round
// 4 reads tools[3] and gives 4. A round or level without an entry gives 0, which makes addSlots()
// draw nothing.
int Check_Reward_Popup::getNoOfRewardItem(int round) const {
    if (levelNo == 4 || levelNo == 5) return 6;
    const LevelRounds* level = roundsOf(levelNo);
    return level && round >= 1 && round <= level->rounds ? level->tools.at(round - 1) : 0;
}

void Check_Reward_Popup::createCheckList(int round, int done) {
    static constexpr SlotStyle Slots{
        "chList_Button.png", "chList_Right.png", {163.73, 423.31}, {578.23, 380.55, 180.88}, 0};
    const Vec2 centre = windowCentre();
    // The panel starts above the window and lands after 0.5 + 0.3 + 0.2 = 1 second, a second
    // before its close button becomes ready.
    panel = createSprite(this, "chList_Popup.png", centre.x, windowSize().height * 2);
    playEffect("pop up Window open.mp3");
    panel->run(sequence(jumpTo(0.5, centre, 250), jumpTo(0.3, centre, 100), jumpTo(0.2, centre, 20)));
    closeButton = addButton(panel, "chList_Close.png", {panel->size().width - 25, panel->size().height - 75});
    // The items are ticked in order: with two done, slots 0 and 1 get a tick.
    addSlots(Slots, round, [done](int slot) { return slot < done; });
}

void Check_Reward_Popup::createSkipInstruction(int round, int count) {
    // A round finished by play has nothing to ask, and goes straight to its reward.
    if (isComplete) return createRewardScreen(round, count);
    panel = createSprite(this, "SkipPopup.png", windowCentre());
    // The buttons' tags keep the round and the count for the reward screen that YES leads to.
    closeButton = addAnswer(panel, "NO", -150, round);
    yesButton = addAnswer(panel, "YES", 150, count);
    Label* question = addCaption(panel, "skip Instruction", panel->size().centre(), 1);
    question->setBox({590, 350}, Align::Centre, Align::Centre);
    question->shrinkToFit();
}

// Reached in two ways: from YES, with the question still on screen and isComplete false, or
// directly after a finished round, when there is no panel yet.
void Check_Reward_Popup::createRewardScreen(int round, int count) {
    static constexpr SlotStyle Slots{
        "Reward_Button.png", "Reward_Right.png", {223.74, 532.24}, {611.74, 406.08, 201.41}, -33};
    if (panel) panel->remove();  // the skip question, with its buttons
    // onTouchBegan() tests this pointer at each touch, and the button has gone with the question.
    yesButton = nullptr;

    panel = createSprite(this, "Reward_Popup.png", windowCentre());
    panel->setScale(0);
    panel->run(easeBackOut(scaleTo(1, 0.8)));
    const auto [width, height] = panel->size();
    closeButton = addButton(panel, "chList_Close.png", {width - 50, height - 75});
    // After a finished round OK is the button that leads on. After a skip the close button stays
    // as well.
    if (isComplete) park(closeButton);
    playEffect("Level complete particle.mp3");
    recordProgress(round);

    addSlots(Slots, round, [this, count](int slot) {
        // Level 5 allows any order, so a count can't tell which items are done and the level is
        // asked for each one. Its items count from 1, the slots from 0. Without a matching level
        // nothing is ticked.
        return levelNo == 5 ? opener() && opener()->isCheckListFlagSet(slot + 1) : slot < count;
    });
    addRaisedCaption(panel, "REWARDS", {width / 2 - 2, 785}, 300);
    okButton = addRaisedCaption(panel, "OK", {width / 2 - 12, 30}, 100);
    // The word alone is too small for a child's finger, so its box takes in the plate beneath it.
    okButton->setBox({220, 120}, Align::Centre, Align::Centre);
    readyAfter(okButton, ButtonDelay);
}

void Check_Reward_Popup::addSlots(const SlotStyle& style, int round, const std::function<bool(int)>& isTicked) {
    for (int slot = 0; slot < getNoOfRewardItem(round); ++slot) {
        Sprite* button = createSprite(panel, style.button, style.columns.at(slot % 2), style.rows.at(slot / 2));
        createSprite(button, format("P%d_R%d_Tool_%d.png", levelNo, round, slot + 1),
                     button->size().centre() + Vec2{style.iconShift, 0});
        Sprite* tick = createSprite(button, style.tick, button->size().width, 5);
        tick->setAnchor({0.9, 0});
        // A tick starts invisible and stays so unless its slot is done.
        tick->setOpacity(0);
        if (!isTicked(slot)) continue;
        // The ticks appear one after another, each with its sound: slot 0 after 1.2 seconds, slot
        // 3 after 1.2 + 0.6 = 1.8. The fade takes no time, so a tick shows at once.
        tick->run(
            sequence(wait(1.2F + 0.2F * static_cast<float>(slot)), fadeIn(0), startSound("Play button sound.mp3")));
    }
}

void Check_Reward_Popup::recordProgress(int round) {
    // Level 5 is saved as soon as its reward screen opens, even when that was reached by skipping.
    if (levelNo == 5) saveLastCompleteLevel(levelNo);
    if (!isComplete) return;
    ++noOfSkipComplete;
    const LevelRounds* level = roundsOf(levelNo);
    // Both the round and the counter must match. Level 3 needs round 5 and a counter of 5. Only
    // rounds finished by play raise the counter, so reaching the last round by skipping isn't
    // enough by that route.
    const bool everyRoundPlayed = level && round == level->rounds && noOfSkipComplete == level->rounds;
    if (!everyRoundPlayed) return;
    saveLastCompleteLevel(levelNo);
    if (level->reportsToAdPacing) demoClass::addViewData(WhichLevel);
}

}  // namespace seaglow
