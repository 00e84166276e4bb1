#pragma once

#include "LevelLayer.h"

namespace seaglow {

/// A level whose tools wait on a shelf, round by round, under a check list that sparkles whenever one is done.
class ShelfLevel : public LevelLayer {
protected:
    static constexpr int PopupZ = 200;

    using LevelLayer::LevelLayer;

    /// Counts from 1.
    virtual int currentRound() const = 0;

    /// The check list, skip and home, for the beginning of a touch.
    void pressButtons();
    void openCheckList() { showCheckList(PopupZ, currentRound()); }
    void openCheckListParticle();
    /// Sparkles, and sets the number of ticks on the check list.
    void tickOff(int done);
    void Tap_Sound() { TapSound(); }
};

}  // namespace seaglow
