/*
 * Plucks two bits off her face with the tweezers and drops them on a plate that slides in.
 * useTweezers starts at most one pluck per call, and from there timed actions on the held tool do
 * the rest. liftBit takes the bit off the face, and only the last one ticks the step off and hands
 * over.
 */
#include "Phase2.h"

namespace seaglow {

struct Phase2::WeedBit {
    const char* bone;
    const char* slot;
    Vec2 toolPlace;
    /// Where the laser stands if this bit is the last.
    Vec2 laserSlot;
};

void Phase2::hintTweezers() {
    if (isOnFace("Snow_L")) showArrow(0, {200, 537}, Pointing::Right, 10);
    if (isOnFace("Snow_R")) showArrow(1, {570, 563}, Pointing::Left, 10);
}

void Phase2::useTweezers() {
    static constexpr std::array<WeedBit, 2> Bits{{
        {"Snow_L", "Snow_L", {235, 510}, {355, 295}},
        {"Snow_R]", "Snow_R", {455, 560}, {355, 281}},  // the bracket is part of the bone's name
    }};
    for (const WeedBit& bit : Bits) {
        if (isOnFace(bit.slot) && tipReaches(placeOfBone(bit.bone))) return pluck(bit);
    }
}

void Phase2::pluck(const WeedBit& bit) {
    workAt(bit.toolPlace, 3.5);
    act("P_2_Snow_Remove", 2);
    heldTool->setPicture("ToolUse_22.png");

    Sprite* plucked = createSprite(heldTool.get(), "ToolUse_2_Dirt.png", {40, 25}, -1);
    plucked->setScale(0);
    plucked->run(sequence(wait(2), scaleTo(0, 1), wait(0.7), moveTo(0.5, {1000, 700}), removeSelf()));

    const auto dropBit = [this] {
        PlateEffect(PlateMove::Out);
        showUI();
    };
    // The two rocking turns last 2 seconds, as long as the plucked bit waits to appear. The move
    // and the pause add 0.7, so the bit flies off and the plate leaves together at 2.7 seconds.
    // The copy of bit keeps the call independent of the caller's reference.
    heldTool->run(sequence(repeat(2, rotateTo(0.5, -10), rotateTo(0.5, 10)), call([this, bit] { liftBit(bit); }),
                           moveTo(0.5, {631, 371}), wait(0.2), call(dropBit), flyToShelf(Tweezers), removeSelf()));
    panelTools[Tweezers]->run(sequence(wait(3.2), scaleTo(0, 1)));
    particles->ResetParticle(false, FaceCentre, 2.1);
    APp_();
    currentTool = NoTool;
}

void Phase2::liftBit(const WeedBit& bit) {
    PlateEffect(PlateMove::In);
    HideSlot(girl, bit.slot);
    toolSoundId = playEffect("object put on plate sound.mp3");
    if (isOnFace("Snow_L") || isOnFace("Snow_R")) return;
    showUI();
    tickOff(2);
    handOver(1.5, bit.laserSlot);
    act("P_2_Laugh");
}

void Phase2::PlateEffect(PlateMove direction) {
    plate->run(moveTo(0.2, {direction == PlateMove::In ? 633 : 1000, 370}));
}

}  // namespace seaglow
