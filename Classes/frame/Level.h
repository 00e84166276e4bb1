#pragma once

#include <functional>

#include "StageNames.h"

namespace seaglow {

/// What Check_Reward_Popup asks of the level that is its parent.
class Level {
public:
    virtual ~Level() = default;

    virtual int levelNumber() const = 0;
    /// The start story has closed.
    virtual void ViewStart() {}
    /// The reward screen's OK: end the round as if it had been played, and go on.
    virtual void ViewSkip() {}
    /// An end story has closed that does not leave the level by itself.
    virtual void ViewEnd() {}
    /// For a level whose items can be done in any order. `item` counts from 1.
    virtual bool isCheckListFlagSet(int /*item*/) const { return false; }
    /// The player is on the way out: from now on the level answers nothing and starts nothing.
    virtual void startLeaving() {}
};

/// What Check_Reward_Popup asks of the parent of the level story.
class LevelStoryOpener {
public:
    virtual ~LevelStoryOpener() = default;

    virtual void levelStoryClosed() = 0;
};

/// Start-up says how the level selection is made, since the levels do not know the menus.
void setLevelSelectionFactory(std::function<std::unique_ptr<Scene>()> factory);
/// The way out of every level, through the round fade. Does nothing if the scene is changing already. The level that
/// is left starts leaving.
void goToLevelSelection();

}  // namespace seaglow
