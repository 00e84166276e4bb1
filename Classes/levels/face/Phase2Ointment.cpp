/*
 * Treats eight spots with ointment, each going from Bare to Dabbed to Clean in `spotState`.
 * useOintment dabs the bare spots under the tip and sends the tube home; rubDabs, called on each
 * touch move, then spreads and fades the cream until checkSpotClean accepts it. The ointment
 * picture's mark links the two halves: Gone after a dab, Ready after a cleaned spot. The eighth
 * clean spot ends round one.
 */
#include <algorithm>
#include <utility>

#include "Phase2.h"

namespace seaglow {
namespace {

struct Spot {
    const char* slot;
    Vec2 position;
    Vec2 arrowPosition;
    Vec2 toolPlace;
};

constexpr std::array<Spot, 8> Spots{{
    {"dark_part_6", {372, 471}, {404, 469}, {480, 520}},
    {"dark_part_5", {264, 521}, {238, 521}, {370, 570}},
    {"dark_part_2", {289, 566}, {263, 567}, {390, 610}},
    {"dark_part_3", {395, 580}, {368, 580}, {480, 620}},
    {"pimple_1", {425, 535}, {455, 541}, {530, 590}},
    {"dark_part_4", {305, 685}, {333, 687}, {410, 730}},
    {"pimple_2", {345, 725}, {320, 730}, {450, 770}},
    {"dark_part_1", {255, 710}, {289, 712}, {355, 750}},
}};

}  // namespace

void Phase2::addCreamSpots() {
    for (int spot = 0; spot < SpotCount; ++spot) {
        creamSpots[spot] = createSprite(this, "ToolUse_5-cream.png", Spots[spot].position, 3);
        creamSpots[spot]->setScale(0);
    }
    for (int spot = 0; spot < SpotCount; ++spot) {
        const Vec2 place = Spots[spot].position;
        const Vec2 jiggle{5, 0};
        creamHands[spot] = createSprite(this, "Tool_Hand.png", place, 3);
        creamHands[spot]->setScale(0);
        // The hand sways five units to either side of the spot, even while its scale of 0 hides
        // it.
        creamHands[spot]->run(forever(moveTo(0.5, place - jiggle), moveTo(0.5, place + jiggle), moveTo(0.5, place)));
    }
}

void Phase2::hintOintment() {
    for (int spot = 0; spot < SpotCount; ++spot) {
        if (spotState[spot] != SpotState::Bare) continue;
        const Vec2 place = Spots[spot].arrowPosition;
        // The arrow points back at its spot: for the first one 404 > 372, so it sits to the right,
        // points left and swings 30 units away.
        const bool isOnTheRight = place.x > Spots[spot].position.x;
        showArrow(spot, place, isOnTheRight ? Pointing::Left : Pointing::Right, isOnTheRight ? 30 : -30)->setScale(0.5);
    }
}

void Phase2::useOintment() {
    // The tip can reach two spots at once. Both get a dab, but the tube goes home only once.
    const Spot* lastDabbed = nullptr;
    for (int spot = 0; spot < SpotCount; ++spot) {
        if (spotState[spot] != SpotState::Bare || !tipReaches(Spots[spot].position)) continue;
        dab(spot);
        lastDabbed = &Spots[spot];
    }
    if (!lastDabbed) return;

    workAt(lastDabbed->toolPlace, 1.6);
    act("P_2_Idle", 2);
    toolSoundId = playEffect("Pimple cream apply.mp3");
    heldTool->run(sequence(wait(0.5), call([this] { voiceId = playEffect("Rub it well.mp3"); }), wait(0.5),
                           flyToShelf(Ointment), removeSelf()));
    // Timed on the shelf picture, as the held tube is removed on its way. The mark changes while
    // workAt's 1.6 second lock still holds, so no tool can be taken before the dab is rubbed.
    panelTools[Ointment]->run(sequence(wait(1.5), markAs(Mark::Gone), call([this] { backOnShelf(Ointment); })));
    ChangeAnimation(Mood::Normal);
}

void Phase2::dab(int spot) {
    spotState[spot] = SpotState::Dabbed;
    creamSpots[spot]->run(scaleTo(0.5, 0.6));
    creamHands[spot]->run(sequence(wait(1.3), scaleTo(0.5, 0.6)));
}

void Phase2::rubDabs() {
    for (int spot = 0; spot < SpotCount; ++spot) {
        if (spotState[spot] != SpotState::Dabbed || !isTouched(creamHands[spot])) continue;
        // Touch moves come quickly; the busy time keeps the sound from restarting on each of them.
        if (!isBusy()) {
            keepBusy(1.1);
            toolSoundId = playEffect("Tube rub.mp3");
        }
        Sprite* cream = creamSpots[spot];
        // A rub builds on the cream's present size and opacity, so rubs that start before the last
        // one ends add less than a full step.
        const auto spread = static_cast<float>(cream->scale().x + 0.1);
        cream->run(sequence(together(scaleTo(0.1, spread), fadeTo(0.1, cream->opacity() - 25)),
                            call([this, spot] { checkSpotClean(spot); })));
    }
}

/// Rubs overlap, so this may find the same spot clean several times.
void Phase2::checkSpotClean(int spot) {
    Sprite* cream = creamSpots[spot];
    // Either limit is enough. Size normally comes first: three full rubs grow the cream from 0.6
    // to 0.9, when it has lost just 75 opacity.
    if (cream->opacity() > 26 && cream->scale().x < 0.9) return;
    audio().stopEffect(toolSoundId);
    spotState[spot] = SpotState::Clean;
    HideSlot(girl, Spots[spot].slot);
    addToolBurst(this, 100, cream->position(), 0, 0.5);
    setMark(panelTools[Ointment], Mark::Ready);
    logDebug("Move remover1====%d", ++remover1);
    cream->setScale(0);
    creamHands[spot]->setScale(0);
    // Counting states rather than calls keeps a repeated find from counting a spot twice.
    if (std::ranges::count(spotState, SpotState::Clean) == SpotCount) finishRoundOne();
}

void Phase2::finishRoundOne() {
    // Late rub callbacks can arrive after the last spot is clean, and a second pass would hand
    // over another tool.
    if (std::exchange(rewardOneShown, true)) return;
    cheer();
    itemsDone = 0;
    SetTouchWithDuration(5);
    // After a double dab, the finger that rubs the last spot may be holding the tube.
    endDrag();
    heldTool.remove();
    backOnShelf(Ointment);
    showReward(RoundEndZ, 1, 5);
    handOver(0, LightToolSlot);
}

}  // namespace seaglow
