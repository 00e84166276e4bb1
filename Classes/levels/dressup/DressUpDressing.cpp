/*
 * Dresses the character by hiding and showing slots of her skeleton. pickItem leads: it marks the
 * thumbnail, takes off what the new item replaces, perhaps starts a show-off animation, puts the
 * item on and may praise the choice. Top and bottom are remembered apart from what is shown, so
 * they return as a pair after a dress. The show-off and the praise share the level's busy state,
 * so one holds back the other.
 */
#include "DressUp.h"
#include "IdleDirector.h"

namespace seaglow {
namespace {

// What goes with putting on an item of one category: the place of the particles and the animation
// that shows the item off.
struct Fitting {
    Vec2 sparkle;
    const char* animation;
};

// In the order of the categories.
constexpr std::array<Fitting, 5> Fittings{{
    {{384, 512}, "Full_Dress_Wear"},
    {{403.97, 725.65}, "Top_Dress_Wear"},
    {{384, 512}, "Bottom_Wear"},
    {{380.01, 265.41}, "Shoes_Wear"},
    {{391.99, 861.43}, "Hair_Apply"},
}};

constexpr std::array Praises{"Beautiful.mp3", "Looks good.mp3", "Splended.mp3", "Excellent.mp3", "Fantastic.mp3",
                             "Good one.mp3",  "perfect.mp3",    "Awesome.mp3",  "Wow.mp3",       "Looks good.mp3"};
/// The draws beyond the praises are silent.
constexpr int PraiseDraws = 15;

/// The first dress is in the ninth slot, and there is no first slot.
int dressSlot(int item) { return item == 1 ? 9 : item; }

/// Such sleeves have slots of their own, so that they follow her arms.
bool hasLongSleeves(int top) { return top == 5 || top == 6; }

}  // namespace

// Hides every garment first, then shows the remembered halves, which start as top 1 and bottom 1.
void DressUp::wearFirstOutfit() {
    for (const char* garment : {"Full_dress", "Top", "Bottom", "Shose", "Hair"}) HideSlotSubStr(character, garment);
    showTopAndBottom();
}

void DressUp::pickItem(Category category, int item) {
    const Fitting& fitting = Fittings.at(category - Dress);
    Touch_Method(0.5);
    Tap_Sound();
    markChosen(category, item);
    // Must come before putOn, which only shows slots: the old garment would otherwise stay on
    // under the new one.
    takeOff(category);
    particles->ResetParticle(false, fitting.sparkle, 0.1, 1);
    maybeShowOff(fitting.animation);
    putOn(category, item);
    Appreciation();
}

void DressUp::takeOff(Category category) {
    if (category == Shoes) {
        HideSlotSubStr(character, "Shose");
    } else if (category == Hair) {
        HideSlotSubStr(character, "Hair");
        // Her own hair, which does not come back.
        HideSlot(character, "hair");
        HideSlot(character, "Back_hair");
    } else {
        // A dress and the two halves replace each other, so all three kinds go at once. Matching
        // by part of the name also catches sleeves such as Top/Dress_5_R_Arm.
        for (const char* garment : {"Full_dress", "Top", "Bottom"}) HideSlotSubStr(character, garment);
    }
}

// A dress leaves currentTop and currentBottom alone, which is how they are remembered. Dress 1
// shows Full_dress_9, while dress 2 shows Full_dress_2.
void DressUp::putOn(Category category, int item) {
    switch (category) {
        case Dress: return ShowSlot(character, getFormatedString("Full_dress/Full_dress_%d", dressSlot(item)));
        case Top: currentTop = item; return showTopAndBottom();
        case Bottom: currentBottom = item; return showTopAndBottom();
        case Shoes: return ShowSlot(character, getFormatedString("Shose/Shoes_0%d", item));
        case Hair: return ShowSlot(character, getFormatedString("Hair/hair_0%d", item));
        case NoCategory: return;
    }
}

void DressUp::showTopAndBottom() {
    ShowSlot(character, getFormatedString("Top/Dress_%d", currentTop));
    ShowSlot(character, getFormatedString("Bottom/Paint_%d", currentBottom));
    if (!hasLongSleeves(currentTop)) return;
    ShowSlot(character, getFormatedString("Top/Dress_%d_R_Arm", currentTop));
    ShowSlot(character, getFormatedString("Top/Dress_%d_L_Arm", currentTop));
}

// Runs for one pick in three while nothing else keeps the level busy. The busy time covers the
// animation but not the laugh queued after it, and it silences the Appreciation that follows in
// pickItem.
void DressUp::maybeShowOff(const std::string& animation) {
    if (isBusy() || randomBelow(3) != 1) return;
    keepBusy(GetAnimationDuration(character, animation));
    character->setAnimation(ActingTrack, animation, false);
    character->addAnimation(ActingTrack, "Laugh", false);
}

void DressUp::Appreciation() {
    if (isBusy()) return;
    stopVoice();
    // Draws 0 to 9 speak and 10 to 14 don't, so one pick in three gets no praise. The two busy
    // seconds follow in both cases.
    if (const int draw = randomBelow(PraiseDraws); draw < std::ssize(Praises)) voiceId = playEffect(Praises.at(draw));
    keepBusy(2);
}

}  // namespace seaglow
