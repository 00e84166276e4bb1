// The shelf and the hand: how tools come and go, are picked up, follow the finger and fly back.

#include <utility>

#include "Phase3.h"

namespace seaglow {
namespace {

// Lets startWaiting() recognise a pulse that is already running.
constexpr int WaitingTag = 1;

}  // namespace

// The rows must stand in the order of the Tool values, which count from 1: tool 1 reads row 0. A
// value without a row, such as a prop beyond toolCount, makes at() throw. A row with a grip puts
// something in the hand; one without acts through onTaken alone.
const Phase3::ShelfTool& Phase3::shelfTool(Tool tool) {
    // clang-format off
    static const std::array<ShelfTool, toolCount> Tools{{
        {.toolImage = "P3_Tool_1.png", .home = {116, 312}, .exitDistance = 500,
         .arrow = Arrow{{587, 310}, 0}, .onTaken = &Phase3::openSprayPopup},

        {.toolImage = "P3_thermometer.png", .home = {420, 246},
         .voice = "Its time to check the temperature.mp3", .arrow = Arrow{{250, 585}, -90},
         .grip = Grip{.picture = "P3_thermometer-use.png", .anchor = {0, 0.5},
                      .firstTip = {200, 30}, .tip = {240, -5}, .tipScale = 0.15, .use = &Phase3::useThermometer}},

        {.toolImage = "P3_ice-pack.png", .home = {391, 249},
         .voice = "Place the ice bag.mp3", .arrow = Arrow{{190, 660}, -90},
         .grip = Grip{.picture = "P3_ice-pack_use.png", .offset = {0, 130},
                      .firstTip = {0, 30}, .tip = {0, 130}, .tipScale = 0.7, .use = &Phase3::useIcePack}},

        {.toolImage = "P3_stethoscope.png", .home = {402, 226},
         .voice = "Check the heart beat.mp3", .onTaken = &Phase3::showChestHint,
         .grip = Grip{.picture = "P3_Stethoscope_use.png", .anchor = {0.1, 0.6}, .offset = {0, 50},
                      .firstTip = {0, 30}, .tip = {-60, 110}, .tipScale = 0.3, .use = &Phase3::useStethoscope}},

        {.toolImage = "P3_belt-shadow.png", .home = {382, 240},
         .voice = "Place the belt on the arm.mp3", .arrow = Arrow{{495, 692}, 90},
         .grip = Grip{.picture = "P3_Belt.png", .offset = {0, 100},
                      .firstTip = {0, 30}, .tip = {-60, 160}, .tipScale = 0.3, .use = &Phase3::useBelt}},

        {.toolImage = "P3_alcohol.png", .home = {231, 296},
         .voice = "Deep the cotton swab into alchohol.mp3", .onTaken = &Phase3::openAlcohol},

        {.toolImage = "P3_bloodpipe_shadow.png", .home = {235, 239},
         .voice = "Inject the needle carefuly.mp3", .arrow = Arrow{{350, 620}, -90},
         .grip = Grip{.picture = "P3_bloodPipe_use.png", .offset = {0, 100},
                      .firstTip = {0, 30}, .tip = {-50, 220}, .tipScale = 0.15, .use = &Phase3::useInjection}},

        {.toolImage = "P3_bandage-panel.png", .home = {390, 239},
         .voice = "Apply the bandage.mp3", .onTaken = &Phase3::openChooser},

        {.toolImage = "P3_mirror.png", .home = {205, 237},
         .arrow = Arrow{{282, 398}, -90}, .onTaken = &Phase3::HideHint,
         .grip = Grip{.picture = "P3_Microscope_mirror_use.png", .anchor = {0.5, 1}, .offset = {0, 30},
                      .tip = {0, 30}, .use = &Phase3::useSlide}},

        {.toolImage = "P3_dropper.png", .home = {552, 235}, .exitDistance = 700,
         .voice = "Take the blood sample in dropper.mp3", .arrow = Arrow{{120, 465}, -90},
         .grip = Grip{.picture = "P3_dropper-use-01.png", .anchor = {0.5, 1},
                      .firstTip = {0, 30}, .tip = {0, -120}, .tipScale = 0.15, .use = &Phase3::useDropper}},

        {.toolImage = "P3_bottel.png", .home = {217, 270},
         .onTaken = &Phase3::HideHint,
         .grip = Grip{.picture = "P3_bottel-2.png", .anchor = {0, 0.5}, .rotation = -100,
                      .tip = {0, 180}, .use = &Phase3::useMedicine}},

        {.toolImage = "P3_Spoon_shadow.png", .home = {545, 233},
         .voice = "Give it to her.mp3", .arrow = Arrow{{253, 585}, -90}, .onTaken = &Phase3::takeSpoonful,
         .grip = Grip{.picture = "P3_spoon.png", .anchor = {1, 0.5},
                      .tip = {-200, -5}, .use = &Phase3::useSpoon}},
    }};
    // clang-format on
    return Tools.at(tool - 1);
}

// Coming and going.

Vec2 Phase3::exitOf(Tool tool) { return toolHome(tool) - Vec2{shelfTool(tool).exitDistance, 0}; }

void Phase3::startWaiting(Node* node) {
    // bringIn() and the layouts may both reach the same node. A second pulse on top of the first
    // would have two actions fighting over its scale.
    if (!node->runsAction(WaitingTag)) node->run(waitingPulse(), WaitingTag);
}

Action Phase3::slideTo(Vec2 place, float delay) { return sequence(wait(delay), moveTo(0.5, place)); }

/// For a thing on the shelf that was hidden while its picture was in the hand.
Action Phase3::comeBack(float delay, float scale) { return sequence(wait(delay), scaleTo(0, scale)); }

void Phase3::bringIn(Tool tool, float delay) {
    toolSprite[tool]->run(slideTo(toolHome(tool), delay));
    // The pulse runs during the slide too, so the tool can be picked up before it has arrived.
    startWaiting(toolSprite[tool]);
}

void Phase3::sendAway(Tool tool, float delay) {
    Sprite* icon = toolSprite[tool];
    // Otherwise it could be caught on its way out and used a second time.
    if (isReady(icon)) setMark(icon, Mark::Used);
    // A used tool's icon is still at scale 0, so it is shown again before it flies out. The
    // dropper, for one, goes from x 552 to 552 - 700 = -148.
    icon->run(sequence(comeBack(delay, 1), flyHome(exitOf(tool))));
}

// Does what bringIn() does without the slide, for a step that is laid out in full at once.
void Phase3::putOnShelf(Tool tool) {
    toolSprite[tool]->setPosition(toolHome(tool));
    startWaiting(toolSprite[tool]);
}

void Phase3::putAway(Tool tool) { toolSprite[tool]->setPosition(exitOf(tool)); }

// The finger.

bool Phase3::onTouchBegan() {
    if (hasPopup()) return true;
    release();  // in case the end of the last drag was lost
    pressButtons();
    stopVoice();

    // Tools that are Ready come first, and the first one touched takes the whole touch.
    for (int i = 1; i <= toolCount; ++i) {
        if (!isReady(toolSprite[i]) || !isTouched(toolSprite[i])) continue;
        // Nothing more, or the touch that opens the chooser would choose a bandage as well.
        takeFromShelf(Tool(i));
        return true;
    }
    // These calls all run in turn, and none reports whether it used the touch. What keeps them
    // apart is that each checks its own marks, visibility or scale first.
    tryTapCap();
    tryTakeTweezers();
    tryTakeSwab();
    tryTakeTestTube();
    tryTapBuckle();
    tryChooseBandage();
    tryTapDropper();
    return true;
}

void Phase3::onTouchMoved() {
    if (hasPopup()) return;
    // The tip exists exactly while something is being dragged, so it stands for a full hand here
    // and in release().
    if (tipSprite) {
        followFinger();
        // The handler runs on each move and decides for itself whether the tip has reached its
        // target. It may end the drag, so the tip can be gone after this call.
        std::invoke(grip.use, this);
    }
    rubArm();
}

void Phase3::onTouchEnded() {
    showUI();
    release();
    LevelLayer::onTouchEnded();
}

// Picking up.

void Phase3::takeFromShelf(Tool tool) {
    const ShelfTool& row = shelfTool(tool);
    Sprite* icon = toolSprite[tool];
    TapButtonSound();
    heldTool = tool;
    hideUI();
    // Stops both the slide and the pulse; either would go on changing the icon after it has been
    // picked up.
    icon->stopActions();
    // One that is caught while it slides in would stay where it was, half off the screen.
    icon->setPosition(row.home);
    if (row.grip) {
        icon->setScale(0);
        // The hand is filled before onTaken runs, since takeSpoonful() reads the new grip.
        hold(*row.grip);
    }
    if (row.voice) playVocal(row.voice);
    if (row.onTaken) std::invoke(row.onTaken, this);
    // The arrow comes after onTaken because the slide's onTaken is HideHint, which would otherwise
    // take its arrow away again.
    if (row.arrow) showArrow(row.arrow->place, row.arrow->angle);
}

/// A prop whose grip has no picture follows the finger itself.
void Phase3::takeProp(Tool tool, Sprite* prop, const Grip& how) {
    hideUI();
    TapButtonSound();
    heldTool = tool;
    HideHint();
    prop->stopActions();
    // With a picture of its own in the hand the prop is hidden, and its release function brings it
    // back.
    if (how.picture) prop->setScale(0);
    hold(how);
}

void Phase3::hold(const Grip& how) {
    // A copy is needed: takeProp() is given a temporary, while the grip is read on each later move
    // and at release.
    grip = how;
    if (grip.picture) {
        heldSprite = createSprite(this, grip.picture, touchPoint, HeldZ);
        heldSprite->setAnchor(grip.anchor);
        heldSprite->setRotation(grip.rotation);
    }
    // An invisible marker whose box and position are what the handlers test against their targets.
    // tipScale sets the size of that box. It starts at firstTip and jumps to tip with the first
    // move.
    tipSprite = createSprite(this, "PopUp_Close.png", touchPoint + grip.firstTip, HeldZ);
    tipSprite->setScale(grip.tipScale);
    tipSprite->setVisible(false);
}

void Phase3::followFinger() {
    // The test tube has no held picture, so heldSprite is empty and the tube itself is moved.
    Sprite* carried = heldTool == TestTube ? testTube : heldSprite.get();
    carried->setPosition(touchPoint + grip.offset);
    if (heldSpoonInPart) heldSpoonInPart->setPosition(touchPoint);
    tipSprite->setPosition(touchPoint + grip.tip);
}

// Letting go.

/// Takes the held picture off the finger. The caller gives it actions that end in its removal.
Sprite* Phase3::detachHeld() {
    // Without the tip, further moves no longer call grip.use. heldTool is left as it is, so the
    // caller also has to see to emptyHand().
    tipSprite.remove();
    // Clears the member without removing the sprite, which lets the next tool be picked up while
    // this picture is still flying.
    return std::exchange(heldSprite, {}).get();
}

void Phase3::emptyHand() {
    heldTool = NoTool;
    showUI();
}

void Phase3::useUpHeld() {
    // Its icon, at scale 0, is still a point that a touch could meet.
    if (heldTool <= toolCount) setMark(toolSprite.at(heldTool), Mark::Used);
    heldSprite.remove();
    tipSprite.remove();
    emptyHand();
}

void Phase3::flyHeldTo(Vec2 place) {
    // Needs a held picture, so it isn't for the test tube, which releaseTestTube() sends home
    // itself.
    detachHeld()->run(sequence(flyHome(place), removeSelf()));
    emptyHand();
}

void Phase3::release() {
    // Handlers that finish a drag remove the tip. When the finger is lifted afterwards, this keeps
    // the tool from being released a second time.
    if (!tipSprite) return;
    HideHint();
    // The props go back to places of their own, and the spoon has its syrup to take along. Other
    // tools fly to their icon.
    switch (heldTool) {
        case Tweezers: return releaseTweezers();
        case Swab: return releaseSwab();
        case TestTube: return releaseTestTube();
        case Spoon: return releaseSpoon();
        default: return releaseShelfTool();
    }
}

void Phase3::releaseShelfTool() {
    // Looked up before flyHeldTo(), which resets heldTool through emptyHand().
    Sprite* icon = toolSprite.at(heldTool);
    icon->run(comeBack(0.5));
    flyHeldTo(icon->position());
}

// What the tip reaches, apart from its own box.

Rect Phase3::tipCornerBox() const { return {tipSprite->x() - 50, tipSprite->y() - 50, 50, 50}; }

Rect Phase3::tipSquare() const { return Rect::around(tipSprite->position(), 100, 100); }

// Her lips move with the animation, so the bone is read afresh and taken through world coordinates
// into this layer, where the tip's position is measured.
bool Phase3::tipIsAtLips() const {
    const Vec2 lips = toLocal(girl->toWorld(girl->bonePosition("Lips")));
    return Rect::around(tipSprite->position(), 20, 20).contains(lips);
}

}  // namespace seaglow
