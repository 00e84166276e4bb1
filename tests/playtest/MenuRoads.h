#pragma once

#include <functional>
#include <string>
#include <vector>

#include "Driver.h"

// A search off the menus' main road: the playthrough of the menus is broken off at every step and at the moments that
// matter inside it, the player presses something else, and then goes on to the start of a level. Every branch must
// end with a level entered by touch, and nothing that cannot be seen may answer on the way.

namespace seaglow {

/// Which screen the player is looking at.
enum class Showing { Splash, MainMenu, LevelStory, LevelSelection, Album, Languages, Level };

/// One move of the menus' playthrough. Each can be played again from its start, and leaves the game where the next
/// one begins.
struct MenuStep {
    std::string name;
    Showing screen;
    std::function<void(Driver&)> play;
};

/// From the splash to the start story of level 1, with that many photos in the album.
const std::vector<MenuStep>& menuPlaythrough(int photos);

/// Where in a step the player breaks off.
enum class MenuMoment {
    StepStart,
    Pulse,         // a button that was just pressed pulses
    PopupOpening,  // the album, the language popup or the level story is opening
    FadeClosing,   // a scene change has begun
    FadeOpening,   // the scenes have swapped, and the fade opens on the new one
};

struct MenuFork {
    int photos;
    /// In the playthrough.
    int step;
    MenuMoment moment;
    /// Frames since the step began, in a fresh game.
    long frame;
    /// Whether the step had been played to its end by then.
    bool stepIsDone;
    /// What shows at that frame.
    Showing screen;
};

/// A button, or a place where one is or was: on another page, parked, shrunk away or without a picture.
struct MenuPlace {
    const char* name;
    Vec2 place;
    /// A button that has no picture, and answers all the same.
    bool isBlankOnPurpose = false;
};

struct MenuDeviation {
    enum Kind { Tap, BackKey, Background, Nothing } kind;
    MenuPlace place = {};
};

struct MenuBranch {
    MenuFork fork;
    MenuDeviation deviation;
};

/// Plays the playthrough once, and finds every fork in it.
std::vector<MenuFork> findMenuForks(int photos);

/// Every place of the screen at the fork, and of the screens beneath it; the back key; a trip to the background.
std::vector<MenuBranch> menuBranchesAt(const MenuFork& fork);

/// The places of a screen and of those beneath it.
std::vector<MenuPlace> placesOn(Showing screen);

/// Plays the branch in a fresh game. Gives what a child would notice as wrong; nothing if all is well.
std::vector<std::string> walkMenuBranch(const MenuBranch& branch);

std::string describe(const MenuFork& fork);
std::string describe(const MenuBranch& branch);
const char* nameOf(Showing screen);
const char* nameOf(MenuMoment moment);

}  // namespace seaglow
