// Step 5: open the bottle, pour a spoonful and give it to her.

#include <utility>

#include "IdleDirector.h"
#include "Phase3.h"

namespace seaglow {
namespace {

/// On the medicine.
constexpr Mark Capped{254};

constexpr Rect AboveSpoon{451, 247, 200, 130};
/// From the spoon on the shelf to the end of its handle.
constexpr Vec2 SpoonHandle{130, 0};

}  // namespace

void Phase3::tryTapCap() {
    Sprite* bottle = toolSprite[Medicine];
    // A capped bottle isn't Ready, so the shelf loop lets the touch through to here. The Ready
    // mark set below, a second after the tap, is what makes the bottle a tool to pick up.
    if (!hasMark(bottle, Capped) || !isTouched(bottle)) return;
    TapButtonSound();
    SetTouchWithDuration(1);
    playVocal("Pour some medicine in spoon.mp3");
    // Ends the waiting pulse, which would go on scaling the cap while it jumps away.
    bottleCap->stopActions();
    bottleCap->run(jumpBy(0.3, {100, -150}, 100));
    bottle->run(sequence(wait(1), markAs(Mark::Ready)));

    Sprite* spoon = toolSprite[Spoon];
    spoon->setTint(White);
    startWaiting(spoon);
    emptyHand();
    showArrow({225, 390}, 0);
    burst(spoon->position());
}

void Phase3::useMedicine() {
    if (!tipCornerBox().overlaps(AboveSpoon)) return;
    tickOff(1);
    SetTouchWithDuration(2);
    soundId = playEffect("Spoon pour.mp3");

    Sprite* bottle = toolSprite[Medicine];
    Sprite* held = detachHeld();
    emptyHand();
    held->setRotation(0);
    held->setPosition({280, 245});
    // grip still describes the bottle, because emptyHand() leaves it alone. The picture therefore
    // turns from its pouring angle of 0 back to -100 before it flies home.
    held->run(sequence(wait(1), rotateTo(0.2, grip.rotation), flyHome(bottle->position()), removeSelf()));
    // Finished instead of Ready, so the bottle can't be poured a second time.
    bottle->run(sequence(comeBack(1.7, 1), markAs(Mark::Finished)));

    toolSprite[Spoon]->run(sequence(fadeIn(1), call([this] { burst({509, 177}); })));
    spoonInPart->run(fadeIn(1));
}

void Phase3::takeSpoonful() {
    heldSpoonInPart = createSprite(this, "P3_Spoon_in-part.png", touchPoint, HeldZ);
    // takeFromShelf() calls this after hold(), so grip is already the spoon's. Sharing its anchor
    // keeps the syrup on the spoon as both follow the finger.
    heldSpoonInPart->setAnchor(grip.anchor);
}

void Phase3::releaseSpoon() {
    // The held picture hangs by the end of its handle, so it aims for that point and not for the
    // position of the icon. For an icon at x 545 that is 675.
    const Vec2 place = toolSprite[Spoon]->position() + SpoonHandle;
    flyHeldTo(place);
    // Empties the member first, so followFinger() can't move the syrup while it flies home and
    // removes itself.
    std::exchange(heldSpoonInPart, {})->run(sequence(flyHome(place), removeSelf()));
    toolSprite[Spoon]->run(comeBack(0.5, 1));
}

void Phase3::useSpoon() {
    if (!tipIsAtLips()) return;
    tickOff(0);
    HideHint();
    SetTouchWithDuration(5);
    soundId = playEffect("Swallowing syrup.mp3");
    girl->setAnimation(ActingTrack, "P_3_To_Medicine", false);
    girl->addAnimation(ActingTrack, "P_3_Laugh", false);

    Sprite* spoon = toolSprite[Spoon];
    Sprite* held = detachHeld();
    // Both pictures leave the hand together: the syrup fades out at her mouth while the spoon
    // waits a second and returns.
    Sprite* spoonful = std::exchange(heldSpoonInPart, {}).get();
    emptyHand();
    for (Sprite* part : {held, spoonful}) part->setPosition({530, 540});
    spoonful->run(sequence(fadeOut(1), removeSelf()));
    spoonInPart->setOpacity(0);  // the spoon comes back empty

    // The spoon also serves as the timer for the reward. It is parked after its flight instead of
    // being removed, because removing it would end the sequence before openReward() is reached.
    held->run(sequence(wait(1), flyHome(spoon->position() + SpoonHandle), place(ParkingPlace), call([this] {
                           particles->ResetParticle(true, {0, 0}, 0);
                       }),
                       wait(2), call([this] { openReward(); }), removeSelf()));
    spoon->run(sequence(comeBack(1.5, 1), markAs(Mark::Used)));
}

}  // namespace seaglow
