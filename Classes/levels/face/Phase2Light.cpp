/*
 * Lights up four areas of the face and then brings in the face mask. When the dragged tip enters
 * an unlit area, lightUp starts parallel sequences on the tool, its shelf picture, the cast light
 * and the girl's glow slot. Their timings depend on each other: the glow must be complete when
 * checkAllLit reads it, and touch must still be locked then.
 */
#include <algorithm>

#include "Phase2.h"

namespace seaglow {
namespace {

struct LightArea {
    /// The glow on her skin.
    const char* slot;
    // Corner and size: the first area spans x 318 to 453 and y 480 to 500. The tip's own position
    // must lie inside, without the margin of tipReaches.
    Rect bounds;
    Vec2 toolPlace;
    // Index into hintArrows; the four differ, so the hints can show together.
    int arrow;
    Vec2 arrowPlace;
    // The light that the tool casts.
    const char* picture;
    Vec2 lightPlace;
    Vec2 drift;
};

constexpr std::array<LightArea, 4> LightAreas{{
    {"02", {318, 480, 135, 20}, {421, 378}, 0, {290, 480}, "P2_Tool6_light2.png", {375, 480}, {0, 70}},
    {"03", {435, 540, 80, 65}, {519, 435}, 3, {480, 570}, "P2_Tool6_light3.png", {437, 567}, {30, 0}},
    {"up", {290, 680, 228, 76}, {421, 605}, 2, {280, 650}, "P2_Tool6_light1.png", {350, 687}, {0, 80}},
    {"04", {245, 537, 83, 73}, {330, 400}, 1, {200, 550}, "P2_Tool6_light4.png", {332, 520}, {-30, 0}},
}};

/// After half a second, changes the slot's alpha in ten steps over one second.
Action changeGlow(Skeleton* girl, const char* slot, double step) {
    const auto change = [=] { girl->setSlotAlpha(slot, static_cast<float>(girl->slotAlpha(slot) + step)); };
    return sequence(wait(0.5), repeat(10, wait(0.1), call(change)));
}

}  // namespace

void Phase2::addLights() {
    for (int area = 0; area < LightCount; ++area) {
        lights[area] = createSprite(this, LightAreas[area].picture, LightAreas[area].lightPlace, 5);
        lights[area]->setScale(0);
    }
    hideGlows();
}

void Phase2::hideGlows() {
    for (const LightArea& area : LightAreas) HideSlot(girl, area.slot);
}

void Phase2::hintLightTool() {
    for (const LightArea& area : LightAreas) {
        // A visible glow means the area is done, the reverse of the laser's marks.
        if (isOnFace(area.slot)) continue;
        showArrow(area.arrow, area.arrowPlace, area.arrowPlace.x > FaceCentre.x ? Pointing::Left : Pointing::Right, 10);
    }
}

void Phase2::useLightTool() {
    for (int area = 0; area < LightCount; ++area) {
        if (!isOnFace(LightAreas[area].slot) && LightAreas[area].bounds.contains(tipMarker->position())) {
            return lightUp(area);
        }
    }
}

void Phase2::lightUp(int area) {
    const LightArea& lit = LightAreas[area];
    toolSoundId = playEffect("Plastic surgery tool.mp3");
    act("P_2_Idle", 2);
    // The lock outlasts the 1.5 second sequence below by a hair, so checkAllLit can still cancel
    // the pending EnableTouch.
    workAt(lit.toolPlace, 1.51);
    heldTool->run(sequence(wait(1), flyToShelf(LightTool), removeSelf()));
    // Runs on the shelf picture because the held tool removes itself after its flight.
    panelTools[LightTool]->run(
        sequence(wait(1.5), call([this] { backOnShelf(LightTool); }), call([this] { checkAllLit(); })));
    currentTool = NoTool;
    lights[area]->run(sequence(scaleTo(0.2, 1), together(moveBy(1, lit.drift), scaleTo(1, 0.7)), scaleTo(0, 0)));
    girl->run(changeGlow(girl, lit.slot, 0.1));
}

void Phase2::checkAllLit() {
    // The last glow's tenth step falls on this very frame, so nine must do.
    const auto isLit = [this](const LightArea& area) { return girl->slotAlpha(area.slot) >= 0.9; };
    if (!std::ranges::all_of(LightAreas, isLit)) return;
    cheer();
    // Touch stays off until the face mask has arrived.
    unschedule(&Screen::EnableTouch);
    DisableTouch();

    for (const LightArea& area : LightAreas) girl->run(changeGlow(girl, area.slot, -0.1));
    const auto bringMask = [this] {
        tickOff(1);
        // The pulse loop turns touch on again after each beat. pickUp stops this loop, so it
        // cannot cut short the long lock in wearMask.
        handOver(0.1, {381, 268}, forever(pulse(0.5, 0.95), call([this] { EnableTouch(); })), {-485, 188});
    };
    // The wait matches changeGlow: 0.5 seconds plus ten steps of 0.1, so the glows have faded
    // before the mask slides in.
    girl->run(sequence(wait(1.5), call(bringMask)));
}

}  // namespace seaglow
