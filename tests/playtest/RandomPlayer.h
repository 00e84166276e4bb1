#pragma once

#include <random>

#include "Driver.h"

namespace seaglow {

/// A child who mashes the screen: taps, drags, second fingers, the back key, shakes, and trips to the background.
class RandomPlayer {
public:
    RandomPlayer(Driver& game, unsigned seed) : game_(game), dice_(seed) {}

    /// One gesture. No finger is down afterwards.
    void mash();
    /// Opens the level, plays it properly for a random while, and mashes from there until it is left or `seconds`
    /// have passed in all.
    void visitLevel(int level, double seconds);
    /// Leaves the running level, as a patient player could: skips through it to its end story, or else presses the
    /// home button or the back key until it goes, and waits until it is left. Throws PlayError if that can't be done.
    void finishLevel();

private:
    enum class WayOut { Skipping, HomeButton, BackKey };

    float between(float low, float high) { return std::uniform_real_distribution(low, high)(dice_); }
    bool chance(float share) { return between(0, 1) < share; }
    Vec2 anywhere() { return {between(Board.x, Board.right()), between(Board.y, Board.top())}; }
    /// Mostly on something small enough to be a tool or a button.
    Vec2 somethingShown();
    void dragAbout();

    Driver& game_;
    std::mt19937 dice_;
};

}  // namespace seaglow
