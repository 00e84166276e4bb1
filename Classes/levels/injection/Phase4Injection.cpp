// The needle is fitted, the medicine is shaken and drawn up, and she gets her injection.

#include <cmath>

#include "Phase4.h"

namespace seaglow {
namespace {

/// A finger that brings the medicine bottle here has shown it to her.
constexpr Rect BottleGoal{382, 496, 100, 100};
/// In g, along the device's long side.
constexpr double ShakeStrength = 0.3;
// Drawing up adds this and injecting subtracts it, so the plunger ends where it began.
constexpr Vec2 PlungerTravel{0, 55};

}  // namespace

void Phase4::dragNeedle() {
    Sprite* needle = spriteOf(toolNeedle);
    const Sprite* injection = spriteOf(toolInjection);
    // The nozzle is the upper right corner of the picture, and the transform turns it into a place
    // on the layer. The needle is fitted as soon as its box covers that point, without waiting for
    // the finger to lift.
    const Vec2 nozzle = apply(injection->transform(), Vec2{injection->size().width, injection->size().height});
    if (!needle->box().contains(nozzle)) return;
    itemsDone = needleFitted;
    takeFromFinger();
    celebrateItem(nozzle, 0.3);
    needle->run(jumpTo(0.3, nozzle - Vec2{20, 10}, 50));
    toolDone[toolNeedle] = true;
    requestStage(stageInjection, 1);
}

void Phase4::dragMedicineBottle() {
    logDebug("X: %.0f, Y: %.0f", grabPoint.x, grabPoint.y);
    if (!BottleGoal.contains(touchPoint)) return;
    // The sensor is switched on only after the bottle has reached the middle, so a movement of the
    // device during the drag does not count as the shake.
    const auto awaitShake = [this] {
        setIndication(hintShake);
        EnableAcceleration();
    };
    takeFromFinger();
    shadowOf(toolMedicineBottle)->setOpacity(0);
    spriteOf(toolMedicineBottle)
        ->run(sequence(moveTo(0.5, {windowSize().width / 2, 374.23}), call(awaitShake),
                       KtTagChange::create(tagAwaitsShake)));
}

void Phase4::onAcceleration(const Acceleration& reading) {
    logDebug("Acc X : %0.2f   || Y : %0.2f", reading.x, reading.y);
    // The sign does not matter: -0.35 counts as a shake and 0.2 does not. The second test keeps a
    // further reading from starting the sequence again.
    if (std::abs(reading.y) < ShakeStrength || toolDone[toolMedicineBottle]) return;
    Sprite* bottle = spriteOf(toolMedicineBottle);
    itemsDone = medicineShaken;
    DisableAcceleration();
    setIndication(hintNone);
    toolDone[toolMedicineBottle] = true;
    celebrateItem(bottle->position());
    bottle->setTag(tagPlain);
    // Each move up is followed by an equal move down, so after 0.8 seconds the bottle is back in
    // its place, which dragSyringe uses to find the stopper.
    bottle->run(sequence(repeat(2, moveBy(0.2, {20, 50}), moveBy(0.2, {-20, -50})), call([this] { offerSyringe(); })));
}

void Phase4::offerSyringe() {
    Sprite* syringe = spriteOf(toolSyringe);
    sparkleAt(syringe->position());
    tintSyringe(White);
    playVocal("Take the medicine.mp3");
    setIndication(hintSyringe);
    setMark(syringe, Mark::Ready);
    ScaleInOutEffect(syringe);
}

void Phase4::tintSyringe(Colour tint) {
    spriteOf(toolSyringe)->setTint(tint);
    plunger()->setTint(tint);
    syringeBar->setTint(tint);
}

void Phase4::dragSyringe() {
    Sprite* syringe = spriteOf(toolSyringe);
    const Vec2 stopper = spriteOf(toolMedicineBottle)->position() + Vec2{0, 90};
    // This is the lower end of the syringe, 2 above its edge, with the tilt taken into account.
    // The stopper has to lie within 20 to either side of it and 30 above or below. The syringe
    // then turns upright and sinks 20 into the bottle.
    const Vec2 point = apply(syringe->transform(), Vec2{syringe->size().width / 2, 2});
    if (!Rect{point.x - 20, point.y - 30, 40, 60}.contains(stopper)) return;
    takeFromFinger();
    // It goes behind the bottle, so that the needle disappears into the stopper.
    syringe->run(sequence(together(rotateTo(1, 0), moveTo(1, stopper + Vec2{0, syringe->size().height / 2})),
                          KtZorderLocal::create(7), KtTagChange::create(tagInBottle), moveBy(0.5, {0, -20}),
                          call([this] { setIndication(hintDraw); })));
}

// One tap does one step. drawMedicine clears the tag at once and sets tagAtArm only at the end of
// its flight, so the second test cannot succeed in the same tap.
void Phase4::checkSyringeTap() {
    const Sprite* syringe = spriteOf(toolSyringe);
    if (!isTouched(syringe)) return;
    if (syringe->tag() == tagInBottle) drawMedicine();
    if (syringe->tag() == tagAtArm) inject();
}

void Phase4::drawMedicine() {
    Sprite* syringe = spriteOf(toolSyringe);
    playSound("Injection applying sound.mp3");
    Tap_Sound();
    setIndication(hintNone);
    syringe->setTag(tagPlain);
    celebrateStep(syringe->position(), 1);
    plunger()->run(moveBy(1, PlungerTravel));
    // The syringe stays in the bottle for the second in which the plunger rises, then swings to
    // her arm in another. Only after that does its tag let a tap give the injection.
    syringe->run(sequence(wait(1), together(moveTo(1, {380, 545}), rotateTo(1, -45)), call([this] { aimAtArm(); }),
                          KtTagChange::create(tagAtArm)));
}

void Phase4::aimAtArm() {
    // The bottle has hung in mid-air since the shake and is no longer needed.
    sendHome(toolMedicineBottle);
    setIndication(hintInject);
    setCharAnimation("P_4_Injection_Stape_1", "P_4_Injection.mp3");
    playVocal("Now get the injection.mp3");
}

void Phase4::inject() {
    Sprite* syringe = spriteOf(toolSyringe);
    itemsDone = injectionGiven;
    playSound("Injection applying sound.mp3");
    Tap_Sound();
    setCharAnimation("P_4_Injection_Stape_2", "P_4_Injection.mp3");
    setIndication(hintNone);
    // With the tag cleared a second tap does nothing, and update() goes back to the usual idle
    // animations.
    syringe->setTag(tagPlain);
    celebrateItem(syringe->position(), 1);
    // The last step hangs on the plunger: 1 second to push it in, 1 second of rest, then
    // finishInjection.
    plunger()->run(sequence(moveBy(1, -PlungerTravel), wait(1), call([this] { finishInjection(); })));
}

void Phase4::finishInjection() {
    // It is sent home before it counts as done, so that it turns to lie down. The hint that this brings is not wanted.
    sendHome(toolSyringe);
    setIndication(hintNone);
    toolDone[toolSyringe] = true;
    playSound("weldone.mp3");
    setCharAnimation("P_4_Injection_Stape_3", "");
    requestStage(stageBandage, 1);
}

}  // namespace seaglow
