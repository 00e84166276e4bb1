#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "Driver.h"

// How the game is played, by touch alone. A step that does not come about throws PlayError.

namespace seaglow {

// The level frame.

/// Listens to the story that is open, or about to open, until it closes.
void hearStory(Driver& game);
/// Presses the reward screen's OK as soon as it answers.
void acceptReward(Driver& game);
/// The skip button, YES and OK.
void skipRound(Driver& game);
/// From the splash to a level selection that answers, past its story.
void reachLevelSelection(Driver& game);
/// From a level selection that answers to the level's start story.
void enterLevel(Driver& game, int level);

// The spray popup.

/// Drags a bottle, 1 to 8, from its shelf to the bowl, and waits until the next can be taken.
void dropBottleInBowl(Driver& game, int bottle);
/// From a spray popup that is open, or about to open, until it has closed with the spray mixed.
void mixSpray(Driver& game);

// Each plays its level from the start story until the level selection is the running scene.

void playLevel(Driver& game, int level);
void playLevel1(Driver& game);
void playLevel2(Driver& game);
void playLevel3(Driver& game);
void playLevel4(Driver& game);
void playLevel5(Driver& game);
void playLevel6(Driver& game);

/// Opens a level, plays it, and breaks off after `seconds`, perhaps with a finger still down.
void playPartOfLevel(Driver& game, int level, double seconds);

/// One move of a playthrough, such as a tool's use or a reward screen's OK. It begins and ends with no finger down,
/// and a player who broke it off can play it again from its start.
struct PlayStep {
    std::string name;
    /// Counts from 1. The start story is in round 0, and the end story in the round after the last.
    int round;
    std::function<void(Driver&)> play;
    /// The pictures and the sounds of its tools, and the character's animations that they bring about, which have no
    /// business on screen or in the ear once its round is over.
    std::vector<std::string> leftovers = {};
    /// The picture of the tool that the step takes up, if it takes one.
    std::string tool = {};
};

/// A level's playthrough as a table: from the start story, still to open, until level selection is the running
/// scene. Playing its steps in order is playing the level.
const std::vector<PlayStep>& playthrough(int level);
/// Rounds that a player finishes, by play or by skipping.
int roundsOf(int level);

struct LevelWalkthrough {
    const char* scene;
    void (*play)(Driver&);
};

inline constexpr std::array<LevelWalkthrough, 6> Walkthroughs{{
    {"Phase1", playLevel1},
    {"Phase2", playLevel2},
    {"Phase3", playLevel3},
    {"Phase4", playLevel4},
    {"Makeup_View", playLevel5},
    {"DressUp", playLevel6},
}};

}  // namespace seaglow
