#include "AlbumView.h"

#include "Language.h"
#include "Progress.h"
#include "Toolkit.h"

namespace seaglow {

AlbumView::AlbumView() : photoCount(getNumberOfPhotos()) {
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
    if (photoCount == 1) {
        nextButton->setScale(0);
        previousButton->setScale(0);
        pageLabel->setScale(0);
    }

    scheduleOnce(&Screen::EnableKeyBack, 1);
    input().setEnabled(true);
}

void AlbumView::addFirstPhoto() {
    // Each photo has keys in the store, which bounds the search however damaged the count is.
    const int last = std::min(photoCount, static_cast<int>(store().values().size()));
    for (int number = 1; number <= last; ++number) {
        const auto file = photoFile(number);
        if (!file) continue;
        topFrame = createSprite(this, "Album_Top_Frame.png", {384, 540}, 3);
        topFrame->setTag(number);
        // A photo holds the whole tall screen, squeezed. In this squeezed layer only a narrower print shows it true.
        topFrame->setScale({0.8F * TallSqueeze, 0.8F});
        topFrame->setRotation(-5);
        putPhotoInto(topFrame, *file);
        titleLabel = writeOn(topFrame, KvoMultiLanguageString("Seaglow Royale"), {261, 120});
        titleLabel->wrapText({240, 0});
        dateLabel = writeOn(topFrame, photoDate(number), {218, 53});
        for (Label* caption : {titleLabel, dateLabel}) caption->setScaleX(TallStretch);
        return;
    }
}

bool AlbumView::onTouchBegan() {
    if (isTouched(backButton)) {
        DisableTouch();
        Tap_Sound();
        backButton->run(sequence(pressPulse(), call([this] { remove(); })));
    }
    if (isTouched(nextButton)) {
        turnTo(currentPage >= photoCount ? 1 : currentPage + 1, nextButton);
    } else if (isTouched(previousButton)) {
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
    if (const auto file = photoFile(currentPage)) putPhotoInto(topFrame, *file);
    dateLabel->setText(photoDate(currentPage));
}

void AlbumView::Tap_Sound() { TapSound(); }

}  // namespace seaglow
