#pragma once

#include <filesystem>

#include "Screen.h"

namespace seaglow {

/// The album, which shows the player's photos one at a time, and the camera and store behind it. Photos are numbered
/// from 1; each is a file in the writable folder, with its name and date in the store.
class AlbumView : public Screen, public Creatable<AlbumView> {
public:
    // AlbumViewPhotos.cpp

    static int getNumberOfPhotos();
    /// Reserves the next number that no file has, and returns its file name. Files in the way join the album.
    static std::string getImageName();
    /// Today, as day/month/year.
    static std::string getDate();
    /// Photographs the running scene as it is now, and shows the print. If it can't be saved, nothing has happened.
    static void CapturePhoto();

    AlbumView();

private:
    static constexpr int PhotoTag = 999;

    /// Nothing if the store names no plain PNG file that exists.
    static std::optional<std::filesystem::path> photoFile(int number);
    static std::string photoDate(int number);
    /// Takes the place of the frame's last photo.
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
    int photoCount;
    int currentPage = 1;
};

/// The colour of the writing on photos and in the album.
inline constexpr Colour AlbumInk{112, 75, 190};

}  // namespace seaglow
