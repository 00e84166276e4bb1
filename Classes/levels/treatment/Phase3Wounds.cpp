// Step 1: mix the magic liquid, dip a cotton ball into it and dab the three wounds clean.

#include <algorithm>

#include "IdleDirector.h"
#include "Phase3.h"

namespace seaglow {
namespace {

// The mark of the magic liquid follows the step, from Ready to Dipped.
constexpr Mark Mixing{250};
// Also the state that releaseTweezers() goes back to when dry cotton is let go, so the cotton can
// be picked again.
constexpr Mark Mixed{254};
// Holds only while dry cotton is in the tweezers: wetCotton() moves on to Dipped,
// releaseTweezers() back to Mixed.
constexpr Mark CottonPicked{253};

// The tag of the tweezers.
constexpr int DryCotton = 10;
constexpr int WetCotton = 20;

constexpr Rect CottonBalls{296, 210, 90, 50};
constexpr Rect FlaskMouth{117, 427, 78, 43};

// With cotton the tweezers are held at an angle, which moves their tip.
constexpr float CottonTilt = 40;
constexpr Vec2 BareTip{-180, -70};
// pickCotton() switches to this tip in the middle of a hold, together with the tilt.
constexpr Vec2 CottonTip{-115, -100};

// Ties a point on the screen to the girl's slot that shows the wound. The slot's alpha is the
// progress: it falls as the wound is rubbed, and 0 counts as clean.
struct Wound {
    Vec2 place;
    const char* slot;
    // An index into woundGlow, whose order differs from the order of this table.
    size_t glow;
    const char* praise;
};

/// Of two under the tip, the first is rubbed.
constexpr std::array<Wound, 3> WoundsInOrder{{
    {{444, 444}, "injuries_3", 1, "Feeling good.mp3"},
    {{393, 416}, "injuries_2", 0, "Thats perfect.mp3"},
    {{256, 471}, "injuries_1", 2, "Wonderful job.mp3"},
}};

// Each of the eighteen moves that clean a wound.
constexpr double FadePerRub = 0.05;
// Eighteen rubs add 18 * 14 = 252, so a glow that starts at 0 stays within an opacity of 255.
constexpr int GlowPerRub = 14;

}  // namespace

// The popup is kept in sprayPopup so that dismissPopup() can tell it from other popups. Mixing
// lasts until sprayMixed() or sprayAbandoned() replaces it.
void Phase3::openSprayPopup() {
    setMark(toolSprite[MagicLiquid], Mixing);
    sprayPopup = addChild(Spray_Popup::create(), PopupZ, PopupLayerTag);
}

void Phase3::sprayAbandoned() {
    setMark(toolSprite[MagicLiquid], Mark::Ready);
    HideHint();
}

// Other popups close without touching the liquid's mark. The comparison comes first, while the
// popup is still in place.
void Phase3::dismissPopup(Node& popup) {
    if (&popup == sprayPopup.get()) sprayAbandoned();
    popup.remove();
}

void Phase3::sprayMixed() {
    toolSprite[MagicLiquid]->setPicture("P3_Tool_11.png");
    setMark(toolSprite[MagicLiquid], Mixed);
    itemsDone = 1;
    const auto wakeUp = [this](Sprite* prop, std::function<void()> then) {
        startWaiting(prop);
        // Plate and tweezers wait side by side, each with its own last call. Taking the tweezers
        // early cuts the plate's sequence short in tryTakeTweezers().
        prop->run(sequence(wait(1.6), call([this, prop] { addToolBurst(this, 100, prop->position(), 1.6); }),
                           call(std::move(then)), tintTo(0, White)));
    };
    wakeUp(plate, [this] { burst({93, 296}); });
    wakeUp(tweezers, [this] { AfterBottleVocal(); });
}

// The liquid's mark must be Mixed, for picking cotton, or Dipped, for going on with the wounds
// after a release.
void Phase3::tryTakeTweezers() {
    const Sprite* liquid = toolSprite[MagicLiquid];
    if (!isTouched(tweezers) || !(hasMark(liquid, Mixed) || hasMark(liquid, Dipped))) return;
    // wetCotton() leaves the resting sprite turned by CottonTilt, so a rotation of 0 means that
    // there is no wet cotton on it.
    const bool isBare = tweezers->rotation() == 0;
    takeProp(Tweezers, tweezers,
             {.picture = isBare ? "P3_twizzers1.png" : "P3_twizzers-use-2.png",
              .anchor = {1, 1},
              .rotation = isBare ? 0 : CottonTilt,
              .firstTip = {50, 290},
              .tip = isBare ? BareTip : CottonTip,
              .use = &Phase3::useTweezers});
    plate->stopActions();
    // They may be taken in the moment before their colour comes.
    for (Sprite* prop : {plate, tweezers}) prop->setTint(White);
    if (isBare) showArrow({277, 294}, -90);
}

// Runs the one step that the mark and tag allow. Each step returns at once, so a single call never
// does two of them.
void Phase3::useTweezers() {
    const Sprite* liquid = toolSprite[MagicLiquid];
    if (hasMark(liquid, Mixed) && tipSprite->box().overlaps(CottonBalls)) return pickCotton();
    if (hasMark(liquid, CottonPicked) && tipSprite->box().overlaps(FlaskMouth)) return wetCotton();
    if (tweezers->tag() == WetCotton && rubWound()) return;
    // Reached only when this call rubbed nothing. The call that cleans the last wound returns
    // above, and a later one finishes the step.
    if (std::ranges::all_of(WoundsInOrder, [this](const Wound& wound) { return girl->slotAlpha(wound.slot) == 0; })) {
        finishWounds();
    }
}

// Only the held sprite changes picture and angle. The resting one stays at rotation 0, so tweezers
// that were let go with dry cotton are taken up bare again.
void Phase3::pickCotton() {
    tickOff(2);
    setMark(toolSprite[MagicLiquid], CottonPicked);
    tweezers->setTag(DryCotton);
    heldSprite->setPicture("P3_twizzers-use-1.png");
    heldSprite->setRotation(CottonTilt);
    grip.tip = CottonTip;
    soundId = playEffect("twizzer sound.mp3");
    showArrow({120, 460}, 0);
}

// Splits the tweezers in two: the detached sprite plays the dip and removes itself, while the
// resting one gets the wet look and comes back on its own.
void Phase3::wetCotton() {
    SetTouchWithDuration(2.3);
    HideHint();
    Sprite* liquid = toolSprite[MagicLiquid];
    setMark(liquid, Dipped);
    tweezers->setTag(WetCotton);

    Sprite* held = detachHeld();
    held->setZ(30);
    logDebug("Order: %d", held->z());
    // While they dip, the flask is in two parts, with its front over the tweezers.
    bottleCopy = createSprite(this, "P3_Tool_11 copy.png", liquid->x(), 40);
    // At 50 it lies over the dipping tweezers, which are at 30.
    bottleUpper = createSprite(this, "batliupper.png", liquid->position(), 50);
    liquid->setScale(0);

    const auto soak = [this, held] {
        soundId = playEffect("Bottle cork pop.mp3");
        held->setPicture("P3_twizzers-use-2.png");
        playVocal("Apply it on the wound.mp3");
    };
    const auto restoreFlask = [this, liquid] {
        // The liquid's own scale is 0 by now, so the copy's is read, and that has to happen before
        // the copy is removed.
        liquid->setScale(bottleCopy->scale().x);
        bottleCopy.remove();
        bottleUpper.remove();
    };
    held->setRotation(0);
    held->setPosition({140, 550});
    // The cotton turns wet at the lowest point, and the flask is made whole only after the
    // tweezers have risen out of it. Up to flyHome() this takes 0.5 + 0.2 + 0.2 + 0.5 = 1.4
    // seconds.
    held->run(sequence(wait(0.5), moveBy(0.2, {0, -100}), call(soak), moveBy(0.2, {0, 100}), call(restoreFlask),
                       KtZorderLocal::create(ShelfZ), rotateTo(0.5, CottonTilt),
                       flyHome(tweezers->position() + Vec2{0, 100}), removeSelf()));

    tweezers->setPicture("P3_twizzers-use-2_S.png");
    tweezers->setRotation(CottonTilt);
    tweezers->run(sequence(comeBack(1.9), call([this] { emptyHand(); })));
}

/// Returns whether the tip is on a wound that is not clean yet.
bool Phase3::rubWound() {
    // A clean wound is passed over, so another one under the same tip gets its turn.
    const auto wound = std::ranges::find_if(WoundsInOrder, [this](const Wound& candidate) {
        return tipSprite->box().contains(candidate.place) && girl->slotAlpha(candidate.slot) != 0;
    });
    if (wound == WoundsInOrder.end()) return false;

    playRubbingSound("cotton bud rub.mp3");
    girl->setSlotAlpha(wound->slot, static_cast<float>(girl->slotAlpha(wound->slot) - FadePerRub));
    Sprite* glow = woundGlow.at(wound->glow);
    glow->setOpacity(glow->opacity() + GlowPerRub);
    // Stopping at 0.1 avoids waiting for repeated float steps to land exactly on 0.
    if (girl->slotAlpha(wound->slot) <= 0.1) {
        glow->setOpacity(0);
        soundId = playEffect(wound->praise);
        HideSlot(girl, wound->slot);
        burst(wound->place, 0.1);
    }
    return true;
}

void Phase3::finishWounds() {
    SetTouchWithDuration(5);
    tickOff(0);
    girl->setAnimation(ActingTrack, "P_3_Laugh", false);
    ChangeAnimation(Happy);
    flyHeldTo(tweezers->position() + Vec2{100, 100});
    tweezers->run(sequence(comeBack(0.5), call([this] { openReward(); })));

    sendAway(MagicLiquid);
    // Both leave by the liquid's exit. For the tweezers this runs beside the sequence started
    // above.
    for (Sprite* prop : {plate, tweezers}) prop->run(slideTo(exitOf(MagicLiquid)));
    bringIn(Thermometer);
}

// With wet cotton the Dipped mark and the WetCotton tag both stay, so the next hold goes straight
// on to the wounds.
void Phase3::releaseTweezers() {
    // Dry cotton is dropped, and wet cotton kept.
    if (tweezers->tag() == DryCotton) setMark(toolSprite[MagicLiquid], Mixed);
    flyHeldTo(tweezers->position() + Vec2{100, 100});
    tweezers->run(comeBack(0.5));
}

}  // namespace seaglow
