// The lid comes off, and the sponge is dipped and rubbed over the scrape.

#include "Phase4.h"

namespace seaglow {
namespace {

constexpr Rect BottleMouth{222, 352, 50, 50};
constexpr Rect Wound{469, 468, 40, 40};
/// The slot that shows the clean skin. Its alpha is how far the cleaning has come.
constexpr auto CleanSkin = "wound";
constexpr int RubsPerShade = 5;

}  // namespace

// The lid flies off by itself for a second, and only its landing calls offerSponge. The finger
// lets go of it at once.
void Phase4::openLid() {
    Sprite* lid = spriteOf(toolLid);
    itemsDone = lidOff;
    Tap_Sound();
    celebrateItem(lid->position());
    // Touch returns before the lid has landed, and a second tap would leave it askew in mid-air.
    setMark(lid, Mark::Used);
    lid->run(sequence(together(rotateBy(1, 360), jumpTo(1, {340.07, 141.61}, 150)), call([this] { offerSponge(); })));
    toolTouchEnd();
}

void Phase4::offerSponge() {
    Sprite* sponge = spriteOf(toolSponge);
    // The shadow stayed hidden while the lid sat on the bottle, and shows now that the lid lies on
    // its own.
    shadowOf(toolLid)->setOpacity(255);
    setIndication(hintSponge);
    setTool(toolSponge);
    toolDone[toolLid] = true;
    sparkleAt(sponge->position() - Vec2{sponge->size().width / 2, 0});
    sponge->setTint(White);
    ScaleInOutEffect(sponge);
}

void Phase4::pickSponge() {
    if (spriteOf(toolSponge)->tag() == tagWet) return setIndication(hintRub);
    playVocal("Deep the cotton swab.mp3");
    setIndication(hintDip);
}

void Phase4::dragSponge() {
    const Sprite* sponge = spriteOf(toolSponge);
    const float length = sponge->size().width;
    if (sponge->tag() == tagWet) {
        // The finger holds the sponge near its right end, so its head lies to the left by the
        // width less 150. For a width of 200 that would be 50 to the left of the finger.
        const Vec2 head = touchPoint + Vec2{150 - length, topOffset};
        logDebug("X: %.0f, Y: %.0f", head.x, head.y);
        if (Wound.contains(head) && girl->slotAlpha(CleanSkin) < 1) rubWound();
    } else if (BottleMouth.contains(sponge->position() + Vec2{30 - length, 30 + lift()})) {
        dipSponge();
    }
}

// The sponge turns upright above the bottle, goes down 150 and comes up again, without the finger.
// The front of the bottle is lifted onto the layer just above the sponge for this, so that the
// sponge sinks in behind it. finishDip runs after 3 seconds.
void Phase4::dipSponge() {
    Sprite* sponge = spriteOf(toolSponge);
    const Sprite* bottle = spriteOf(toolAlcoholBottle);
    const Vec2 overBottle = bottle->position() + Vec2{0, bottle->size().height / 2 + sponge->size().width + 30};
    const auto coverWithBottleFront = [this, bottle, sponge] {
        bottleFront()->moveToParent(*this, sponge->z() + 1);
        bottleFront()->setPosition(bottle->position());
    };
    takeFromFinger();
    sponge->run(sequence(together(rotateBy(1, -90), moveTo(1, overBottle)), call(coverWithBottleFront),
                         moveBy(1, {0, -150}), call([sponge] { sponge->setPicture("P4_Sponge_2.png"); }),
                         moveBy(1, {0, 150}), call([this] { finishDip(); }), wait(0.5),
                         call([this] { playVocal("Apply it.mp3"); })));
}

void Phase4::finishDip() {
    Sprite* bottle = spriteOf(toolAlcoholBottle);
    celebrateStep(bottle->position() + Vec2{0, bottle->size().height / 2});
    // As a child of the bottle again, the front slides away with it when the stage ends. Its
    // position has to be set anew, because it now counts from the bottle's corner.
    bottleFront()->moveToParent(*bottle);
    bottleFront()->setPosition(bottle->size().centre());
    setMark(spriteOf(toolSponge), Mark::Ready);
    // From here on dragSponge tests for the wound and no longer for the bottle, and pickSponge
    // gives the rubbing hint.
    spriteOf(toolSponge)->setTag(tagWet);
    sendHome(toolSponge);
}

void Phase4::rubWound() {
    setIndication(hintNone);
    // Only the sound is held back to once in half a second. The rub below counts on every call.
    if (!isBusy()) {
        keepBusy(0.5);
        audio().stopEffect(soundId);
        soundId = playEffect("cotton bud rub.mp3");
    }
    // The tag of the sponge's shadow counts the rubs, from 1.
    Sprite* counter = shadowOf(toolSponge);
    counter->setTag(counter->tag() + 1);
    // The count goes from 1 to 6 in five rubs, then returns to 1 and the clean skin gains a tenth
    // of its alpha. Going from 0 to full thus takes at most 50 rubs.
    if (counter->tag() > RubsPerShade) {
        counter->setTag(1);
        girl->setSlotAlpha(CleanSkin, girl->slotAlpha(CleanSkin) + 0.1F);
    }
    if (girl->slotAlpha(CleanSkin) > 0.9F) finishCleaning();
}

void Phase4::finishCleaning() {
    itemsDone = woundCleaned;
    playVocal("Nice.mp3");
    ShowSlot(girl, CleanSkin);
    celebrateItem({505, 473});
    // It counts as done before it is dropped, since a tool with work left gets its hint again.
    toolDone[toolSponge] = true;
    setMark(spriteOf(toolSponge), Mark::Used);
    toolTouchEnd();
    requestStage(stageNeedle, 0.6);
}

}  // namespace seaglow
