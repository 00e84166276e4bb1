/*
 * Moves tools between the shelf, the finger and the face. pickUp shrinks the shelf picture and
 * creates a held copy plus an invisible tip marker; dragTool moves both and lets the current tool
 * test the tip. A drag ends either in workAt, after which the tool's code sends it home and calls
 * backOnShelf, or in returnTool when nothing was hit. handOver then advances `toolInTurn`, relying
 * on the enum being in order of play.
 */
#include <utility>

#include "Phase2.h"

namespace seaglow {
namespace {

// Tools wait here, beyond the right edge, until handOver slides them in.
constexpr Vec2 ShelfEntrance{1100, 188};

constexpr std::array PickUpVoices{"Lets wipe her face.mp3",
                                  "Use a twizzer.mp3",
                                  "Oh i hate pimples.mp3",
                                  "Remove the marks.mp3",
                                  "Its time to apply the oinment.mp3",
                                  "It will help my skin to look better.mp3",
                                  "Choose a cool mask.mp3"};

/// From the finger.
struct Offsets {
    Vec2 tool;
    Vec2 tip;
};

struct Grip {
    Vec2 anchor;
    float rotation;
    float tipScale;
    Offsets atPickUp;
    Offsets whileDragged;
};

// Indexed by tool minus Towel. The face mask has no entry because it opens a panel and is not
// held.
constexpr std::array<Grip, 6> Grips{{
    {{0.5, 0.5}, 0, 1, {{0, 50}, {0, 50}}, {{0, 100}, {0, 150}}},                     // towel
    {{0.1, 0.1}, 0, 0.3, {{-170, -150}, {-170, -150}}, {{-170, -100}, {-130, -80}}},  // tweezers
    {{0.5, 0.86}, 0, 0.15, {{0, 0}, {-120, 210}}, {{0, 0}, {-120, 210}}},             // laser
    {{1, 1}, 30, 0.1, {{0, 0}, {-200, 90}}, {{0, 0}, {-170, -80}}},                   // pimple remover
    {{1, 1}, -20, 0.2, {{0, 0}, {-200, 90}}, {{0, 130}, {-100, 95}}},                 // ointment
    {{0.8, 0.9}, 0, 0.5, {{0, 0}, {50, 290}}, {{0, 0}, {-15, 150}}},                  // light tool
}};

}  // namespace

void Phase2::addShelf() {
    toolPanel = createSprite(this, "P4_panel.png", {384, 166}, 3);
    dummyPanel = addShelfCloth(this);
    for (int tool = Towel; tool <= FaceMask; ++tool) {
        panelTools[tool] = createSprite(this, getFormatedString("P2_PaneTool_%d.png", tool), ShelfEntrance, 4);
    }
    panelTools[Laser]->setAnchor({0.75, 0.8});
    panelTools[LightTool]->setAnchor({0.2, 0.8});

    Sprite* towelRail = panelTools[Towel];
    createSprite(towelRail, "PanelTool_Towel.png", towelRail->size().centre(), 1);
    towelRail->setPosition(toolSlot);
    towelRail->run(waitingPulse());
}

void Phase2::pickUp(Tool tool) {
    // The mark keeps a quick second pick-up from restarting the gesture before it has played out.
    if (isReady(girl)) {
        readyAfter(girl, GetAnimationDuration(girl, "P_2_Down"));
        act("P_2_Down");
    }
    hideUI();
    TapButtonSound();
    currentTool = tool;
    // The exchange returns the old flag, so a tool's line plays on its first pick-up only.
    if (!std::exchange(voicePlayed[tool], true)) voiceId = playEffect(PickUpVoices[tool - Towel]);

    panelTools[tool]->stopActions();
    panelTools[tool]->setPosition(toolSlot);  // it may have been caught while it slid in
    // No tip marker is created on this path, so isDragging stays false and lifting the finger does
    // not call returnTool.
    if (tool == FaceMask) {
        maskPanel->setScale(1);
    } else {
        takeInHand(tool);
    }
}

void Phase2::takeInHand(Tool tool) {
    const Grip& grip = Grips[tool - Towel];
    // Shrunk and not removed: its position is the target of the flight home, and it runs the timed
    // steps that outlive the held tool.
    panelTools[tool]->setScale(0);
    heldTool = createSprite(this, getFormatedString("ToolUse_%d.png", tool), touchPoint + grip.atPickUp.tool, 20);
    heldTool->setAnchor(grip.anchor);
    heldTool->setRotation(grip.rotation);
    tipMarker = createSprite(this, "PopUp_Close.png", touchPoint + grip.atPickUp.tip, 20);
    tipMarker->setScale(grip.tipScale);
    tipMarker->setVisible(false);
    if (tool == Laser) addLaserRay();
    showHints(tool);
}

// Needs a live drag, since both sprites and a valid `currentTool` are used unchecked. With the
// ointment and a finger at (400, 400), the tube goes to (400, 530) and its tip to (300, 495). Both
// move before the tool's code tests the tip, and that code may end the drag.
void Phase2::dragTool() {
    const Offsets& offsets = Grips[currentTool - Towel].whileDragged;
    heldTool->setPosition(touchPoint + offsets.tool);
    tipMarker->setPosition(touchPoint + offsets.tip);
    switch (currentTool) {
        case Towel: useTowel(); break;
        case Tweezers: useTweezers(); break;
        case Laser: useLaser(); break;
        case PimpleRemover: usePimpleRemover(); break;
        case Ointment: useOintment(); break;
        case LightTool: useLightTool(); break;
        default: break;
    }
}

bool Phase2::tipReaches(Vec2 target) const {
    constexpr float Side = 40.001;  // a hair over, so that rounding loses no edge
    // The tip reaches 20 units each way. At (325, 705) it just touches the ointment spots at (305,
    // 685) and (345, 725), which lie on opposite corners.
    return Rect::around(tipMarker->position(), Side, Side).contains(target);
}

void Phase2::endDrag() {
    HideHint();
    // Removing the marker is what turns isDragging false; the held tool itself stays.
    tipMarker.remove();
}

/// The tool leaves the finger to do its work. The finger's lift goes unheard, so the caller sends the tool home.
void Phase2::workAt(Vec2 toolPlace, float seconds) {
    endDrag();
    SetTouchWithDuration(seconds);
    heldTool->setPosition(toolPlace);
}

void Phase2::returnTool() {
    endDrag();
    SetTouchWithDuration(0.5);
    // The flight needs `currentTool`, which is therefore cleared last. The shelf picture reappears
    // after 0.4 seconds, just before touch returns.
    heldTool->run(sequence(flyToShelf(currentTool), removeSelf()));
    panelTools[currentTool]->run(sequence(wait(0.4), scaleTo(0, 1)));
    laserRay.remove();
    PlateEffect(PlateMove::Out);
    currentTool = NoTool;
}

void Phase2::backOnShelf(Tool tool) {
    panelTools[tool]->setScale(1);
    currentTool = NoTool;
    showUI();
}

/// Slides the finished tool out and the next one in.
void Phase2::handOver(float delay, Vec2 slotPlace, Action attract, Vec2 exit) {
    panelTools[toolInTurn]->run(sequence(wait(delay), moveTo(0.5, exit)));
    // Steps between the two slides, so the old tool leaves and the new one enters. There must be a
    // next tool: after FaceMask the index would run past the array.
    toolInTurn = static_cast<Tool>(toolInTurn + 1);
    toolSlot = slotPlace;
    panelTools[toolInTurn]->run(sequence(wait(delay), moveTo(0.5, toolSlot)));
    // Runs alongside the slide, not after it.
    panelTools[toolInTurn]->run(std::move(attract));
}

void Phase2::clearShelf(Tool first, Tool last) {
    for (int tool = first; tool <= last; ++tool) {
        // Stopped first, or a running slide or pulse would undo the new place and scale.
        panelTools[tool]->stopActions();
        panelTools[tool]->setScale(0);
        panelTools[tool]->setPosition(ShelfExit);
    }
}

void Phase2::showHints(Tool tool) {
    switch (tool) {
        case Towel: showArrow(0, {180, 539}, Pointing::Right, -10); break;
        case Tweezers: hintTweezers(); break;
        case Laser: hintLaser(); break;
        case PimpleRemover: hintPimpleRemover(); break;
        case Ointment: hintOintment(); break;
        case LightTool: hintLightTool(); break;
        default: break;
    }
}

/// The arrow rocks between its place and `swing` units to the right of it.
Sprite* Phase2::showArrow(int arrow, Vec2 place, Pointing pointing, float swing) {
    Sprite* hint = hintArrows[arrow];
    hint->setPosition(place);
    hint->setRotation(pointing == Pointing::Left ? 90 : -90);
    // A negative swing rocks to the left: -10 from x 210 goes to 200 and back.
    hint->run(forever(moveTo(0.5, place + Vec2{swing, 0}), moveTo(0.5, place)));
    return hint;
}

void Phase2::HideHint() {
    for (Sprite* arrow : hintArrows) {
        // Without this the endless rocking would carry the arrow back from its parking place. The
        // scale is restored because hintOintment halves it.
        arrow->stopActions();
        park(arrow);
        arrow->setScale(1);
    }
}

}  // namespace seaglow
