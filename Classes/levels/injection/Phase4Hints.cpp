#include "Phase4.h"

namespace seaglow {
namespace {

constexpr auto HintTimer = "Hint";

Action bob() { return forever(moveBy(0.5, {0, 50}), moveBy(0.5, {0, -50})); }

Action rubbing() {
    return forever(moveBy(0.25, {0, 20}), moveBy(0.25, {20, 0}), moveBy(0.25, {0, -20}), moveBy(0.25, {-20, 0}));
}

Action rocking() { return forever(rotateBy(0.1, -10), rotateBy(0.2, 20), rotateBy(0.1, -10)); }

/// Seen only on its way out, so that it tells which way the plunger goes.
Action stroke(float rise) {
    return forever(scaleTo(0, 1), moveBy(0.5, {0, rise}), scaleTo(0, 0), moveBy(0.5, {0, -rise}));
}

void startHint(Sprite* hint, Vec2 place, Action motion) {
    hint->setPosition(place);
    hint->run(std::move(motion));
}

}  // namespace

void Phase4::setIndicationAfter(float delay, Hint hint) {
    scheduleOnce(HintTimer, delay, [this, hint] { setIndication(hint); });
}

void Phase4::setIndication(int hint) {
    unschedule(HintTimer);
    for (Sprite* sprite : {hintArrow, shakeIcon}) {
        sprite->stopActions();
        sprite->setScale(1);
        park(sprite);
    }
    hintArrow->setRotation(0);

    const auto placeOf = [this](toolNames tool) { return spriteOf(tool)->position(); };
    const auto pointAt = [&](toolNames tool, Vec2 offset) { startHint(hintArrow, placeOf(tool) + offset, bob()); };
    switch (hint) {
        case hintLid: return pointAt(toolLid, {0, 80});
        case hintSponge: return pointAt(toolSponge, {-spriteOf(toolSponge)->size().width / 2, 20});
        case hintDip: return pointAt(toolAlcoholBottle, {0, 90});
        case hintRub: return startHint(hintArrow, {456, 445}, rubbing());
        case hintNeedle: return pointAt(toolNeedle, {0, 20});
        case hintFitNeedle: return pointAt(toolInjection, {55, 50});
        case hintMedicineBottle:
        case hintFill: return pointAt(toolMedicineBottle, {0, 90});
        case hintShake: return startHint(shakeIcon, placeOf(toolMedicineBottle), rocking());
        case hintSyringe: return pointAt(toolSyringe, {0, 40});
        case hintDraw:
            // The syringe stands just below her chin: the stroke rises from the bottle's cap onto its barrel.
            hintArrow->setRotation(180);
            return startHint(hintArrow, placeOf(toolSyringe) + Vec2{0, -136}, stroke(50));
        // Its stroke ends on the barrel of the slanted syringe, below her cheek.
        case hintInject: return startHint(hintArrow, placeOf(toolSyringe) + Vec2{82, -23}, stroke(-50));
        case hintBandage: return pointAt(toolBandage, {0, 20});
        default: return;
    }
}

}  // namespace seaglow
