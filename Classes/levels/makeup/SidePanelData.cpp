/*
 * Runs one side panel: pages of thumbnails between two arrows, with the selected one rocking.
 * configure() must run before build(), and each just once, since both append to lists that are
 * indexed by item. A change of page or selection first settles the items, which stops their
 * actions and resets their sizes, and only then starts new ones. Items off the page stay at scale
 * 0.
 */
#include "SidePanelData.h"

#include "Toolkit.h"

namespace seaglow {
namespace {

constexpr float ItemX = 700;
constexpr Vec2 BackgroundPos{688, 598};
constexpr Vec2 upArrowPos{713, 855};
constexpr Vec2 downArrowPos{713, 335};

}  // namespace

void SidePanelData::configure(const SidePanelConfig& config) {
    config_ = &config;
    perPage = config.perPage;
    itemScale = config.itemScale;
    itemCount = std::accumulate(perPage.begin(), perPage.end(), 0);
    for (int item = 0; item < itemCount; ++item) {
        itemFiles.push_back(item == NoneItem ? "Common_NON.png" : getFormatedString(config.thumbnail, item));
        // Slots repeat with each page, which works as long as only the last page is short: item 5
        // of pages 4, 4 and 1 gets slot 1.
        itemPositions.emplace_back(ItemX, config.slotHeights[item % perPage.front()]);
    }
}

void SidePanelData::build(Node& parent, float y, const MenuItem::Callback& callback) {
    layer = parent.addChild(std::make_unique<Layer>(), 15);
    layer->setPosition({ParkedX, y});
    background = createSprite(layer, "MU_side-panel.png", BackgroundPos);
    menu = layer->addChild(std::make_unique<Menu>(), 10);
    for (int item = 0; item < itemCount; ++item) {
        items.push_back(addButton(itemFiles[item], itemPositions[item], config_->firstItemTag + item, callback));
    }
    upArrow = addButton("MU_Up.png", upArrowPos, config_->upArrowTag, callback);
    upArrow->setAnchor({0.5, 0});
    downArrow = addButton("MU_Down.png", downArrowPos, config_->downArrowTag, callback);
    downArrow->setAnchor({0.5, 1});
    showFirstPage();
}

MenuItem* SidePanelData::addButton(const std::string& file, Vec2 position, int tag,
                                   const MenuItem::Callback& callback) {
    MenuItem* button = menu->addChild(std::make_unique<MenuItem>(file, callback), 0, tag);
    button->setPosition(position);
    return button;
}

void SidePanelData::slideTo(float x) {
    // A slide still under way must not pull against the new one.
    layer->stopActions();
    layer->run(moveTo(0.5, {x, 0}));
}

void SidePanelData::showFirstPage() {
    setPage(0);
    rockSelectedItem();
}

void SidePanelData::turnPage(MenuItem& arrow) {
    springBack(arrow);
    // Settles the items, so it must come before the loop that sets them growing.
    setPage(&arrow == downArrow ? page + 1 : page - 1);
    for (int item = 0; item < itemCount; ++item) {
        items[item]->setRotation(0);
        items[item]->setScale(0);
        if (isOnPage(item)) items[item]->run(easeBackOut(scaleTo(0.5, itemScale)));
    }
    rockSelectedItem();
}

void SidePanelData::setPage(int newPage) {
    page = newPage;
    // With pages of 4, 4 and 1, page 1 gives 8 of 9, so the down arrow stays live; page 2 gives 9
    // and ends it.
    shownCount = itemsUpTo(perPage, page);
    setArrowLive(*upArrow, page > 0);
    setArrowLive(*downArrow, shownCount < itemCount);
    settleItems();
}

void SidePanelData::settleItems() {
    for (int item = 0; item < itemCount; ++item) {
        items[item]->stopActions();
        items[item]->setScale(isOnPage(item) ? itemScale : 0);
    }
}

void SidePanelData::select(int item) {
    deselect();
    selectedItem = item;
    // NoneItem doesn't rock, so a spring shows that it was tapped.
    if (item == NoneItem) springBack(*items[item], Vec2(itemScale + 0.1F), Vec2(itemScale));
    rockSelectedItem();
}

void SidePanelData::deselect() {
    selectedItem = NoneItem;
    settleItems();
    // A rock that was stopped midway leaves its item tilted.
    for (MenuItem* item : items) item->setRotation(0);
}

void SidePanelData::rockSelectedItem() {
    if (selectedItem != NoneItem) items[selectedItem]->run(forever(rotateTo(0.3, -5), rotateTo(0.3, 5)));
}

void setArrowLive(MenuItem& arrow, bool live) {
    arrow.setOpacity(live ? 255 : 150);
    // This keeps the page in range, since turnPage doesn't check it.
    arrow.setEnabled(live);
}

void springBack(Node& button, Vec2 pressed, Vec2 rest) {
    button.setScale(pressed);
    button.run(easeBackOut(scaleTo(0.3, rest)));
}

}  // namespace seaglow
