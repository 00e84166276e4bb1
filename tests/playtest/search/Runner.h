#pragma once

#include <functional>
#include <vector>

#include "Driver.h"

// The search's core: a playthrough as a table of steps, played in a fresh game and broken off where a branch forks.

namespace seaglow {

/// Thrown from a frame, or before a step, to break off the playthrough where the branch forks.
struct ForkReached {};

/// A place in a playthrough: a step, and the frames since it began.
struct StepMoment {
    int step;
    long frame;
    bool operator==(const StepMoment&) const = default;
};

/// Plays a playthrough's steps in order, knows at every frame which step is playing and for how long, and breaks
/// off at the moment it is asked to. `Step` has a `play(Driver&)`.
template <class Step>
class StepRunner {
public:
    explicit StepRunner(const std::vector<Step>& steps) : steps_(steps) {}

    /// Plays from `first` to the end. Throws ForkReached at the moment to break off at, if one is set.
    void playFrom(Driver& game, size_t first) {
        for (step_ = first; step_ < steps_.size(); ++step_) {
            frameInStep_ = 0;
            if (breakOff_ && breakOff_->step == step() && breakOff_->frame == 0) throw reached();
            // A step that the player did meanwhile, or that a skip of its round laid out, is passed over.
            if constexpr (requires { isDone(steps_[step_], game); }) {
                if (isDone(steps_[step_], game)) {
                    if (passedOver) passedOver(step());
                    continue;
                }
            }
            if (began) began(step());
            steps_[step_].play(game);
            if (ended) ended(step());
        }
    }
    /// Called once a frame, from the game's `afterFrame`; throws ForkReached once the moment has come.
    void tick() {
        ++frameInStep_;
        if (breakOff_ && breakOff_->step == step() && breakOff_->frame > 0 && frameInStep_ >= breakOff_->frame)
            throw reached();
    }
    /// Sets the moment to break off at; the playthrough goes on past it once it has been reached.
    void breakOffAt(StepMoment moment) { breakOff_ = moment; }

    int step() const { return static_cast<int>(step_); }
    long frameInStep() const { return frameInStep_; }
    StepMoment now() const { return {step(), frameInStep_}; }
    const std::vector<Step>& steps() const { return steps_; }

    /// Told of each step that is taken up, of each that is played to its end, and of each that was done already.
    std::function<void(int)> began, ended, passedOver;

private:
    ForkReached reached() {
        breakOff_.reset();
        return {};
    }

    const std::vector<Step>& steps_;
    size_t step_ = 0;
    long frameInStep_ = 0;
    std::optional<StepMoment> breakOff_;
};

}  // namespace seaglow
