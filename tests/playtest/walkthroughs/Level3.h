#pragma once

#include <span>
#include <vector>

#include "Driver.h"
#include "Walkthroughs.h"

namespace seaglow {

/// One thing that the player does in level 3. It returns when the level is ready for the next.
struct TreatmentMove {
    int step;
    const char* name;
    void (*play)(Driver&);
};

/// In the order of play. The last move of each step leads to its reward screen.
std::span<const TreatmentMove> treatmentMoves();

/// The moves again, in steps so small that one that was broken off can be played again from its start: a bottle, a
/// squeeze of the dropper, a germ each. Their round is the treatment step.
std::vector<PlayStep> treatmentSteps();

/// The moves of a step and its reward screen's OK, until the next step answers.
void playTreatmentStep(Driver& game, int step);

/// Holds the microscope's knob until the spot is at `place`.
void steerSpot(Driver& game, Vec2 place);
/// Finds all the germs and leaves the microscope.
void searchSlide(Driver& game);

}  // namespace seaglow
