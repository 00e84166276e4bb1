#pragma once

#include <array>

#include "scene/Geometry.h"

// State that the screens share. None of it is stored, and the values here are those before start-up.

namespace seaglow {

// Play.

/// The level last started; 0 while the main menu shows.
inline int WhichLevel = 1;
/// Mirrors the store. 7 means level 6, with the album shown since.
inline int LastCompleteLevel = 0;
/// Rounds of the current level that were finished by play.
inline int noOfSkipComplete = 0;
inline int Selected_Character = 1;

// Menus.

/// The sound switches: 1 is on.
inline int music = 1;
inline int effects = 1;
/// A main menu has started its music, and the player has not gone on since.
inline bool isMainScreen = false;
/// The level story has been told in this run.
inline bool isFirstTimeLevelScreen = false;
/// Entries of a screen since its last advertisement.
inline std::array<int, 5> uiCounter{};
enum UiCounterIndex { MainScreenEntries = 1, LevelScreenEntries = 2 };

// Layout.

/// The view in pixels.
inline float GlobalSizeX = 0;
inline float GlobalSizeY = 0;
inline stage::Size My_ScreenSize;
inline bool isIphone = false;
inline bool isIphone6 = false;
/// The tall-screen layout. Start-up turns it on for every device.
inline bool isIphone5 = false;
inline int I5_Width = 0;
inline int I5_Height = 0;
inline float BtnScaleX = 1;
inline float BtnScaleY = 1;

/// On a tall screen a layer is squeezed by this, so that its units come out square.
inline constexpr float TallSqueeze = 0.8F;
/// What makes a background fill a squeezed layer again.
inline constexpr float TallStretch = 1.25F;
/// How far a squeezed layer shows beyond the design area, above and below.
inline float tallScreenOffset() { return isIphone5 ? 130 : 0; }

/// A popup that the back key closes.
inline constexpr int PopupLayerTag = 2373;
/// A popup that the back key leaves alone.
inline constexpr int RewardPopupTag = 333;

}  // namespace seaglow
