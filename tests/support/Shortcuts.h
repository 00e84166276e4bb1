#pragma once

#include <map>

#include "AlbumView.h"
#include "Driver.h"
#include "Globals.h"
#include "LevelScreen.h"
#include "storage/Files.h"

// Ways to a place in the game that spare a test the play before it.

namespace seaglow {

inline constexpr Vec2 LanguageButtonPlace{141, 1104};

/// Without its story, and ready to answer.
inline void openLevelSelection(Driver& game) {
    isFirstTimeLevelScreen = true;
    director().replaceScene(LevelScreen::createScene());
    game.wait(2.1);
}

inline void openAlbum(Driver& game) {
    openLevelSelection(game);
    game.tap(game.placeOf("Album_1.png"));
}

/// Of whatever is running. Waits until the print has flown away.
inline void capturePhotoNow(Driver& game) {
    AlbumView::CapturePhoto();
    game.wait(1.5);
}

inline std::filesystem::path photoPath(const std::filesystem::path& folder, int number) {
    return folder / format("Album_Photo_%d.png", number);
}

/// For each photo in the save folder, by number, how many copies the gallery beside it holds: pictures with the same
/// bytes, under one of the names that a copy of it gets ("Album_Photo_3.png", "Album_Photo_3 (2).png").
inline std::map<int, int> galleryCopies(const std::filesystem::path& saves) {
    std::map<int, int> copies;
    for (int number = 1; const auto& entry : std::filesystem::directory_iterator(saves)) {
        const std::string name = entry.path().filename();
        if (!entry.is_regular_file() || std::sscanf(name.c_str(), "Album_Photo_%d.png", &number) != 1 ||
            photoPath("", number) != name) {
            continue;
        }
        const auto bytes = readFile(entry.path());
        int& count = copies[number];
        std::error_code noGallery;
        for (const auto& copy : std::filesystem::directory_iterator(saves / "gallery", noGallery)) {
            const std::string copyName = copy.path().filename();
            const std::string stem = format("Album_Photo_%d", number);
            const bool isCopyName =
                copyName == stem + ".png" || (copyName.starts_with(stem + " (") && copyName.ends_with(").png"));
            if (isCopyName && readFile(copy.path()) == bytes) ++count;
        }
    }
    return copies;
}

}  // namespace seaglow
