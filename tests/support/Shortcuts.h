#pragma once

#include "AlbumView.h"
#include "Driver.h"
#include "Globals.h"
#include "LevelScreen.h"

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
inline void takePhoto(Driver& game) {
    AlbumView::CapturePhoto();
    game.wait(1.5);
}

inline std::filesystem::path photoPath(const std::filesystem::path& folder, int number) {
    return folder / format("Album_Photo_%d.png", number);
}

}  // namespace seaglow
