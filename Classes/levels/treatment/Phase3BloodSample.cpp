// Step 3, on the close-up of her arm: tie the belt, rub and swab the arm, set the needle and fill the test tube.

#include "Phase3.h"

namespace seaglow {
namespace {

/// On the alcohol.
constexpr Mark Opened{254};

constexpr Rect Buckle{419, 704, 50, 50};
constexpr Rect BottleMouth{211, 368, 50, 10};
constexpr Rect Vein{411, 625, 50, 50};
constexpr Rect HoseEnd{510, 404, 50, 50};

constexpr Vec2 TestTubeHome{435, 270};
constexpr Vec2 FillingPlace{520, 358};
constexpr Vec2 StandPlace{476, 328};

// The exact comparison works because redden() assigns 1 itself at the end instead of adding up to
// it.
bool isFullyRed(const Node* patch) { return patch->scale().x == 1; }

/// One of the eighteen rubs that grow a red patch. Returns whether it was the last.
bool redden(Node* patch) {
    // A rub takes the scale from, say, 0.40 to 0.45. Once the sum reaches 0.9 the patch jumps to
    // 1, so rounding in the repeated additions can't leave it just short of full.
    const auto grown = static_cast<float>(patch->scale().x + 0.05);
    patch->setScale(grown >= 0.9 ? 1 : grown);
    return isFullyRed(patch);
}

// The move is relative, so the tube at x 475 and the stand at 476 keep their spacing and end at
// 975 and 976, the places layOutLaboratory() gives them too.
Action carryOff() { return moveBy(1, {500, 0}); }

}  // namespace

// The belt and the rub.

void Phase3::useBelt() {
    if (!tipSquare().overlaps(Rect::around(beltLoose->position(), 100, 100))) return;
    tickOff(1);
    SetTouchWithDuration(0.5);
    beltLoose->setVisible(true);
    playVocal("Tie a belt on the hand.mp3");
    // Dropping the tip ends the calls that onTouchMoved() makes to this handler, so one belt is
    // tied once.
    useUpHeld();
}

// The visible loose belt is the state that allows this tap. useBelt() shows it and the tap hides
// it again, so a second tap can't create another tight belt and another hand.
void Phase3::tryTapBuckle() {
    if (!beltLoose->isVisible() || !Buckle.contains(touchPoint)) return;
    TapButtonSound();
    HideHint();
    SetTouchWithDuration(1);
    beltLoose->setVisible(false);
    soundId = playEffect("Hand Belt tight.mp3");
    beltTight = createSprite(this, "P3_belt-use-2.png", beltLoose->position(), 10);
    rubHand = createSprite(this, "Tool_Hand.png", {409, 615}, 10);
    rubHand->setScale(0);
    rubHand->run(sequence(wait(0.5), scaleTo(0.1, 1)));
    // This runs beside the pop-in above: the hand sways 10 units and back while the other action
    // scales it.
    rubHand->run(forever(moveBy(0.5, {10, 0}), moveBy(0.5, {-10, 0})));
}

void Phase3::rubArm() {
    // rubHand is empty until the buckle has been tapped, so it is tested before it is used. A
    // patch that is already full stops here, which lets the closing part below run just once.
    if (!rubHand || !isTouched(rubHand.get()) || isFullyRed(armRubRed)) return;
    if (!redden(armRubRed)) return;
    rubHand->setScale(0);
    burst({411, 629}, 0.1);
    sendAway(Belt);
    // The cap, the bottle's front and the sponge appear when the bottle has arrived. The pulse
    // starts at once, so the bottle can be picked up before that; openAlcohol() covers this case.
    toolSprite[Alcohol]->run(sequence(slideTo(toolHome(Alcohol)), call([this] { showSwab(); })));
    startWaiting(toolSprite[Alcohol]);
    playVocal("Open the lid.mp3");
}

// The alcohol and the swab.

void Phase3::showSwab() {
    for (Sprite* prop : {alcoholCap, alcoholTop, sponge}) prop->setScale(1);
    showArrow({240, 420}, 0);
}

// Runs from takeFromShelf(), which has stopped the bottle's actions. That can also cancel the
// showSwab() queued behind its slide, and a sponge still at scale 0 is the sign of it.
void Phase3::openAlcohol() {
    // The bottle may have been caught before it arrived, and it must match its front, which does not pulse.
    if (sponge->scale().x == 0) showSwab();
    toolSprite[Alcohol]->setScale(1);

    tickOff(2);
    SetTouchWithDuration(1);
    setMark(toolSprite[Alcohol], Opened);
    alcoholCap->run(together(jumpBy(0.3, {100, -150}, 100), KtSoundAction::create("Lid Open sfx.mp3", 0.3)));
    startWaiting(sponge);
    burst({531, 290});
    sponge->setTint(White);
    // The alcohol has no grip, so there is no tip and release() would return early. The held tool
    // has to be cleared here.
    emptyHand();
}

void Phase3::tryTakeSwab() {
    // The mark on the bottle tells the state of the swab: Opened means dry, Dipped means soaked.
    // It picks both the picture in the hand and the place of the arrow, the bottle or the arm.
    const bool isDry = hasMark(toolSprite[Alcohol], Opened);
    if (!isTouched(sponge) || !(isDry || hasMark(toolSprite[Alcohol], Dipped))) return;
    takeProp(Swab, sponge,
             {.picture = isDry ? "P3_Sponge1.png" : "P3_Sponge3.png",
              .anchor = {1, 0.5},
              .firstTip = {200, 0},
              .tip = {-280, 0},
              .use = &Phase3::useSwab});
    if (isDry) {
        showArrow({240, 380}, 0);
    } else {
        showArrow({345, 624}, -90);
    }
}

// A dry swab cleans as well as a dipped one.
void Phase3::useSwab() {
    // Dipping needs the Opened mark, which dipSwab() replaces, so a soaked swab passing the bottle
    // again isn't dipped twice.
    if (hasMark(toolSprite[Alcohol], Opened) && tipSprite->box().overlaps(BottleMouth)) return dipSwab();
    if (!tipSprite->box().contains(armSwabRed->position()) || isFullyRed(armSwabRed)) return;
    HideHint();
    playRubbingSound("cotton bud rub.mp3");
    if (redden(armSwabRed)) finishSwabbing();
}

void Phase3::dipSwab() {
    SetTouchWithDuration(2.3);
    HideHint();
    setMark(toolSprite[Alcohol], Dipped);

    // The tip goes now but heldTool stays Swab until the sponge is back after 1.4 seconds, when
    // emptyHand() clears it. The raw pointer stays usable in soak because removeSelf() comes last
    // in the sequence.
    Sprite* held = detachHeld();
    const auto soak = [this, held] {
        held->setPicture("P3_Sponge3.png");
        playVocal("Apply it on arm.mp3");
    };
    held->setRotation(-90);
    held->setPosition({220, 620});
    held->run(sequence(KtZorderLocal::create(ShelfZ), moveBy(0.2, {0, -50}), call(soak), moveBy(0.2, {0, 50}),
                       rotateTo(0.5, 0), flyHome(sponge->position() + Vec2{100, 0}), removeSelf()));

    sponge->setPicture("P3_Sponge3s.png");
    sponge->run(sequence(comeBack(1.4), call([this] { emptyHand(); })));
}

void Phase3::finishSwabbing() {
    playVocal("Take the blood sample in a test tube.mp3");
    SetTouchWithDuration(1);
    burst({406, 629}, 0.1);
    // Lets go of the swab while the finger may still be down, so later moves don't reach
    // useSwab().
    releaseSwab();
    tickOff(3);

    sendAway(Alcohol);
    // These are separate sprites, not children moved along by the bottle, so they are sent to the
    // same exit themselves.
    for (Sprite* prop : {alcoholCap, alcoholTop, sponge}) prop->run(slideTo(exitOf(Alcohol)));
    bringIn(Injection);
    testTube->run(slideTo(TestTubeHome));
    // The tube stays dark while it can't be taken. useInjection() turns it white and marks it
    // Ready, which tryTakeTestTube() checks.
    testTube->setTint(Black);
}

void Phase3::releaseSwab() {
    flyHeldTo({526, 158});
    sponge->run(comeBack(0.5));
}

// The needle and the test tube.

void Phase3::useInjection() {
    if (!tipSquare().overlaps(Vein)) return;
    playEffect("Ouch.mp3");
    soundId = playEffect("Injection applying sound.mp3");
    stopVoice();
    HideHint();
    tickOff(4);
    SetTouchWithDuration(0.5);
    // The needle borrows the texture of the held picture, so it must be created before useUpHeld()
    // removes that picture.
    needleInArm = createSprite(this, heldSprite->texture(), 470, 500, 10);
    useUpHeld();

    setMark(testTube, Mark::Ready);
    testTube->setTint(White);
    burst({432, 250}, 0.1);
    startWaiting(testTube);
}

void Phase3::tryTakeTestTube() {
    if (!isReady(testTube) || !isTouched(testTube)) return;
    // The grip names no picture, so the tube itself follows the finger. It is raised to HeldZ
    // below and goes back to ShelfZ after its flight home.
    takeProp(TestTube, testTube,
             {.offset = {0, 100}, .firstTip = {200, 0}, .tip = {0, 170}, .use = &Phase3::useTestTube});
    playVocal("Fix the test tube.mp3");
    testTube->setZ(HeldZ);
    showArrow({550, 400}, 90);
}

// There is no held picture to detach here: the tip is removed and the tube itself flies back.
void Phase3::releaseTestTube() {
    tipSprite.remove();
    emptyHand();
    testTube->run(sequence(flyHome(TestTubeHome), KtZorderLocal::create(ShelfZ)));
}

void Phase3::useTestTube() {
    if (!tipSprite->box().overlaps(HoseEnd)) return;
    HideHint();
    SetTouchWithDuration(2);
    // The last item of a step is ticked as 0; the earlier ones in this step were 1 to 4.
    tickOff(0);
    useUpHeld();
    // useUpHeld() marks shelf tools, and the tube is a prop without a place among them, so it gets
    // its mark here.
    setMark(testTube, Mark::Used);
    testTube->setScale(0);
    testTube->setPosition(FillingPlace);
    fillTestTube();
    bringStand();
}

void Phase3::fillTestTube() {
    glassInPart = createSprite(this, "P3_glass-in-part.png", {520, 310}, 9);
    // Anchored on one edge and flattened to height 0, the blood grows from that edge instead of
    // from its middle.
    glassInPart->setAnchor({0.5, 0});
    glassInPart->setScaleY(0);
    standGlass = createSprite(this, "P3_stand_glass.png", FillingPlace, 9);
    bloodInGlass = createSprite(this, "P3_blood.png", {470, 370}, 9);
    standGlassCopy = createSprite(this, "P3_stand_glass copy.png", FillingPlace, 50);

    const auto moveIntoStand = [this] {
        glassInPart->run(sequence(moveTo(1, {475, 281}), carryOff()));
        standGlass->run(sequence(moveTo(1, {475, 342}), carryOff()));
        for (const auto& piece : {needleInArm, bloodInGlass, standGlassCopy}) piece.remove();
        playVocal("Place the sample in the stand.mp3");
    };
    // The filling takes 0.5 seconds, the move into the stand starts at 2 and the reward opens at
    // 3.5. The moves started by the call run beside this sequence and don't delay it.
    glassInPart->run(
        sequence(scaleTo(0.5, 1), wait(1.5), call(moveIntoStand), wait(1.5), call([this] { openReward(); })));
}

void Phase3::addStand(Vec2 place) {
    // The back goes to layer 8 and the front to 30, so the tube and its blood, both on layer 9,
    // show between them.
    glassBackPart = createSprite(this, "P3_glass_back-part.png", place, 8);
    standGlassTop = createSprite(this, "P3_stand_glass_up-part.png", place, 30);
}

void Phase3::bringStand() {
    // Builds a fresh sequence per call, since the back and the front of the stand each run their
    // own.
    const auto fetchTube = [] { return sequence(slideTo(StandPlace), wait(2), carryOff()); };
    const auto offerBandage = [this] {
        beltTight.remove();
        tickOff(2);
        sendAway(Injection);
        bringIn(Bandage);
    };
    addStand(StandPlace + Vec2{600, 0});
    // The bandage is offered after 0.5 + 2 + 1 = 3.5 seconds, when the stand has been carried off.
    glassBackPart->run(sequence(fetchTube(), call(offerBandage)));
    standGlassTop->run(fetchTube());
}

// layOutLaboratory() calls this before it creates the pieces anew. The step can be skipped halfway
// through the filling, so whatever exists by then has to go, or it would stay on screen beside the
// new set.
void Phase3::clearGlassware() {
    for (const auto& piece :
         {needleInArm, bloodInGlass, standGlassCopy, standGlass, glassInPart, glassBackPart, standGlassTop}) {
        piece.remove();
    }
}

}  // namespace seaglow
