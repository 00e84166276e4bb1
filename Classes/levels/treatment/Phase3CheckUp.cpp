// Step 2: take her temperature, cool her fever and listen to her heart.

#include "IdleDirector.h"
#include "Phase3.h"

namespace seaglow {
namespace {

constexpr Rect Forehead{314, 631, 80, 222};
constexpr Vec2 Chest{357, 406};

// Taken off the fever's alpha on each move of the finger over the forehead. From an alpha of 1 it
// takes about ninety moves to come down to 0.1.
constexpr double CoolingPerRub = 0.01;

/// Only the last of them stays on the display.
constexpr int ReadingsPerRefresh = 6;

/// From 96 to 98 degrees Fahrenheit.
float randomTemperature() { return static_cast<float>(96 + 2.0 * static_cast<float>(randomNumber()) / UINT32_MAX); }

Action heartBeat(float scale) {
    return together(scaleTo(0.5, scale), KtSoundAction::create("Heart beat sfx.mp3", 0.5));
}

}  // namespace

void Phase3::useThermometer() {
    if (!tipIsAtLips()) return;
    burst({313, 580}, 2.5);
    SetTouchWithDuration(2.7);
    HideHint();
    ShowSlot(girl, ThermometerSlot);
    useUpHeld();
    soundId = playEffect("Thermo meter.mp3");
    // Six refreshes 0.2 seconds apart take 1.2 seconds. The last reading then stays for one more
    // before the voice speaks and the popup closes.
    thermoPopup->run(sequence(scaleTo(0, 1), repeat(6, wait(0.2), call([this] { refreshReading(); })), wait(1),
                              call([this] { playVocal("Its normal.mp3"); }), scaleTo(0, 0)));

    const auto takeOut = [this] {
        HideSlot(girl, ThermometerSlot);
        openCheckListParticle();
    };
    Sprite* thermometer = toolSprite[Thermometer];
    thermometer->run(sequence(wait(2), KtSoundAction::create("Tool exit.mp3", 0.5), scaleTo(0, 1), call(takeOut)));
    thermometer->run(slideTo(exitOf(Thermometer), 2.5));

    // The ice pack waits out the same 2.5 seconds as the thermometer's slide to its exit, so the
    // two change places together.
    toolSprite[IcePack]->run(sequence(comeBack(2.5, 1), flyHome(toolHome(IcePack))));
    toolSprite[IcePack]->run(forever(scaleTo(2, 0.95), scaleTo(0.5, 1)));
}

void Phase3::refreshReading() {
    for (int reading = 0; reading < ReadingsPerRefresh; ++reading) {
        thermoReading = randomTemperature();
        thermoLabel->setText(format("%2.1f", thermoReading));
    }
    // Set directly instead of through tickOff(), and repeated harmlessly by each refresh. The
    // first comes after 0.2 seconds, well before takeOut() opens the check list.
    itemsDone = 1;
}

void Phase3::useIcePack() {
    if (!tipSprite->box().overlaps(Forehead)) return;
    HideHint();
    playRubbingSound("towel.mp3");
    girl->setSlotAlpha(FeverSlot, static_cast<float>(girl->slotAlpha(FeverSlot) - CoolingPerRub));
    if (girl->slotAlpha(FeverSlot) > 0.1) return;

    tickOff(2);
    soundId = playEffect("Feeling good.mp3");
    burst({306, 630}, 0.1);
    HideSlot(girl, FeverSlot);
    sendAway(IcePack);
    bringIn(Stethoscope);
    // Removes the tip, so further moves of the same touch don't run this ending again.
    release();
}

void Phase3::showChestHint() { hint()->RoundHint_small(Chest, 0.1); }

void Phase3::useStethoscope() {
    if (!tipSprite->box().contains(Chest)) return;
    // Two lengths of the animation. The burst, the heart popup and the held picture last this
    // long, and the delays below are counted from it.
    const float listening = 2 * GetAnimationDuration(girl, "P_3_Stethoscope");
    tickOff(0);
    HideHint();
    SetTouchWithDuration(5);
    burst(Chest, listening);
    girl->setAnimation(ActingTrack, "P_3_Stethoscope", false);
    girl->addAnimation(ActingTrack, "P_3_Stethoscope_EB", false);
    heartButton->run(sequence(scaleTo(0, 1), wait(listening), scaleTo(0, 0)));
    heart->run(repeat(2, heartBeat(0.9), wait(0.2), heartBeat(1)));

    Sprite* icon = toolSprite[Stethoscope];
    // Taken off the finger so that it can rest on her chest while she is examined. Its own
    // sequence flies it home and removes it.
    Sprite* held = detachHeld();
    held->setPosition({440, 340});
    held->run(sequence(wait(listening), flyHome(icon->position()), removeSelf()));
    emptyHand();

    const auto praise = [this] {
        playVocal("Its perfect.mp3");
        openReward();
    };
    icon->run(sequence(comeBack(listening + 0.5F), call(praise)));
    // The icon is marked Used now although it leaves later. It sits on the shelf at scale 0
    // meanwhile and could otherwise be picked up again.
    sendAway(Stethoscope, listening + 0.5F);
    bringIn(Belt, listening + 0.5F);
    // She starts to leave half a second after the stethoscope, and the close-up appears once her
    // half-second slide is over.
    girl->run(sequence(slideTo(GirlExit, listening + 1), call([this] { showCloseUp(); })));
}

}  // namespace seaglow
