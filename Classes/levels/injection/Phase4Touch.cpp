/*
 * Turns a finger's touch, drag and release into work with the treatment tools. A touch picks at
 * most one ready tool and keeps it in `whichTool`; moves then carry that tool's sprite and run its
 * own drag rule. Letting go sends the tool back to its place, while `takeFromFinger` ends the hold
 * without that journey. The steps in between look the tool up through `whichTool`, so it is reset
 * last.
 */
#include <algorithm>

#include "Phase4.h"

namespace seaglow {
namespace {

/// Where a dropped tool settles, which is not always where it slid in to.
constexpr std::array<Vec2, 8> ReturnPlaces{{
    {225, 198},  // alcohol bottle
    {221, 275},  // lid
    {690, 235},  // sponge
    {215, 164},  // injection
    {502, 175},  // needle
    {562, 281},  // medicine bottle
    {210, 255},  // syringe
    {371, 253},  // bandage
}};

/// The finger's place on a tool, from the tool's position.
Vec2 gripOf(Phase4::toolNames tool) {
    // `onTouchMoved` subtracts this, so a syringe held by a finger at {300, 200} is placed at
    // {400, 280}.
    switch (tool) {
        case Phase4::toolNeedle:
        case Phase4::toolMedicineBottle: return {0, 0};
        case Phase4::toolSyringe: return {-100, -80};
        default: return {-100, 0};
    }
}

}  // namespace

bool Phase4::onTouchBegan() {
    checkButtons();
    checkBandageChoice();
    // The first match in the order of `AllTools` wins where tools overlap. One that is not ready
    // is passed over and does not block another under the same finger.
    const auto touched = std::ranges::find_if(
        AllTools, [this](toolNames tool) { return isTouched(spriteOf(tool)) && isReady(spriteOf(tool)); });
    if (touched != AllTools.end()) pickTool(*touched);
    checkSyringeTap();
    if (checkWhichTool(toolLid)) openLid();
    if (checkWhichTool(toolBandage)) openBandagePanel();
    return true;
}

void Phase4::checkButtons() {
    if (isTouched(checkListIcon)) {
        Touch_Method(1);
        Tap_Sound();
        openCheckList();
    }
    // Once a bandage is chosen the reward is on its way, and a skip would bring a second one.
    if (isTouched(skipButton) && itemsDone != bandageChosen) {
        Touch_Method(2);
        TapSound();
        askToSkip(PopupZ, OnlyRound);
    }
    checkNavigationButtons();
}

void Phase4::pickTool(toolNames tool) {
    Tap_Sound();
    whichTool = tool;
    // The tool may still be on its way home or in the middle of a reminder, and that movement
    // would pull against the finger.
    spriteOf(tool)->stopActions();
    spriteOf(tool)->setScale(1);
    shadowOf(tool)->setOpacity(0);
    switch (tool) {
        case toolSponge: pickSponge(); break;
        case toolNeedle:
            playVocal("Fix the needle.mp3");
            setIndication(hintFitNeedle);
            break;
        case toolMedicineBottle:
            setIndication(hintNone);
            grabPoint = touchPoint;
            break;
        case toolSyringe:
            playVocal("Feel the syringe with medicine.mp3");
            setIndication(hintFill);
            break;
        default: break;
    }
}

void Phase4::onTouchMoved() {
    if (checkWhichTool(toolNone)) return;
    hideUI();
    // Looked up once, before the drag rule runs, because the rule may end the hold and `whichTool`
    // would then name no sprite to lift.
    Sprite* held = spriteOf(whichTool);
    held->setPosition(touchPoint - gripOf(whichTool));
    switch (whichTool) {
        case toolSponge: dragSponge(); break;
        case toolNeedle: dragNeedle(); break;
        case toolMedicineBottle: dragMedicineBottle(); break;
        case toolSyringe: dragSyringe(); break;
        default: break;
    }
    // Only now: the rules above test the tool at the finger's height.
    if (!checkWhichTool(toolNone)) held->setY(held->y() + lift());
}

void Phase4::onTouchEnded() {
    toolTouchEnd();
    grabPoint = {0, 0};
    logDebug("pos[%d]=Vec2(POSX*%.2f,POSY*%.2f);", touchEndCount++, touchPoint.x, touchPoint.y);
}

void Phase4::toolTouchEnd() {
    showUI();
    audio().stopEffect(soundId);
    if (checkWhichTool(toolNone)) return;
    Touch_Method(0.6);
    setIndication(hintNone);
    playSound("Tool exit.mp3");
    // The tool's number is the index, so `ReturnPlaces` must keep the order of `toolNames`.
    spriteOf(whichTool)->run(moveTo(0.5, ReturnPlaces.at(whichTool)));
    // The move takes 0.5 seconds, so the sound and the shadow arrive just as the tool lands.
    shadowOf(whichTool)->run(sequence(wait(0.49), startSound("Tool Put sound.mp3"), fadeIn(0)));
    if (!toolDone.at(whichTool)) remindOf(whichTool);
    reSetWhichTool();
}

// Works for a tool that is not in hand too, since it is made the held one first.
void Phase4::sendHome(toolNames tool) {
    whichTool = tool;
    toolTouchEnd();
}

void Phase4::remindOf(toolNames tool) {
    Sprite* sprite = spriteOf(tool);
    switch (tool) {
        case toolSponge:
            sprite->run(rotateTo(0.5, 0));
            // The half second matches the journey home, so the hint waits until the tool is back.
            setIndicationAfter(0.5, hintSponge);
            break;
        case toolNeedle: setIndicationAfter(0.5, hintNeedle); break;
        case toolMedicineBottle:
            sprite->run(jumpBy(0.5, {0, 0}, 10, 2));
            setIndicationAfter(0.5, hintMedicineBottle);
            break;
        case toolSyringe:
            sprite->run(rotateTo(0.5, SyringeShelfAngle));
            setIndicationAfter(0.5, hintSyringe);
            break;
        default: break;
    }
}

// Starts no move and leaves the shadow hidden, so the tool stays where it is for the caller to
// use.
void Phase4::takeFromFinger() {
    setIndication(hintNone);
    setMark(spriteOf(whichTool), Mark::Used);
    reSetWhichTool();
}

void Phase4::setTool(toolNames tool) {
    // Leaves at most one tool ready; a value outside `AllTools` marks them all used.
    for (toolNames each : AllTools) setMark(spriteOf(each), each == tool ? Mark::Ready : Mark::Used);
}

}  // namespace seaglow
