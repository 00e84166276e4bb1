/*
 * Lets the player find an item: a category button opens the right panel, the arrows turn its
 * pages, and a touched thumbnail goes to pickItem. All thumbnails exist from the start, and scale
 * 0 keeps those of other pages and categories out of sight and out of reach. currentCategory and
 * currentPage decide what is shown, so both must be set before showCurrentPage is called. The tint
 * marks the open category and the chosen items.
 */
#include "DressUp.h"

namespace seaglow {
namespace {

// The thumbnail is a format pattern that takes the item's number, and the prompt is spoken when
// the category is picked.
struct Shelf {
    const char* thumbnail;
    const char* prompt;
};

// In the order of the categories.
constexpr std::array<Shelf, 5> Shelves{{
    {"DV_Thumb_Dress0%d.png", "Pick a gorgeous dress.mp3"},
    {"DV_Thumb_Top0%d.png", "Select a nice top.mp3"},
    {"DV_Thumb_Bottom0%d.png", "Choose the beautiful skirt.mp3"},
    {"DV_Thumb_Shoes0%d.png", "Select the nice pair of shoes.mp3"},
    {"DV_Thumb_HAIR_0%d.png", "Choose a beautiful hairstyle.mp3"},
}};

// Categories count from 1, because 0 means that none is picked yet, while the table counts from 0.
const Shelf& shelfOf(int category) { return Shelves.at(category - 1); }

constexpr std::array<Vec2, 5> categoryButtonPositions{{{74, 752}, {74, 651}, {74, 558}, {74, 460}, {74, 362}}};
/// Every page of every category uses the same places.
constexpr std::array<Vec2, 3> thumbnailPositions{{{683, 732}, {683, 565}, {683, 395}}};

constexpr Colour ChosenTint{100, 100, 100};
/// A category button whose prompt has been spoken.
constexpr Mark Prompted = Mark::Used;

/// The others have scale 0, which still leaves their box a point that a touch could meet.
bool isOnShownPage(const Node* thumbnail) { return thumbnail->scale().x > 0; }

}  // namespace

// The number of a category is also part of its button's picture, so Dress, which is 1, loads
// DV_tool-1.png. Changing the order of the categories would change the pictures too.
void DressUp::addWardrobe() {
    // The right panel and its arrows wait off screen for the first category.
    leftPanel = createSprite(this, "Dressup_Panel.png", {89, 551});
    rightPanel = createSprite(this, "Dressup_Panel.png", {2697, 551});
    leftPanel->setScaleX(1.1);
    rightPanel->setScaleX(1.1);
    upArrow = createSprite(this, "Dressup_Up.png", {2675, 870});
    downArrow = createSprite(this, "Dressup_Down.png", {2675, 277});

    for (const Category category : Categories) {
        const Vec2 position = categoryButtonPositions.at(category - Dress);
        categoryButton(category) = createSprite(this, getFormatedString("DV_tool-%d.png", category), position);
    }
    addThumbnails();
}

void DressUp::addThumbnails() {
    for (int item = 1; item <= ItemsPerCategory; ++item) {
        // Items 1, 4 and 7 share the top place, items 2, 5 and 8 the middle one, and items 3 and 6
        // the lowest.
        const Vec2 position = thumbnailPositions.at((item - 1) % ItemsPerPage);
        for (const Category category : Categories) {
            const std::string picture = getFormatedString(shelfOf(category).thumbnail, item);
            thumbnail(category, item) = createSprite(this, picture, position);
        }
    }
    ScaleZeroThumb();
}

void DressUp::checkCategoryButtons() {
    for (const Category category : Categories) {
        if (isTouched(categoryButton(category))) return pickCategory(category);
    }
}

void DressUp::pickCategory(Category category) {
    Tap_Sound();
    // Another category may have been left on its last page, so each one opens on its first.
    currentPage = 0;
    // An effect still running on the camera is left to end, and so is the wait for the end story
    // after a photo.
    if (!cameraButton->runsAction()) ScaleInOutEffect(cameraButton);
    currentCategory = category;
    for (Sprite* button : categoryButtons) button->setTint(White);
    categoryButton(category)->setTint(ChosenTint);
    sayPrompt(category);
    showCurrentPage();
}

void DressUp::sayPrompt(Category category) {
    Sprite* button = categoryButton(category);
    // Always the first time, and then one time in three.
    if (isReady(button) || (randomBelow(3) == 1 && !runsAction())) playVocal(shelfOf(category).prompt);
    // Comes after the test above, which needs to see whether the button was still Ready.
    setMark(button, Prompted);
}

// The marks are the only limit on the page number. showCurrentPage dims an arrow at its end of the
// list, and a dimmed arrow is not Ready, so turnPage needs no check of its own.
void DressUp::checkPageArrows() {
    if (isReady(downArrow) && isTouched(downArrow)) turnPage(downArrow, +1);
    if (isReady(upArrow) && isTouched(upArrow)) turnPage(upArrow, -1);
}

void DressUp::turnPage(Sprite* arrow, int step) {
    Tap_Sound();
    Touch_Method(0.5);
    arrow->run(sequence(scaleTo(0.1, 0.7), scaleTo(0.1, 0.9)));
    currentPage += step;
    showCurrentPage();
}

// LastPage is (8 − 1) / 3 = 2, so the pages run from 0 to 2. Page 0 dims the up arrow, page 2 the
// down arrow, and page 1 leaves both Ready.
void DressUp::showCurrentPage() {
    setMark(upArrow, currentPage > 0 ? Mark::Ready : Mark::Dimmed);
    setMark(downArrow, currentPage < LastPage ? Mark::Ready : Mark::Dimmed);
    switch (currentCategory) {
        case Dress: return DressThumbsPanel();
        case Top: return TopThumbsPanel();
        case Bottom: return BottomThumbsPanel();
        case Shoes: return ShoesThumbsPanel();
        case Hair: return HairThumbsPanel();
        case NoCategory: return;
    }
}

// Clears all thumbnails first, as those of the last page or category would otherwise share the
// same places. Page 2 shows items 7 and 8, since 6 / 3 and 7 / 3 both give 2, and its third place
// stays empty.
void DressUp::showThumbs(Category category) {
    ScaleZeroThumb();
    panelEntry();
    for (int item = 1; item <= ItemsPerCategory; ++item) {
        if ((item - 1) / ItemsPerPage == currentPage) thumbnail(category, item)->setScale(1);
    }
}

void DressUp::ScaleZeroThumb() {
    for (const auto& row : thumbnails) {
        for (Sprite* thumb : row) thumb->setScale(0);
    }
}

// An offset of 0 brings the panel to 695, and 2000 puts it at 2695, off the screen. The thumbnails
// don't move with it; their scale alone hides them.
void DressUp::movePanel(float offsetX) {
    rightPanel->run(place({695 + offsetX, 551}));
    upArrow->run(place({675 + offsetX, 870}));
    downArrow->run(place({675 + offsetX, 227}));
}

void DressUp::checkThumbnails() {
    for (int item = 1; item <= ItemsPerCategory; ++item) {
        for (const Category category : Categories) {
            const Sprite* thumb = thumbnail(category, item);
            // The scale is tested because thumbnails of all pages lie at the same three places,
            // and a touch must reach only the one that is seen.
            if (isOnShownPage(thumb) && !thumb->runsAction() && isTouched(thumb)) return pickItem(category, item);
        }
    }
}

// Keeps the tints in line with what is worn. A dress clears the marks of both halves. A top brings
// the remembered bottom back with it, so that one is marked by a second call, which goes no deeper
// because a bottom only unmarks the dresses.
void DressUp::markChosen(Category category, int item) {
    unmark(category);
    thumbnail(category, item)->setTint(ChosenTint);
    if (category == Dress) {
        unmark(Top);
        unmark(Bottom);
    } else if (category == Top) {
        markChosen(Bottom, currentBottom);  // which also unmarks the dresses
    } else if (category == Bottom) {
        unmark(Dress);
    }
}

// Clears the whole category, so the callers needn't know which item was marked before.
void DressUp::unmark(Category category) {
    for (int item = 1; item <= ItemsPerCategory; ++item) thumbnail(category, item)->setTint(White);
}

}  // namespace seaglow
