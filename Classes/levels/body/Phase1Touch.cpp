// Which tool a touch takes, drags and lets go, and the handling that the tools share.

#include <utility>

#include "Phase1.h"

namespace seaglow {

// A popup or a top button takes the touch before any tool can, and the tools tried are those of
// the page that is showing. The result is true even when nothing was hit.
bool Phase1::onTouchBegan() {
    if (hasPopup()) return true;
    releaseTool();  // in case the last touch's end was lost
    if (pressTopButton()) return true;
    if (checkListPage == WashingPage) takeWashingTool();
    if (checkListPage == MendingPage) takeMendingTool();
    return true;
}

// The order of the tests decides which tool wins, and the first hit returns. While the cap is
// still Ready, a touch on the bottle opens the popup instead of taking anything.
void Phase1::takeWashingTool() {
    if (isTouched(sprayBottle) && !isReady(sprayCap)) return openSprayPopup();
    if (isPressed(sprayCap)) return takeCap();
    // easeHome leaves a movement of 0.5 seconds on the spray, so this test keeps it from being
    // caught while it glides back.
    if (isPressed(sprayInUse) && !sprayInUse->runsAction()) return takeSpray();
    if (isTouched(sprayInUse) && hasMark(sprayInUse, Mark::Used)) return takePlacedSpray();
    if (isPressed(wand)) return takeWand();
    if (isTouched(wand) && hasMark(wand, Mark::Used)) return takePlacedWand();
    if (isPressed(towelBox) && !towelInUse->runsAction()) return takeTowel();
}

void Phase1::takeMendingTool() {
    // A finished tool is still on the screen while it leaves, and must not be caught on its way.
    const auto takes = [this](MendingItem item, const Node* panel, const Node* inUse) {
        // The item is the step that the tool completes, so a tool can be taken only when the steps
        // before it are done and its own is not. The action test also covers the tweezers between
        // two specks, because their sequence runs on until checkSpecks has been called.
        return itemsDone == item - 1 && isTouched(panel) && !inUse->runsAction();
    };
    if (takes(SpecksPlucked, tweezersPanel, tweezersInUse)) return takeTweezers();
    if (takes(SpotCut, knifePanel, knifeInUse)) return takeKnife();
    if (takes(FlapOff, scissorsPanel, scissorsInUse)) return takeScissors();
    if (takes(Stitched, needlePanel, needleInUse)) return takeNeedle();
    if (takes(RubbedIn, tube, tubeInUse)) return takeTube();
    if (touchesOintment()) return tapOintment();
}

// A drag that has done its work sets currentTool to None while the finger is still down, so the
// remaining moves of that touch go to rubOintment, which needs no tool.
void Phase1::onTouchMoved() {
    if (hasPopup()) return;
    if (currentTool != Tool::None) hideUI();
    switch (currentTool) {
        case Tool::None: return rubOintment();
        case Tool::Cap: return dragCap();
        case Tool::SprayAim: return aimSpray();
        case Tool::SpraySweep: return sweepSpray();
        case Tool::WandAim: return aimWand();
        case Tool::WandSweep: return sweepWand();
        case Tool::Towel: return rubTowel();
        case Tool::Tweezers: return dragTweezers();
        case Tool::Knife: return dragKnife();
        case Tool::Scissors: return dragScissors();
        case Tool::Needle: return dragNeedle();
        case Tool::Tube: return dragTube();
    }
}

// With a popup open the tool stays in hand here, and the next touch that finds no popup lets it go
// through releaseTool.
void Phase1::onTouchEnded() {
    if (hasPopup()) return;
    showUI();
    releaseTool();
    Screen::onTouchEnded();
}

void Phase1::releaseTool() {
    audio().stopEffect(toolSoundId);
    // The tool is cleared before anything else happens, so a second call finds None and sends
    // nothing home twice.
    const Tool tool = std::exchange(currentTool, Tool::None);
    // A sweep stays where it has got to.
    if (tool == Tool::SpraySweep) sprayParticle->stop();
    // None also stands for a drag that has finished its work. The sequence it started brings the
    // tool home, and a putBack from here would pull against it.
    if (tool == Tool::None || tool == Tool::SpraySweep || tool == Tool::WandSweep) return;

    background->run(KtSoundAction::create("Tool exit.mp3", 0.31));
    hint->Hide_ArrowHint();
    hideSpeckArrows();
    park(tipMarker);
    switch (tool) {
        case Tool::Cap: return easeHome(sprayCap, sprayCapShadow);
        case Tool::SprayAim: return easeHome(sprayInUse, sprayInUseShadow);
        case Tool::WandAim: return easeHome(wand, wandShadow);
        case Tool::Towel: return putBack(towelInUse, towelTop, 0.3);
        case Tool::Tweezers: return putBack(tweezersInUse, tweezersPanel, 0.3);
        case Tool::Knife: return putBack(knifeInUse, knifePanel);
        case Tool::Scissors: return putBack(scissorsInUse, scissorsPanel);
        case Tool::Needle: return putBack(needleInUse, needlePanel);
        case Tool::Tube: return releaseTube();
        default: return;
    }
}

// Ends an entry that bringIn may still be running. An action stopped halfway leaves the node
// between two places or sizes, so both are set to their final values.
void Phase1::settle(Node* waiting, Vec2 place) {
    waiting->stopActions();
    waiting->setScale(1);
    waiting->setPosition(place);
}

void Phase1::bringIn(Node* waiting, Vec2 place, float delay) {
    MoveToPositionEffect(waiting, place, delay);
    ScaleInOutEffect(waiting);
}

// There is one homePosition for whichever tool is in hand. Delayed steps such as finishCut read it
// long after the touch, so no other tool may be taken until they have run.
void Phase1::takeInHand(Tool tool, Node* inUse, Vec2 offset, Vec2 home) {
    inUse->setPosition(touchPoint + offset);
    homePosition = home;
    currentTool = tool;
}

void Phase1::follow(Node* tool, Vec2 offset) {
    tool->setZ(10);
    tool->setPosition(touchPoint + offset);
}

// The marker stands for the working end of the tool, and the drags test it with tipMeets. A
// smaller scale asks for a closer aim: 0.1 for the knife against 0.5 for the tweezers.
void Phase1::placeTip(Vec2 offset, float scale) {
    tipMarker->setPosition(touchPoint + offset);
    tipMarker->setScale(scale);
}

void Phase1::easeHome(Node* tool, Node* shadow) {
    tool->stopActions();
    tool->run(easeBackOut(moveTo(0.5, homePosition)));
    shadow->run(sequence(wait(0.5), markAs(Mark::Ready)));
}

// The tool reaches home after 0.25 seconds and is parked, but the last wait keeps its action
// running until 0.45. With a delay of 0.3 the waiting picture is Ready before that, and a touch at
// 0.4 is still refused by the callers that test runsAction.
void Phase1::putBack(Node* tool, Node* waiting, float delay) {
    waiting->run(sequence(wait(delay), markAs(Mark::Ready)));
    tool->run(sequence(moveTo(0.25, homePosition), place(ParkingPlace), wait(0.2)));
}

void Phase1::putAway(Node* tool, Node* waiting, float seconds) {
    putBack(tool, waiting);
    // The wait matches the 0.25 seconds that putBack needs to bring the tool home, so the waiting
    // picture leaves only after that.
    waiting->run(sequence(wait(0.25), moveTo(seconds, {Shelf::Exit, waiting->y()})));
}

// The wait on the level itself is the timer: while it runs, further moves don't start the sound
// again. Other actions on the level hold the sound back too. The id is kept so that releaseTool
// can stop it.
void Phase1::playRubbing(const std::string& file, float seconds) {
    if (runsAction()) return;
    run(wait(seconds));
    audio().stopEffect(toolSoundId);
    toolSoundId = playEffect(file);
}

}  // namespace seaglow
