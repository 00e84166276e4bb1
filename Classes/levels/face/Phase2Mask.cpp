/*
 * Lets the player choose one of eight masks from a two-page panel, then plays the waiting time
 * under a clock and ends the round. pickUp opens the panel by scaling it to 1; pressMaskControls
 * then turns pages or passes a thumbnail's number to wearMask. From there a single timed sequence
 * on the clock layer drives everything up to the reward.
 */
#include "Phase2.h"

namespace seaglow {
namespace {

constexpr int MasksPerPage = 4;
constexpr std::array<Vec2, MasksPerPage> maskThumbPositions{{{138, 284}, {294, 284}, {451, 284}, {607, 284}}};

}  // namespace

void Phase2::addMaskPanel() {
    maskPanel = createSprite(this, "MaskPanel.png", {384, 166}, 15);
    maskPanel->setScale(0);
    maskNext = createSprite(maskPanel, "MaskPanel_next.png", {705, 290}, 15);
    maskBack = createSprite(maskPanel, "MaskPanel_back.png", {37, 290}, 15);
    setMark(maskBack, Mark::Dimmed);
    for (int thumb = 0; thumb < MaskCount; ++thumb) {
        maskThumbs[thumb] = createSprite(maskPanel, getFormatedString("MaskPanelThumb_%d.png", thumb + 1),
                                         maskThumbPositions[thumb % MasksPerPage], 15);
    }
    showMaskPage(0);
}

void Phase2::addClock() {
    clockLayer = addChild(std::make_unique<Layer>(), 50);
    clockLayer->setScale(0);
    clockPanel = createSprite(clockLayer, "Complete_PopupBg.png", windowCentre(), 1);
    clockBack = createSprite(clockLayer, "P2_ClockBack.png", windowCentre(), 1);
    clockHand2 = createSprite(clockLayer, "P2_ClockHand2.png", windowCentre(), 1);
    clockHand1 = createSprite(clockLayer, "P2_ClockHand1.png", {376, 500}, 1);
    // The anchor is the pivot on which wearMask turns this hand.
    clockHand1->setAnchor({0.5, 0.8});
}

void Phase2::pressMaskControls() {
    if (isPressed(maskNext)) turnMaskPage(maskNext, maskBack);
    if (isPressed(maskBack)) turnMaskPage(maskBack, maskNext);
    // A thumbnail of the other page has shrunk to a point, which a touch could still hit.
    for (int thumb = 0; thumb < MaskCount; ++thumb) {
        // Thumbnails count from 0 but the mask slots from 1, so the third thumbnail gives Mask_3.
        if (maskThumbs[thumb]->scale().x != 0 && isTouched(maskThumbs[thumb])) return wearMask(thumb + 1);
    }
}

void Phase2::turnMaskPage(Sprite* pressed, Sprite* other) {
    setMark(pressed, Mark::Dimmed);
    setMark(other, Mark::Ready);
    TapEffect(pressed);
    Tap_Sound();
    showMaskPage(pressed == maskNext ? 1 : 0);
}

void Phase2::showMaskPage(int page) {
    // Integer division gives the page: thumbnails 0 to 3 are on page 0 and 4 to 7 on page 1.
    for (int thumb = 0; thumb < MaskCount; ++thumb) maskThumbs[thumb]->setScale(thumb / MasksPerPage == page ? 1 : 0);
}

void Phase2::wearMask(int mask) {
    const std::string slot = getFormatedString("Mask_%d", mask);
    // The sequence below reaches the reward after 0.5 + 5 + 2 = 7.5 seconds, well within this
    // lock.
    SetTouchWithDuration(15);
    maskPanel->setScale(0);
    act("P_2_Up_Face_Mask", 3);
    voiceId = playEffect("Leave it for sometime.mp3");
    toolSoundId = playEffect("Clock particle.mp3");
    // Hiding must come first, because the chosen slot's name also contains this part and would be
    // hidden again.
    HideSlotSubStr(girl, "Mask_");
    ShowSlot(girl, slot);

    const auto takeOff = [this, slot] {
        HideSlot(girl, slot);
        voiceId = playEffect("The skin looks so fresh.mp3");
        particles->ResetParticle(true, {0, 0}, 0);
    };
    const auto finishRoundTwo = [this] {
        itemsDone = 0;
        showReward(RoundEndZ, 2, 2);
    };
    clockLayer->run(sequence(wait(0.5), scaleTo(0, 1), call([this] { hideDullSkin(); }), wait(5), call(takeOff),
                             scaleTo(0, 0), wait(2), call(finishRoundTwo)));
    // Starts at once, while the clock appears half a second later, so the full turn ends half a
    // second before the clock goes.
    clockHand1->run(rotateBy(5, 360));
}

// addGirl has already hidden skin_5, so in play this takes away the first four. endLevel calls it
// too, for a round that was skipped.
void Phase2::hideDullSkin() {
    for (int layer = 1; layer <= 5; ++layer) HideSlot(girl, getFormatedString("skin_%d", layer));
}

}  // namespace seaglow
