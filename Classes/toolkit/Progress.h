#pragma once

#include "Globals.h"
#include "storage/Store.h"

namespace seaglow {

/// As another copy of the game on the same saves may have stored it.
inline void loadLastCompleteLevel() {
    stage::store().takeInChanges();
    LastCompleteLevel = stage::store().getInt("LastCompleteLevel");
}

/// Replaces what was stored, also with a lower number.
inline void saveLastCompleteLevel(int level) {
    LastCompleteLevel = level;
    stage::store().save("LastCompleteLevel", level);
}

/// Notes that the album has been shown. Returns whether that is the first time since the last level was completed.
inline bool noteAlbumShown() {
    constexpr int LastLevel = 6;
    if (LastCompleteLevel != LastLevel) return false;
    saveLastCompleteLevel(LastLevel + 1);
    return true;
}

}  // namespace seaglow
