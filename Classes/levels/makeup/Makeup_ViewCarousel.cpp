/*
 * Builds the strip of make-up tools along the bottom, shows it a page at a time and answers taps
 * on it. One callback serves arrows and tools, and the sender's tag tells them apart. An arrow
 * closes the side panels and changes the page, while a tool opens or closes its own panel and
 * readies its brush. Strip and panel slide away while a brush is held, and come back on release
 * unless the panels are hidden.
 */
#include <utility>

#include "Makeup_View.h"

namespace seaglow {
namespace {

struct CarouselTool {
    const char* file;
    Vec2 position;  // of its foot
    const char* voice;
};

/// In the order of Makeup_View::Tool.
constexpr std::array<CarouselTool, Makeup_View::ToolCount> Tools{{
    {"MU_tool1.png", {384, 175}, "Select the eye lenses.mp3"},
    {"MU_tool2.png", {384, 190}, "Pick a colourul eye liner.mp3"},
    {"MU_tool3.png", {384, 170}, "Choose a fanastic eye shadow.mp3"},
    {"MU_tool4.png", {384, 150}, "Pick a nice eye lashes.mp3"},
    {"MU_tool5.png", {384, 175}, "Select a nice blusher.mp3"},
    {"lipstick.png", {384, 180}, "Choose a nice shade of lipstick.mp3"},
}};

constexpr Vec2 bottomNextPos{690, 230};
constexpr Vec2 bottomPreviousPos{79, 230};
// Tools count up from FirstToolTag, which is 1003, so tag 1005 is tool 2, the eye shadow. Anything
// below it is an arrow.
enum CarouselTag { NextTag = 1001, PreviousTag, FirstToolTag };

Vec2 toolScale() { return {1, BtnScaleY}; }

}  // namespace

void Makeup_View::Create_Bottom_Config() {
    for (const CarouselTool& tool : Tools) {
        bottomFiles.emplace_back(tool.file);
        bottomPositions.push_back(tool.position);
        bottomPerPage.push_back(1);
    }
    bottomCount = ToolCount;
}

void Makeup_View::Create_Bottom_Panel() {
    Create_Bottom_Config();
    bottomLayer = addChild(std::make_unique<Layer>(), 15);
    // Items in this layer thus lie topOffset lower in the view, which placeOfBrush allows for when
    // it puts a brush there.
    bottomLayer->setY(-topOffset);
    bottomBackground = createSprite(bottomLayer, "MU_panel.png", {383, 0});
    bottomBackground->setAnchor({0.5, 0});
    bottomMenu = bottomLayer->addChild(std::make_unique<Menu>(), 10);

    const auto addItem = [this](const std::string& file, Vec2 position, Vec2 anchor, int tag) {
        const auto action = [this](MenuItem& sender) { Action_BottomPanel(sender); };
        MenuItem* item = bottomMenu->addChild(std::make_unique<MenuItem>(file, action), 0, tag);
        item->setPosition(position);
        item->setAnchor(anchor);
        return item;
    };
    for (int tool = 0; tool < bottomCount; ++tool) {
        bottomItems.push_back(addItem(bottomFiles[tool], bottomPositions[tool], {0.5, 0}, FirstToolTag + tool));
    }
    bottomNext = addItem("MU_next.png", bottomNextPos, {0, 0.5}, NextTag);
    bottomPrevious = addItem("MU_previos.png", bottomPreviousPos, {1, 0.5}, PreviousTag);
    showCarouselPage(0);
}

// A tool is on the page if it is among the last bottomPerPage[page] of the first bottomShown. On
// page 2, with one tool each, bottomShown is 3 and only tool 2 fits. The page isn't checked here;
// the arrows, dead at both ends, keep it in range.
void Makeup_View::showCarouselPage(int page) {
    bottomPage = page;
    bottomShown = itemsUpTo(bottomPerPage, page);
    for (int tool = 0; tool < bottomCount; ++tool) {
        const bool onPage = tool < bottomShown && tool >= bottomShown - bottomPerPage[page];
        MenuItem* item = bottomItems[tool];
        item->stopActions();
        item->setVisible(onPage);
        item->setEnabled(onPage);
        item->setScale(onPage ? toolScale() : Vec2{0, 0});
        item->setPosition(bottomPositions[tool]);
        if (!onPage) park(item);
    }
    setArrowLive(*bottomPrevious, page > 0);
    setArrowLive(*bottomNext, bottomShown < bottomCount);
}

void Makeup_View::Action_BottomPanel(MenuItem& sender) {
    // While the carousel slides away from a brush, a second finger could still reach it.
    if (isSkipTaken || heldBrush != NoBrush) return;
    // offerBrush places only a brush that is put away, so one still waiting would otherwise stay
    // where it was.
    Hide_AllMove_Objects();
    if (sender.tag() < FirstToolTag) {
        turnCarousel(sender);
    } else {
        tapTool(static_cast<Tool>(sender.tag() - FirstToolTag));
    }
}

void Makeup_View::turnCarousel(MenuItem& arrow) {
    SetTouchWithDuration(0.5);
    Button_Tap();
    springBack(arrow);
    Hide_AllSidePanel();
    isSidePanelOpen = false;
    isLipSelected = false;

    showCarouselPage(arrow.tag() == NextTag ? bottomPage + 1 : bottomPage - 1);
    for (int tool = bottomShown - bottomPerPage[bottomPage]; tool < bottomShown; ++tool) {
        bottomItems[tool]->setScale(0);
        bottomItems[tool]->run(easeBackOut(scaleTo(0.5, toolScale())));
    }
    playVocal(Tools[bottomShown - 1].voice);
}

void Makeup_View::tapTool(Tool tool) {
    selectedTool = tool;
    springBack(*bottomItems[tool], 1.1F * toolScale(), toolScale());
    Tap_Sound();
    Hide_AllSidePanel();
    Reset_AllSidePanel();
    S_Panel_Out();
    scheduleOnce("S_Panel_In", 0.5, S_Panel_In);

    // A second tap on the same tool closes its panel. All panels were sent out above, so only
    // opening needs a slide here.
    isSidePanelOpen = !isSidePanelOpen;
    if (isSidePanelOpen) {
        panelOf(tool).slideIn();
        if (const int brush = brushOf(tool); brush != NoBrush) readyBrush(brush);
    }
    drawMakeover->currentKind = MakeupKind::None;
}

void Makeup_View::AllPanel_Out() {
    S_Panel_Out();
    bottomLayer->stopActions();
    bottomLayer->run(moveTo(0.5, {0, -1000}));
    Hide_AllSidePanel();
}

void Makeup_View::AllPanel_In() {
    S_Panel_In();
    bottomLayer->stopActions();
    bottomLayer->run(moveTo(0.5, {0, -topOffset}));
    // The tool last tapped, even if the carousel has been turned since.
    if (selectedTool != NoTool) panelOf(static_cast<Tool>(selectedTool)).slideIn();
}

void Makeup_View::S_Tool_Pick_Sound(int tool) {
    // The range test comes first, as it guards the index. The exchange marks the tool as named,
    // which keeps its voice from being played here twice.
    if (tool >= 0 && tool < ToolCount && !std::exchange(isToolNamed[tool], true)) playVocal(Tools[tool].voice);
}

}  // namespace seaglow
