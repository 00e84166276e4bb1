#pragma once

#include "Screen.h"
#include "Toolkit.h"

namespace seaglow {

/// What the main menu and the level selection have alike. The back key comes on after a second.
class MenuScreen : public Screen {
protected:
    MenuScreen();

    /// Every third entry of a screen asks for an advertisement.
    static void countEntry(UiCounterIndex counter, const char* screenName);
    /// For a button that leaves the screen.
    void stopListening();
    static void Tap_Sound() { TapSound(); }
    static void Entry_Sound() { playEffect(""); }
};

}  // namespace seaglow
