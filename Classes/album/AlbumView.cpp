/*
 * Builds the album screen and turns its pages. The constructor lists the whole photos once, so a
 * photo that comes or goes while the screen is open does not change the pages. Touches only choose
 * a page number; changePhoto then brings the counter, the print and its date into line with it.
 */
#include "AlbumView.h"

#include "Language.h"
#include "Progress.h"
#include "Toolkit.h"

namespace seaglow {

// Members are initialised in the order the class declares them, so pages must stay declared ahead
// of photoCount, which takes its size.
AlbumView::AlbumView() : pages(photosKept()), photoCount(static_cast<int>(pages.size())) {
    background = createSprite(this, "Complete_PopupBg.png", windowCentre());
    noteAlbumShown();
    backButton = createSprite(this, "setting_menu.png", 60, windowSize().height - 60 + tallScreenOffset(), 5);
    albumFrame = createSprite(this, "Album_Frame.png", windowCentre(), 2);
    addFirstPhoto();

    const Vec2 counterPlace{388, 974 + tallScreenOffset()};
    createSprite(this, "Album_Frame1.png", counterPlace, 5);
    pageLabel = createCaption(this, format("%d / %d", currentPage, photoCount), Font::file("comic.ttf", 50),
                              counterPlace, AlbumInk, 5);
    nextButton = createSprite(this, "Album_Next.png", {697, 544}, 5);
    previousButton = createSprite(this, "Album_Previous.png", {68, 544}, 5);
    // Without photos the counter would read "1 / 0", and with one photo there is no other page to
    // turn to.
    if (photoCount <= 1) {
        nextButton->setScale(0);
        previousButton->setScale(0);
        pageLabel->setScale(0);
    }

    scheduleOnce(&Screen::EnableKeyBack, 1);
    input().setEnabled(true);
}

void AlbumView::addFirstPhoto() {
    // The frame and both its labels then stay null together, so changePhoto needs to test only
    // topFrame.
    if (pages.empty()) return;
    topFrame = createSprite(this, "Album_Top_Frame.png", {384, 540}, 3);
    topFrame->setTag(pages.front());
    // In this squeezed layer a narrower print gives its window the tall screen's shape, so the photo shows true.
    topFrame->setScale({0.8F * TallSqueeze, 0.8F});
    topFrame->setRotation(-5);
    putPhotoInto(topFrame, photoFile(pages.front()));
    titleLabel = writeOn(topFrame, KvoMultiLanguageString("Seaglow Royale"), {261, 120});
    titleLabel->wrapText({240, 0});
    dateLabel = writeOn(topFrame, photoDate(pages.front()), {218, 53});
    for (Label* caption : {titleLabel, dateLabel}) caption->setScaleX(TallStretch);
}

bool AlbumView::onTouchBegan() {
    if (isTouched(backButton)) {
        DisableTouch();
        Tap_Sound();
        // The screen is removed as the last step of the sequence, so the button's pulse is seen to
        // its end.
        backButton->run(sequence(pressPulse(), call([this] { remove(); })));
    }
    if (isTouched(nextButton)) {
        // The pages form a ring: with 3 photos, next on page 3 gives 1 and previous on page 1
        // gives 3.
        turnTo(currentPage >= photoCount ? 1 : currentPage + 1, nextButton);
    } else if (isTouched(previousButton)) {
        // The maximum keeps an empty album on page 1 instead of page 0.
        turnTo(currentPage == 1 ? std::max(photoCount, 1) : currentPage - 1, previousButton);
    }
    return true;
}

void AlbumView::turnTo(int page, Sprite* arrow) {
    Tap_Sound();
    arrow->run(pressPulse());
    currentPage = page;
    changePhoto();
}

void AlbumView::changePhoto() {
    pageLabel->setText(format("%d / %d", currentPage, photoCount));
    if (!topFrame) return;
    // Pages count from 1 and the list from 0: with photos 2, 5 and 9 kept, page 2 shows photo 5.
    // The frame exists only if the list is not empty, so the check above also guards this access.
    const int number = pages.at(currentPage - 1);
    putPhotoInto(topFrame, photoFile(number));
    dateLabel->setText(photoDate(number));
}

void AlbumView::Tap_Sound() { TapSound(); }

}  // namespace seaglow
