// The towel rubs off the oil and the algae, which finishes page 1.

#include <algorithm>

#include "Phase1.h"

namespace seaglow {
namespace {

/// The opacity that one move takes off a patch of dirt.
constexpr int RubStrength = 15;

bool isGone(const Node* dirt) { return hasMark(dirt, Mark::Gone); }

}  // namespace

void Phase1::takeTowel() {
    TapButtonSound();
    hint->ArrowHint({200, 700}, -90);
    settle(towelBox, Shelf::Towel);
    setMark(towelTop, Mark::Gone);
    takeInHand(Tool::Towel, towelInUse, {0, 60}, Shelf::Towel);
}

// Each move fades the patches under a box of 50 by 50 around the towel, which reaches 20 to the
// left and below its position and 30 to the right and above. A patch at opacity 255 needs 17 such
// moves, since 17 times 15 is 255.
void Phase1::rubTowel() {
    follow(towelInUse, {0, 60 + topOffset});
    const Rect pad{towelInUse->x() - 20, towelInUse->y() - 20, 50, 50};
    for (Sprite* dirt : towelDirt()) {
        if (isGone(dirt) || !pad.overlaps(dirt->box())) continue;
        playRubbing("towel.mp3", 0.57);
        dirt->setOpacity(dirt->opacity() - RubStrength);
    }
    if (std::ranges::all_of(towelDirt(), isGone)) finishTowel();
}

void Phase1::finishTowel() {
    finishItem(Dried);
    playEffect("You're doing great.mp3");
    particles->ResetParticle(false, BodyCentre, 0);
    audio().stopEffect(toolSoundId);
    hint->Hide_ArrowHint();
    SetTouchWithDuration(5);

    setMark(towelBox, Mark::Used);
    putBack(towelInUse, towelTop, 0.3);
    // Later moves of the same touch then no longer reach rubTowel, so the page is finished once,
    // and releaseTool does not put the towel back a second time.
    currentTool = Tool::None;
    towelTop->run(sequence(wait(0.8), call([this] { showReward(PopupZ, WashingPage, Dried); })));
    MoveToPositionEffect(towelBox, {Shelf::Exit, towelBox->y()}, 0.7);
    bringIn(tweezersPanel, {384, 280}, 0.7);
}

}  // namespace seaglow
