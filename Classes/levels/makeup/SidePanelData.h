#pragma once

#include <numeric>
#include <vector>

#include "StageNames.h"

namespace seaglow {

/// What sets one side panel apart from the others.
struct SidePanelConfig {
    const char* thumbnail;  // a format for the item's number
    std::vector<int> perPage;
    std::vector<float> slotHeights;  // top to bottom
    int firstItemTag;
    int upArrowTag;
    int downArrowTag;
    float itemScale = 1;
};

/// A drawer at the right edge that shows a column of items, a page at a time. Item 0 takes the make-up off.
class SidePanelData {
public:
    static constexpr int NoneItem = 0;

    void configure(const SidePanelConfig& config);
    /// Adds the panel to `parent`, off the board and at height `y`. Items and arrows share the callback.
    void build(Node& parent, float y, const MenuItem::Callback& callback);

    void slideIn() { slideTo(0); }
    void slideOut() { slideTo(ParkedX); }
    void showFirstPage();
    bool isArrow(const MenuItem& button) const { return &button == upArrow || &button == downArrow; }
    void turnPage(MenuItem& arrow);

    int itemOf(const MenuItem& button) const { return button.tag() - config_->firstItemTag; }
    int selection() const { return selectedItem; }
    /// A colour or style rocks for as long as it is selected; the none item only answers the tap.
    void select(int item);
    /// Selects the none item without that answer.
    void deselect();

private:
    static constexpr float ParkedX = 1024;

    MenuItem* addButton(const std::string& file, Vec2 position, int tag, const MenuItem::Callback& callback);
    void slideTo(float x);
    void setPage(int newPage);
    bool isOnPage(int item) const { return item < shownCount && item >= shownCount - perPage[page]; }
    /// Stops every item, at the scale that it should have on this page.
    void settleItems();
    void rockSelectedItem();

    const SidePanelConfig* config_ = nullptr;
    Layer* layer = nullptr;
    Sprite* background = nullptr;
    Menu* menu = nullptr;
    std::vector<MenuItem*> items;
    std::vector<Vec2> itemPositions;
    std::vector<std::string> itemFiles;
    MenuItem* upArrow = nullptr;
    MenuItem* downArrow = nullptr;
    float itemScale = 1;
    int selectedItem = NoneItem;
    std::vector<int> perPage;
    int page = 0;
    /// Items on this page and those before it.
    int shownCount = 0;
    int itemCount = 0;
};

// What the side panels and the tool carousel have alike.

/// The number of items on pages 0 to `page`.
inline int itemsUpTo(const std::vector<int>& perPage, int page) {
    return std::accumulate(perPage.begin(), perPage.begin() + page + 1, 0);
}
/// An arrow with no page to turn to is dim and takes no taps.
void setArrowLive(MenuItem& arrow, bool live);
/// How a button answers a tap: it jumps to `pressed` and springs back to `rest`.
void springBack(Node& button, Vec2 pressed = {1.1, 1.1}, Vec2 rest = {1, 1});

}  // namespace seaglow
