/*
 * Ties each tool to its side panel and turns a tap on a thumbnail into make-up. The tool's number
 * picks the entry both in the settings table and in panelOf, so the two must keep one order.
 * tapPanel turns the page or selects an item, then putOn or takeOff carries it out: lenses and
 * lashes are worn at once, while the other four tools only get a brush dipped in the colour.
 */
#include "Makeup_View.h"

namespace seaglow {
namespace {

// Heights from the top slot down. The third page's single item takes the first of them.
const std::vector<float> FourSlots{783, 666, 538, 402};

/// In the order of Makeup_View::Tool.
const std::array<SidePanelConfig, Makeup_View::ToolCount> Panels{{
    {"MU_EYEBall_Thumb%d.png", {4, 4, 1}, FourSlots, 203, 201, 202},
    {"MU_Penal_EyELiner0%d.png", {4, 4, 1}, FourSlots, 403, 402, 401},
    {"MU_Penal_EyESHadow0%d.png", {4, 4, 1}, FourSlots, 3003, 3002, 3001},
    {"MU_Penal_EyElash0%d.png", {4, 4, 1}, FourSlots, 603, 602, 601},
    {"MU_Penal_Blush0%d.png", {3, 3, 3}, {761, 601, 418}, 503, 502, 501},
    {"MU_Penal_sLips_0%d.png", {3, 3, 2}, {775, 631, 435}, 303, 302, 301, 0.6F},
}};

}  // namespace

SidePanelData& Makeup_View::panelOf(Tool tool) {
    return *std::array{&eyeBallPanel, &linerPanel, &eyeShadowPanel, &eyeLashPanel, &blushPanel, &lipstickPanel}[tool];
}

// The panel keeps a pointer to its entry, so the table must outlive it.
void Makeup_View::configurePanel(Tool tool) { panelOf(tool).configure(Panels[tool]); }

void Makeup_View::buildPanel(Tool tool, void (Makeup_View::*configure)(), void (Makeup_View::*action)(MenuItem&)) {
    (this->*configure)();
    // build reads the files, places and tags that configuring has filled in, so it has to come
    // second.
    panelOf(tool).build(*this, -topOffset, std::bind_front(action, this));
}

void Makeup_View::Create_EyeBall_Panel() {
    buildPanel(Lenses, &Makeup_View::Create_EyeBall_Panel_Config, &Makeup_View::Action_EyeBallPanel);
}

void Makeup_View::Create_Lipstick_Panel() {
    buildPanel(Lipstick, &Makeup_View::Create_Lipstick_Panel_Config, &Makeup_View::Action_LipstickPanel);
}

void Makeup_View::Create_Liner_Panel() {
    buildPanel(Liner, &Makeup_View::Create_Liner_Panel_Config, &Makeup_View::Action_LinerPanel);
}

void Makeup_View::Create_Blush_Panel() {
    buildPanel(Blusher, &Makeup_View::Create_Blush_Panel_Config, &Makeup_View::Action_BlushPanel);
}

void Makeup_View::Create_EyeLash_Panel() {
    buildPanel(Lashes, &Makeup_View::Create_EyeLash_Panel_Config, &Makeup_View::Action_EyeLashPanel);
}

void Makeup_View::Create_EyeShadow_Panel() {
    buildPanel(Shadow, &Makeup_View::Create_EyeShadow_Panel_Config, &Makeup_View::Action_EyeShadowPanel);
}

void Makeup_View::Hide_AllSidePanel() {
    EyeShadow_Panel_Out();
    Blush_Panel_Out();
    Liner_Panel_Out();
    Lipstick_Panel_Out();
    EyeBall_Panel_Out();
    EyeLash_Panel_Out();
}

void Makeup_View::Reset_AllSidePanel() {
    Reset_Liner_Panel();
    Reset_Lipstick_Panel();
    Reset_Blush_Panel();
    Reset_EyeBall_Panel();
    Reset_EyeLash_Panel();
    Reset_EyeShadow_Panel();
}

void Makeup_View::tapPanel(Tool tool, MenuItem& sender) {
    if (tool != Lenses && !isTouchEnabled()) return;
    if (tool == Liner && isSkipTaken) return;
    // A second finger's pick would lock touch, and the brush would never be let go.
    if (heldBrush != NoBrush) return;

    SidePanelData& panel = panelOf(tool);
    if (panel.isArrow(sender)) {
        Button_Tap();
        return panel.turnPage(sender);
    }
    logDebug("Tag= %d", sender.tag());
    const int item = panel.itemOf(sender);
    if (item == panel.selection()) return;

    // Only paint put on after this pick earns praise when the brush is let go.
    isPainted = false;
    if (tool == Lipstick) isLipSelected = true;
    Tap_Sound();
    // Before putOn, because dipBrush reads the colour from the panel's selection.
    panel.select(item);
    if (item == SidePanelData::NoneItem) {
        takeOff(tool);
        Hide_AllMove_Objects();
    } else {
        putOn(tool, item);
    }
}

void Makeup_View::putOn(Tool tool, int item) {
    // Lenses and lashes are ticked off as soon as they are picked. A brush's tool is ticked off in
    // praiseStroke, after it has painted.
    const auto wear = [&](Vec2 burst) {
        tick(tool);
        sparkle->ResetParticle(false, burst - Vec2{0, 2 * I5_Width}, 0.1);
    };
    if (tool == Lenses) {
        showLenses(item);
        wear({265, 661});
    } else if (tool == Lashes) {
        showLashes(item);
        wear({274, 670});
    } else {
        dipBrush(brushOf(tool));
    }
    CheckViewDone();
    Sparkle_Random();
    Appriciation();
    if (tool != Lenses) SetTouchWithDuration(1.5);
}

// Leaves the panel's selection alone, so callers see to that: tapPanel selects NoneItem and
// Reset_Action deselects.
void Makeup_View::takeOff(Tool tool) {
    if (tool == Lenses) {
        showLenses(SidePanelData::NoneItem);
    } else if (tool == Lashes) {
        showLashes(SidePanelData::NoneItem);
    } else {
        // brushOf finds one here, as Brushes holds the four tools that are left.
        cleanBrush(brushOf(tool));
    }
}

}  // namespace seaglow
