#pragma once

#include <filesystem>
#include <vector>

#include "Screen.h"

namespace seaglow {

/// The album, which shows the player's photos one at a time, and the camera and store behind it. Photos are numbered
/// from 1; each is a file in the writable folder, with its name and date in the store. The files are what counts: the
/// store only adds their dates and notes how far the gallery has got, and may be lost or lag behind. A file of a
/// photo's name that is not a whole PNG, each of its parts with its checksum right, is no photo.
class AlbumView : public Screen, public Creatable<AlbumView> {
public:
    // AlbumViewPhotos.cpp

    /// As the store has it, which may count photos whose files were never written.
    static int getNumberOfPhotos();
    /// The numbers of the photos whose files are whole, in order. These are the album's pages.
    static std::vector<int> photosKept();
    /// The file name that the next photo gets, unless another copy of the game takes it first: the first past every
    /// photo that nothing in the folder has.
    static std::string getImageName();
    /// Today, as day/month/year.
    static std::string getDate();
    /// Photographs the running scene as it is now, as the screen shows it, and shows the print. Returns whether the
    /// photo was kept; if not, one line says why and nothing else has happened.
    static bool CapturePhoto();
    /// Hands the gallery, in order, every photo that it has not been given yet, which a killed game or a failed copy
    /// leaves behind. A photo that it was given once is never given again, even if it has since been deleted there.
    /// The capture and the start of the game call it.
    static void fillGallery();

    AlbumView();

private:
    static constexpr int PhotoTag = 999;

    static std::filesystem::path photoFile(int number);
    /// The stored date, or else the day that the file was written.
    static std::string photoDate(int number);
    /// Takes the place of the frame's last photo, in its window whatever the photo's shape.
    static void putPhotoInto(Sprite* frame, const std::filesystem::path& file);
    static Label* writeOn(Sprite* frame, const std::string& text, Vec2 position);
    static void showInstantPhoto(Scene* scene, const std::filesystem::path& file);

    void addFirstPhoto();
    bool onTouchBegan() override;
    void turnTo(int page, Sprite* arrow);
    void changePhoto();
    void Tap_Sound();

    Sprite* background;
    Sprite* backButton;
    Sprite* albumFrame;
    Sprite* nextButton;
    Sprite* previousButton;
    Sprite* topFrame = nullptr;  // null, like its two labels, if no photo has a file
    Label* titleLabel = nullptr;
    Label* dateLabel = nullptr;
    Label* pageLabel;
    std::vector<int> pages;  // photo numbers
    int photoCount;
    int currentPage = 1;  // 1 to photoCount
};

/// The colour of the writing on photos and in the album.
inline constexpr Colour AlbumInk{112, 75, 190};

}  // namespace seaglow
