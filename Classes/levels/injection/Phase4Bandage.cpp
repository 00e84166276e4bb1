// The box opens a tray of bandages, and she wears the one that is chosen.

#include "Phase4.h"

namespace seaglow {
namespace {

/// From the middle of the tray.
constexpr std::array DesignOffsets{-230.F, -115.F, 0.F, 115.F, 230.F};
constexpr std::array Praise{"Beautiful.mp3", "Colourful.mp3", "Cool.mp3", "Looks good.mp3"};

}  // namespace

// The tray waits out of view and is marked Used, so checkBandageChoice ignores touches until
// openBandagePanel has made it ready.
void Phase4::createBandagePanel() {
    bandagePanel = createSprite(this, "P4_bandage_panel.png", Vec2{windowSize().width / 2, 380} + Slide, 12);
    setMark(bandagePanel, Mark::Used);
    // Designs count from 1, because the number goes into the picture's name here and into the
    // slot's name in chooseBandage: the middle item is design 3 and shows "Bandage3".
    for (int design = 1; const float offset : DesignOffsets) {
        const std::string picture = getFormatedString("P4_bandage_panel_item_%d.png", design++);
        bandageItems.push_back(createSprite(bandagePanel, picture, bandagePanel->size().centre() + Vec2{offset, 0}));
    }
}

void Phase4::openBandagePanel() {
    playVocal("Select a nice bandage.mp3");
    Tap_Sound();
    takeFromFinger();
    enterObject(bandagePanel, 0);
    readyAfter(bandagePanel, 1);
}

void Phase4::checkBandageChoice() {
    if (!isReady(bandagePanel)) return;
    for (int design = 1; const Sprite* item : bandageItems) {
        if (isTouched(item)) chooseBandage(design);
        ++design;
    }
}

void Phase4::chooseBandage(int design) {
    itemsDone = bandageChosen;
    playVocal(randomOf(Praise));
    Tap_Sound();
    celebrateItem({471.6, 461.3});
    setMark(bandagePanel, Mark::Used);
    ShowSlot(girl, getFormatedString("Bandage%d", design));
    exitObject(bandagePanel, 0.5);
    // The tray waits 0.5 seconds and slides for 0.5, so it has just left when the next stage
    // starts.
    requestStage(stageReward, 1);
}

}  // namespace seaglow
