/*
 * Runs a search game from the frame update. A touch on the pad moves the knob off its rest, and
 * while the touch lasts update() turns the knob's offset from knobStart into steps of the dark
 * overlay. A germ close enough to the overlay's centre is tagged as found and fills the next panel
 * slot. The last slot brings up the finish button, which reports to the parent and removes the
 * screen.
 */
#include "Phase3_FindObject.h"

#include <algorithm>
#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include "ParticleSetup.h"
#include "Toolkit.h"

namespace seaglow {
namespace {

struct PadButton {
    Vec2 place;  // before the tall screen's offset
    Vec2 direction;
};

constexpr Vec2 KnobRest{607.63, 863.42};

// The knob has to stay last, because knob() returns the last pad button. The order also picks the
// pictures, numbered from 1.
constexpr std::array<PadButton, 5> Pad{{
    {{607.63, 747.6}, {0, -1}},
    {{607.63, 979.23}, {0, 1}},
    {{723.44, 863.42}, {1, 0}},
    {{491.85, 863.42}, {-1, 0}},
    {KnobRest, {0, 0}},
}};

/// How far the knob goes each way. The spot moves a tenth as far every frame.
constexpr float KnobReach = 20;
constexpr float FindingDistance = 50;
// Marks a germ as counted, so that it fills one slot however long the spot stays on it.
constexpr int FoundTag = 10;

}  // namespace

Phase3_FindObject::Phase3_FindObject() : Screen(Touches::Swallow), topOffset(tallScreenOffset()) {
    const Vec2 lift{0, topOffset / 2};
    viewBackground = createSprite(this, "P3_MG_BG.png", windowSize().centre() + lift);
    if (isIphone5) viewBackground->setScaleY(TallStretch);
    darkOverlay = createSprite(this, "P3_MG_BlackImage.png", viewBackground->position(), 4);

    const std::array germPlaces{Vec2{176.84, 821.49} + lift, Vec2{590.16, 525.98}, Vec2{282.67, 420} + lift};
    for (size_t i = 0; i < GermCount; ++i) hiddenObject[i] = createSprite(this, "P3_MG_object.png", germPlaces[i]);

    addPanel();
    addPad();
    finishButton = createSprite(this, "setting_pre.png", 60, windowSize().height - 60 + topOffset, 100);
    // Stays invisible until fillNextSlot() fades it in after the last find.
    finishButton->setOpacity(0);
    scheduleUpdate();
}

void Phase3_FindObject::addPanel() {
    panel = createSprite(this, "P3_MG_panel.png", windowSize().width / 2, 130 - topOffset, 5);
    panel->setAnchor({0.5, 0});
    // A panel 700 wide gives a spacing of 200, which puts the slots at 150, 350 and 550.
    const Vec2 spacing{panel->size().width / 3.5F, 0};
    Vec2 slot = panel->size().centre() - spacing;
    for (size_t i = 0; i < GermCount; ++i, slot += spacing) {
        panelHint[i] = createSprite(panel, "P3_MG_panel_Hint.png", slot);
        panelHint[i]->setScale(0.8);
        panelObject[i] = createSprite(panel, "P3_MG_object.png", slot);
        panelObject[i]->setOpacity(0);
    }
}

void Phase3_FindObject::addPad() {
    for (int i = 0; i < std::ssize(Pad); ++i) {
        padButton[i] =
            createSprite(this, getFormatedString("P3_MG_button_%d.png", i + 1), Pad[i].place + Vec2{0, topOffset}, 5);
    }
}

bool Phase3_FindObject::onTouchBegan() {
    // While the knob glides back, touches are swallowed without effect. Otherwise checkPad() would
    // take a place on the way as knobStart, and the steering would be off centre.
    if (knob()->runsAction()) return true;
    if (isReady(finishButton) && isTouched(finishButton)) {
        TapSound();
        finishButton->run(sequence(pulse(0.3, 0.95), call([this] { finishRound(); })));
    }
    checkPad();
    return true;
}

// An arrow pushes the knob by KnobReach and holds it there. The knob itself has no direction, so
// it stays put and then follows the finger in update().
void Phase3_FindObject::checkPad() {
    for (size_t i = 0; i < Pad.size(); ++i) {
        if (!isTouched(padButton[i])) continue;
        playEffect("Tap sound.mp3");
        padActive = true;
        knobDragging = padButton[i] == knob();
        knobStart = knob()->position();
        return knob()->setPosition(knobStart + KnobReach * Pad[i].direction);
    }
}

void Phase3_FindObject::onTouchEnded() {
    if (padActive) {
        // Cleared before the glide, so that the returning knob no longer moves the spot.
        padActive = knobDragging = false;
        logDebug("Distance = %0.2f", glm::distance(knobStart, knob()->position()));
        knob()->run(moveTo(0.2, KnobRest + Vec2{0, topOffset}));
    }
    logDebug("pos[%d]=Vec2(POSX*%.2f,POSY*%.2f);", touchEndCount++, touchPoint.x, touchPoint.y);
}

void Phase3_FindObject::update(float /*seconds*/) {
    // Each axis is clamped by itself, so the knob's range is a square: a finger 35 right and 8
    // below gives (20, -8).
    if (knobDragging) knob()->setPosition(knobStart + glm::clamp(touchPoint - knobStart, -KnobReach, KnobReach));
    if (!padActive) return;
    moveSpot();
    for (Sprite* germ : hiddenObject) {
        if (germ->tag() == FoundTag) continue;
        if (glm::distance(germ->position(), darkOverlay->position()) >= FindingDistance) continue;
        // Tagged before the slot is filled, so the next frame skips this germ.
        germ->setTag(FoundTag);
        fillNextSlot();
    }
}

// Keeps the spot's centre 85 from the sides: in a window 768 wide, x runs from 85 to 683. The
// stride is per frame, so the speed follows the frame rate.
void Phase3_FindObject::moveSpot() {
    const Vec2 lowest{85, 300 - topOffset};
    const Vec2 highest{windowSize().width - 85, windowSize().height - 85 + topOffset};
    const Vec2 stride = (knob()->position() - knobStart) / 10.0F;
    darkOverlay->setPosition(glm::clamp(darkOverlay->position() + stride, lowest, highest));
}

void Phase3_FindObject::fillNextSlot() {
    // The first hint still visible is the next free slot, so the panel fills from the left
    // whichever germ is found. Hiding the hint below is what advances the count.
    const auto slot = static_cast<size_t>(std::ranges::find_if(panelHint, &Node::isVisible) - panelHint.begin());
    playEffect("OH you found it.mp3");
    panelHint.at(slot)->setVisible(false);
    panelObject[slot]->run(sequence(wait(0.2), fadeIn(0)));
    // The slot's position is in the panel's space, but the particles are children of the screen,
    // so it is converted by way of world space.
    setParticle(toLocal(panel->toWorld(panelObject[slot]->position())), 0.2, false);
    if (slot + 1 == GermCount) finishButton->run(sequence(wait(0.5), fadeIn(0.2), forever(pulse(0.3, 0.9))));
}

void Phase3_FindObject::setParticle(Vec2 position, float delay, bool levelComplete) {
    addChild(ParticleSetup::create(), 100)->ResetParticle(levelComplete, position, delay);
}

void Phase3_FindObject::finishRound() {
    // The parent is asked before remove(). One that is no MicroscopeOpener is simply not told.
    if (auto* opener = dynamic_cast<MicroscopeOpener*>(parent())) opener->microScopDone();
    remove();
}

}  // namespace seaglow
