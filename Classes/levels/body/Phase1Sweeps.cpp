// The spray turns the mud to foam and the wand takes the foam away. Each is lifted into place, then swept down.

#include <algorithm>

#include "Phase1.h"

namespace seaglow {
namespace {

// A stretch of heights, both ends included, and the percentage of the new layer to show while the
// tool is within it.
struct Band {
    float low;
    float high;
    float percentRevealed;
};

constexpr std::array<Band, 10> Bands{{
    {741, 750, 5},
    {700, 740, 40},
    {650, 699, 40},
    {600, 649, 45},
    {550, 599, 50},
    {500, 549, 55},
    {450, 499, 60},
    {400, 449, 65},
    {350, 399, 70},
    {331, 349, 75},
}};

constexpr Vec2 AimArrowPlace{200, 826};
constexpr const char* SweepSound = "tool_move_Particle.mp3";

}  // namespace

void Phase1::takeSpray() {
    TapButtonSound();
    hint->ArrowHint(AimArrowPlace, -90);
    // The shadow belongs to the shelf, so it goes as soon as the spray is lifted.
    setMark(sprayInUseShadow, Mark::Gone);
    homePosition = Shelf::Spray;
    currentTool = Tool::SprayAim;
}

void Phase1::aimSpray() {
    follow(sprayInUse, {0, 35});
    if (sprayInUse->y() < 550) return;
    playEffect("Object pluck out sound.mp3");
    placeForSweep(sprayInUse, {530, 800});
}

void Phase1::takePlacedSpray() {
    TapButtonSound();
    // The sound loops, so its id is kept for the end of the touch or endSweep to stop it. It
    // starts even if resumeSweep then refuses the touch.
    toolSoundId = audio().playEffect(SweepSound, true);
    if (!resumeSweep(sprayInUse, sprayInUseShadow)) return;
    sprayParticle->restart();
    currentTool = Tool::SpraySweep;
}

void Phase1::sweepSpray() {
    if (lowerWithTouch(sprayInUse)) logDebug("SprayUse => %f", sprayInUse->y());
    logDebug("SprayUse->getPositionY() => %0.2f", sprayInUse->y());
    if (reveal(sprayInUse->y(), Muddy, Foamy)) washBodyTop();
    // Limits the spray sound to one start every 0.3 seconds, however many moves arrive.
    if (!isBusy()) {
        keepBusy(0.3);
        playEffect("Spray 3.mp3");
    }
    // Just under the lowest band, which ends at 331.
    if (sprayInUse->y() <= 330) finishSpray();
}

void Phase1::finishSpray() {
    // Of the numbers 0 to 4 only 1 and 3 are odd, so the first word comes two times in five.
    playEffect(randomBelow(5) % 2 == 1 ? "Wonderful.mp3" : "Magical.mp3");
    endSweep(sprayInUse, Muddy, Foamy);
    washBodyTop();  // a flick may have passed over every band
    for (Sprite* sprite : {wand, wandShadow}) MoveToPositionEffect(sprite, Shelf::Wand, 0.3);
}

void Phase1::takeWand() {
    TapButtonSound();
    hint->ArrowHint(AimArrowPlace, -90);
    // The wand may still be flying in from finishSpray. Its flight ends wherever it is, as it is
    // about to follow the finger, while the shadow is put straight in its place.
    settle(wand, wand->position());
    settle(wandShadow, Shelf::Wand);
    setMark(wandShadow, Mark::Gone);
    homePosition = Shelf::Wand;
    currentTool = Tool::WandAim;
}

void Phase1::aimWand() {
    follow(wand, {0, 35});
    if (wand->y() < 450) return;
    wandParticle->restart();
    placeForSweep(wand, {250, 750});
    // The foam was held at the top while it grew downwards. Now it has to vanish from the top
    // down, so it is held at the bottom before its percentage begins to fall.
    bodyLayers[Foamy]->setMidpoint({0.5, 0});
}

void Phase1::takePlacedWand() {
    toolSoundId = audio().playEffect(SweepSound, true);
    TapButtonSound();
    if (resumeSweep(wand, wandShadow)) currentTool = Tool::WandSweep;
}

void Phase1::sweepWand() {
    logDebug("location_store.y => %f", homePosition.y);
    logDebug("location.y=> %f", touchPoint.y);
    lowerWithTouch(wand);
    reveal(wand->y(), Foamy, Clean);
    // The bands end at 331, so from there down to 300 the layers keep their last percentages until
    // endSweep completes them.
    if (wand->y() <= 300) finishWand();
}

void Phase1::finishWand() {
    endSweep(wand, Foamy, Clean);
    finishItem(Washed);
    bodyLayers[Clean]->setPicture("Girl_body_3_1.png");
    showPinkDust();
    for (Sprite* dirt : towelDirt()) setMark(dirt, Mark::Ready);
    bringIn(towelBox, Shelf::Towel, 0.3);
}

void Phase1::showPinkDust() {
    // Stops at CutSpot, so the Flap is left as it was.
    for (int index = 0; index <= CutSpot; ++index) setMark(pinkDust.at(index), Mark::Ready);
}

void Phase1::placeForSweep(Node* tool, Vec2 place) {
    const Vec2 tallScreenRise{0, 1.3F * static_cast<float>(I5_Width)};
    hint->Hide_ArrowHint();
    hint->OneWayHintAnimation(0, 385, 811, 385, 390, -1, 1);
    magicTail->setPosition(topOfSweep() + tallScreenRise);
    magicTail->restart();
    setMark(tool, Mark::Used);
    tool->setRotation(-30);
    tool->setPosition(place + tallScreenRise);
    // The tool is let go once it is in place, and a new touch has to take it for the sweep.
    currentTool = Tool::None;
}

bool Phase1::resumeSweep(Node* tool, Node* shadow) {
    // On the spray's first sweep homePosition is still its shelf place, so a touch must be above y
    // 365. Later it is just above the lowest point reached, so a touch on the part already swept
    // is accepted.
    if (touchPoint.y <= homePosition.y) return false;
    hint->HideHint();
    setMark(shadow, Mark::Gone);
    // From here the tool's own height is the mark to beat, so it stays put until the finger passes
    // below it.
    homePosition = tool->position();
    if (tool->y() >= 740 && tool->y() <= 750) magicTail->setY(880);
    return true;
}

bool Phase1::lowerWithTouch(Node* tool) {
    if (touchPoint.y >= homePosition.y) return false;
    tool->setY(touchPoint.y);
    // A touch at 500 sets the mark to 500.01. A second touch at 500 still counts, but one at 501
    // does not, so the tool never climbs back.
    homePosition.y = touchPoint.y + 0.01F;
    magicTail->setY(touchPoint.y + 90);
    return true;
}

bool Phase1::reveal(float y, BodyLayer from, BodyLayer to) {
    const auto* band = std::ranges::find_if(Bands, [y](const Band& one) { return y >= one.low && y <= one.high; });
    // A height outside the bands, or between two of them such as 740.5, leaves both layers
    // unchanged.
    if (band == Bands.end()) return false;
    // The two shares add up to 100, so the layers meet at one edge. At y 620 the band gives 45,
    // which leaves 55 for the old layer.
    bodyLayers.at(from)->setPercent(100 - band->percentRevealed);
    bodyLayers.at(to)->setPercent(band->percentRevealed);
    return true;
}

// Common end of both sweeps. The layers are set to 0 and 100 here because the last band reveals
// only 75.
void Phase1::endSweep(Node* tool, BodyLayer from, BodyLayer to) {
    particles->ResetParticle(false, BodyCentre, 0);
    audio().stopEffect(toolSoundId);
    bodyLayers.at(from)->setPercent(0);
    bodyLayers.at(to)->setPercent(100);
    magicTail->stop();
    setMark(tool, Mark::Finished);
    tool->setPosition({384, 290});
    tool->setRotation(0);
    tool->run(moveTo(0.3, {Shelf::Exit, 290}));
    // The finger may still be down; with no tool held, its further moves can't finish the sweep
    // twice.
    currentTool = Tool::None;
    logDebug("Complete");
}

// Can be called again without harm, as sweepSpray does for every move within a band.
void Phase1::washBodyTop() {
    bodyTopFiller->setVisible(false);
    bodyTopClean->setVisible(true);
}

}  // namespace seaglow
