// The voiced story at the start and end of each level, and the picture story of the level selection.

#include "Check_Reward_Popup.h"
#include "Language.h"
#include "Toolkit.h"

namespace seaglow {
namespace {

struct Story {
    // Picks both the text and the voice file.
    int number;
    // How long the nurse speaks. The popup waits half a second more before it closes.
    float voiceSeconds;
};

struct LevelStories {
    Story start;
    Story end;
};

// Level n has story 2n + 3 at its start and 2n + 4 at its end: level 2 has 7 and 8. Numbers 1 to 4
// are the pages of the picture story.
constexpr std::array<LevelStories, 6> Stories{{
    {{5, 4.48}, {6, 3.67}},
    {{7, 4.77}, {8, 6.57}},
    {{9, 3.41}, {10, 6.85}},
    {{11, 4.87}, {12, 6.2}},
    {{13, 4.67}, {14, 2.24}},
    {{15, 3.08}, {16, 2.66}},
}};

// How long each page of the picture story stays. The size of this array is also the number of
// pages, so a new page needs an entry here besides its picture, text and voice.
constexpr std::array<float, 4> PageSeconds{9.85, 7.58, 8.18, 8.16};

Story storyOf(int level, bool atStart) {
    // An unknown level still gets a text, but no time for a voice, so its story closes half a
    // second after the speaking starts.
    if (level < 1 || level > std::ssize(Stories)) return {5, 0};
    return atStart ? Stories.at(level - 1).start : Stories.at(level - 1).end;
}

std::string storyText(int number) { return KvoMultiLanguageString(getFormatedString("Story_%d", number)); }

std::string storyVoice(int number) { return getFormatedString("Capture %d.mp3", number); }

Label* addStoryText(Sprite* panel, int number, Vec2 shift, float width, Align align) {
    const std::string text = storyText(number);  // first, since it refreshes the language
    Label* label =
        createCaption(panel, text, captionFont("comic.ttf", 35), panel->size().centre() + shift, {139, 71, 93});
    label->setBox({width, 200}, align, Align::Centre);
    label->shrinkToFit();
    return label;
}

/// Every animation of the nurse comes with a blink and without.
void animateNurse(Skeleton* nurse, const std::string& animation, bool loop) {
    nurse->setAnimation(1, randomBelow(2) == 0 ? animation : animation + "_Eb", loop);
}

}  // namespace

void Check_Reward_Popup::addStoryPanel(float y) {
    closeButton =
        createSprite(this, "setting_skip.png", windowSize().width - 60, windowSize().height - 60 + tallOffset);
    readyAfter(closeButton, 2);
    panel = createSprite(this, "StoryPopup.png", windowCentre().x, y, 1);
    panel->setAnchor({0.5, 0.35});
}

void Check_Reward_Popup::createViewStory() {
    const Story story = storyOf(levelNo, kind == popupStoryStart);
    addStoryPanel(50 - tallOffset);
    // She is never seen, but her greeting sets the story's pace.
    nurse = createSkeletonAnimation(panel, "Nurse.json", "Nurse.atlas", 0, {160, 15}, 0);
    animateNurse(nurse, "Happy", false);
    addStoryText(panel, story.number, {-100, 80}, 460, Align::Start);

    // The story is captured by value because the call comes after this method has returned.
    const auto speak = [this, story] {
        animateNurse(nurse, "Lipsing", true);
        playVocal(storyVoice(story.number));
    };
    const auto finish = [this] {
        animateNurse(nurse, "Idle", true);
        closePopup();
    };
    // The whole story runs on bgSprite, where closePopup() can stop it when the player skips. For
    // level 1's start, the closing comes 4.48 + 0.5 = 4.98 seconds after the greeting ends.
    bgSprite->run(sequence(wait(GetAnimationDuration(nurse, "Happy")), call(speak), wait(story.voiceSeconds + 0.5F),
                           call(finish)));
}

void Check_Reward_Popup::createLevelStory() {
    addStoryPanel(30 - tallOffset / 2);
    bgSprite->setPicture("LevelStory_1.png");
    bgSprite->setY(bgSprite->y() + tallOffset);
    storyLabel = addStoryText(panel, 1, {0, 80}, 700, Align::Centre);
    storyPage = 1;
    // onTouchBegan() asks for a ready bgSprite before it skips a page, so no skip can come before
    // the first page has begun.
    setMark(bgSprite, Mark::Used);
    bgSprite->run(sequence(wait(0.5), call([this] { skipStory(); })));
}

void Check_Reward_Popup::skipStory() {
    // The pages run from 1 to 4. The call after the last one reads 5, which is beyond the array,
    // and closes the popup.
    const int page = storyPage++;
    if (page > std::ssize(PageSeconds)) return closePopup();
    // press() has used up the button if the player skipped, and the next page needs it again.
    setMark(closeButton, Mark::Ready);
    bgSprite->setPicture(getFormatedString("LevelStory_%d.png", page));
    playVocal(storyVoice(page));
    storyLabel->setText(storyText(page));
    // After a skip the old page's timer is still running, and would turn the new page too early.
    bgSprite->stopActions();
    readyAfter(bgSprite, 0.5);  // until then the page can't be skipped
    bgSprite->run(sequence(wait(PageSeconds.at(page - 1)), call([this] { skipStory(); })));
}

}  // namespace seaglow
