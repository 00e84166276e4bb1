#include <algorithm>
#include <utility>

#include "Makeup_View.h"

namespace seaglow {

struct Makeup_View::Brush {
    Tool tool;
    MakeupKind kind;
    const char* picture;  // these two are formats for the colour's number
    const char* pattern;
    float size;
    Vec2 dragOffset;  // from the finger to the sprite
    /// It is the carousel's tool itself, taken up, and not a brush that waits beside the tool.
    bool isTheTool;
    // Where it waits when its panel opens, after a pick and after a stroke: from the tool if it is that, or else from
    // `moveObjectHome`.
    Vec2 whenOpened;
    Vec2 whenDipped;
    Vec2 whenReleased;
    float pulseSeconds = 0.2F;
    float pulseScale = 1.2F;

    Action waiting() const { return forever(pulse(pulseSeconds, pulseScale)); }
};

// clang-format off
const std::array<Makeup_View::Brush, 4> Makeup_View::Brushes{{
    {.tool = Liner, .kind = MakeupKind::EyeLiner, .picture = "MU_tool2.png", .pattern = "MU_EyeLiner0%d.png",
     .size = 0.9F, .dragOffset = {0, 20},
     .isTheTool = true, .whenOpened = {0, 50}, .whenDipped = {41, 25}, .whenReleased = {0, 50}},
    {.tool = Shadow, .kind = MakeupKind::EyeShadow, .picture = "MU_Shadow_brush0%d.png", .pattern = "MU_Shadow0%d.png",
     .size = 0.7F, .dragOffset = {-20, 30},
     .isTheTool = false, .whenOpened = {15, 0}, .whenDipped = {30, 30}, .whenReleased = {0, 30}},
    {.tool = Blusher, .kind = MakeupKind::Blush, .picture = "MU_blush_brush0%d.png", .pattern = "MU_Blush0%d.png",
     .size = 0.8F, .dragOffset = {0, 20},
     .isTheTool = false, .whenOpened = {0, 0}, .whenDipped = {0, 30}, .whenReleased = {0, 30}},
    {.tool = Lipstick, .kind = MakeupKind::Lips, .picture = "MU_Penal_LIPS0%d.png", .pattern = "MU_Lips0%d.png",
     .size = 0.5F, .dragOffset = {0, 0},
     .isTheTool = true, .whenOpened = {0, 0}, .whenDipped = {0, 0}, .whenReleased = {0, 0},
     .pulseSeconds = 0.5F, .pulseScale = 0.9F},
}};
// clang-format on

namespace {

constexpr float ParkedX = -1000;

bool isPutAway(const Node* brush) { return brush->x() < 0; }

/// Its pulse is then its only action: a parked or held brush runs none, and one that flies back runs two.
bool isWaiting(const Node* brush) { return brush->runningActions() == 1; }

}  // namespace

int Makeup_View::brushOf(Tool tool) {
    const auto* found = std::ranges::find(Brushes, tool, &Brush::tool);
    return found == Brushes.end() ? NoBrush : static_cast<int>(found - Brushes.begin());
}

void Makeup_View::Create_Move_Objects_Config() {
    for (const Brush& brush : Brushes) moveObjectFiles.push_back(getFormatedString(brush.picture, 1));
    moveObjectCount = static_cast<int>(moveObjectFiles.size());
    moveObjectHome = {535, 185 - topOffset};
}

void Makeup_View::Create_Move_Objects() {
    Create_Move_Objects_Config();
    for (const std::string& file : moveObjectFiles) {
        moveObjects.push_back(createSprite(this, file, {ParkedX, 411 - topOffset}, 20));
    }
    moveObjects[brushOf(Lipstick)]->setAnchor({0.5, 0});
}

void Makeup_View::Hide_AllMove_Objects() {
    for (Sprite* brush : moveObjects) {
        brush->stopActions();
        brush->setPosition({ParkedX, moveObjectHome.y});
    }
}

// The tool's place, not its button's: that is parked when its panel comes back over another page of the carousel.
Vec2 Makeup_View::placeOfBrush(const Brush& brush, Vec2 offset) const {
    return (brush.isTheTool ? bottomPositions[brush.tool] - Vec2{0, topOffset} : moveObjectHome) + offset;
}

void Makeup_View::readyBrush(int index) {
    const Brush& brush = Brushes[index];
    drawMakeover->setBrushSize(brush.size);
    if (panelOf(brush.tool).selection() != SidePanelData::NoneItem) offerBrush(index, brush.whenOpened);
}

void Makeup_View::dipBrush(int index) {
    const Brush& brush = Brushes[index];
    const int colour = panelOf(brush.tool).selection();
    moveObjects[index]->setPicture(getFormatedString(brush.picture, colour));
    drawMakeover->changeColour(brush.kind, getFormatedString(brush.pattern, colour));
    offerBrush(index, brush.whenDipped);
}

void Makeup_View::offerBrush(int index, Vec2 offset) {
    const Brush& brush = Brushes[index];
    Sprite* sprite = moveObjects[index];
    if (brush.isTheTool) bottomItems[brush.tool]->setVisible(false);
    if (!isPutAway(sprite)) return;
    sprite->stopActions();
    sprite->setPosition(placeOfBrush(brush, offset));
    sprite->run(brush.waiting());
}

void Makeup_View::cleanBrush(int index) {
    const Brush& brush = Brushes[index];
    if (brush.isTheTool) bottomItems[brush.tool]->setVisible(true);
    drawMakeover->clearKind(brush.kind);
    drawMakeover->currentKind = MakeupKind::None;
}

bool Makeup_View::onTouchBegan() {
    if (isTouched(skipButton)) finishMakeup();
    for (int index = 0; index < moveObjectCount; ++index) {
        if (isWaiting(moveObjects[index]) && isTouched(moveObjects[index])) {
            grabBrush(index);
            break;
        }
    }
    return true;
}

void Makeup_View::grabBrush(int index) {
    const Brush& brush = Brushes[index];
    Hide_Settings();
    heldBrush = index;
    moveObjects[index]->stopActions();
    moveObjects[index]->setScale(1);
    Tap_Sound();
    AllPanel_Out();

    // All kinds share one pattern, which may hold another tool's pick by now.
    drawMakeover->loadColour(brush.kind, getFormatedString(brush.pattern, panelOf(brush.tool).selection()));
    if (brush.tool == Lipstick) isLipSelected = true;
    drawMakeover->currentKind = brush.kind;
    aimBrush();  // for the first move, which the paint layer hears of before the level does
}

/// Tells the paint layer how far the held brush's tip is from the finger.
void Makeup_View::aimBrush() {
    const Tool tool = Brushes[heldBrush].tool;
    if (tool == Lipstick) {
        drawMakeover->LipsDrawAdjustment(0, moveObjects[heldBrush]->size().height - 10);  // it is held by its foot
    } else if (tool == Shadow) {
        drawMakeover->EyeShadowDrawAdjustment(-20, 65);
    } else {
        drawMakeover->EyeLinerDrawAdjustment(-140, 20);
        drawMakeover->BlushDrawAdjustment(0, 50);
    }
}

void Makeup_View::onTouchMoved() {
    if (heldBrush == NoBrush) return Eye_Rotate(touchPoint);
    hideUI();
    moveObjects[heldBrush]->setPosition(touchPoint + Brushes[heldBrush].dragOffset);
    aimBrush();
}

void Makeup_View::onTouchEnded() {
    showUI();
    if (heldBrush == NoBrush) {
        StopEyeRotation();
    } else {
        releaseBrush();
    }
    drawMakeover->currentKind = MakeupKind::None;
    Show_Settings();
    LevelLayer::onTouchEnded();
}

void Makeup_View::releaseBrush() {
    const Brush& brush = Brushes[heldBrush];
    Sprite* sprite = moveObjects[std::exchange(heldBrush, NoBrush)];
    if (std::exchange(isPainted, false)) praiseStroke(brush.tool);
    SetTouchWithDuration(1);
    sprite->stopActions();
    sprite->run(moveTo(0.3, placeOfBrush(brush, brush.whenReleased)));
    sprite->run(brush.waiting());
    if (!isPanelHidden) AllPanel_In();
}

void Makeup_View::praiseStroke(Tool tool) {
    Appriciation();
    tick(tool);
    addToolBurst(this, 100, {273, 604 - topOffset}, 0.1);
    if (toolsDone() == ToolCount) {
        skipButton->setPicture("setting_done.png");
        ScaleInOutEffect(skipButton);
    }
}

}  // namespace seaglow
