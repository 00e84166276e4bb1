#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <utility>

#include "actions/Actions.h"
#include "scene/Node.h"

namespace stage {
namespace {

/// A step made of others. It goes no further once one of them has stopped the target's actions.
class Composite : public ActionStep {
public:
    void startWithTarget(Node& target) override {
        ActionStep::startWithTarget(target);
        epoch_ = target.actionEpoch();
    }

protected:
    bool isCancelled() const { return target().actionEpoch() != epoch_; }

    /// Takes a step to its end. Returns whether to go on.
    bool finish(ActionStep& step) const {
        if (!isCancelled()) step.update(step.duration());
        if (!isCancelled()) step.stop();
        return !isCancelled();
    }

private:
    unsigned epoch_ = 0;
};

/// Runs its steps one after the other, and goes round them `rounds` times. The arithmetic of time is that of a chain of
/// rounds each of which is a chain of the steps, so that a repeat of a sequence goes the same way as one object as it
/// would as two.
class Chain : public Composite {
public:
    static constexpr std::uint64_t Endless = std::numeric_limits<std::uint64_t>::max();

    Chain(std::vector<Action> steps, std::uint64_t rounds)
        : current_(steps.front().get()), rounds_(rounds), steps_(std::move(steps)) {
        for (const Action& step : steps_) roundDuration_ += step->duration();
        setDuration(rounds == Endless ? std::numeric_limits<double>::infinity()
                                      : roundDuration_ * static_cast<double>(rounds));
    }

    /// The steps of a sequence that has not started, to be taken into another chain; none for any other step.
    static std::vector<Action> stepsOfSequence(Action& step) {
        auto* chain = dynamic_cast<Chain*>(step.get());
        return chain && chain->rounds_ == 1 ? std::move(chain->steps_) : std::vector<Action>{};
    }

    void startWithTarget(Node& target) override {
        Composite::startWithTarget(target);
        round_ = 0;
        roundStart_ = 0;
        startRound();
    }

    void update(double elapsed) override {
        // The last round is left to stop(), because an ease may overshoot the end and come back.
        while (round_ + 1 < rounds_ && elapsed - roundStart_ >= roundDuration_ - TimeTolerance) {
            if (!isCancelled()) updateRound(roundDuration_);
            if (!isCancelled()) current().stop();
            if (isCancelled()) return;
            roundStart_ += roundDuration_;
            ++round_;
            startRound();
        }
        if (isCancelled()) return;
        const double local = elapsed == duration() ? roundDuration_ : elapsed - roundStart_;
        updateRound(round_ == 0 ? local : std::max(local, 0.));
    }

    void stop() override { current().stop(); }
    void prefetch() const override { prefetchAction(current_); }

private:
    ActionStep& current() const { return *current_; }

    void startRound() {
        index_ = 0;
        current_ = steps_.front().get();
        stepStart_ = 0;
        current().startWithTarget(target());
    }

    /// `elapsed` is in seconds since the round started.
    void updateRound(double elapsed) {
        // The last step is left to stop(), as the last round is.
        while (index_ + 1 < steps_.size() && current().hasEndedAt(elapsed - stepStart_)) {
            if (!finish(current())) return;
            stepStart_ += current().duration();
            current_ = steps_[++index_].get();
            current().startWithTarget(target());
        }
        if (isCancelled()) return;
        const double local = elapsed == roundDuration_ ? current().duration() : elapsed - stepStart_;
        current().update(index_ == 0 ? local : std::max(local, 0.));
    }

    // What a step reads comes first.
    std::uint32_t index_ = 0;  // of the current step in the round
    ActionStep* current_ = nullptr;
    double stepStart_ = 0;   // in the round
    double roundStart_ = 0;  // since the chain started
    double roundDuration_ = 0;
    std::uint64_t round_ = 0;
    std::uint64_t rounds_;
    std::vector<Action> steps_;
};

class Together : public Composite {
public:
    explicit Together(std::vector<Action> steps) : steps_(std::move(steps)) {
        for (const Action& step : steps_) setDuration(std::max(duration(), step->duration()));
    }

    void startWithTarget(Node& target) override {
        Composite::startWithTarget(target);
        running_.clear();
        for (const Action& step : steps_) {
            if (isCancelled()) return;
            running_.push_back(step.get());
            step->startWithTarget(target);
        }
    }

    void update(double elapsed) override {
        for (ActionStep*& step : running_) {
            if (isCancelled()) return;
            if (step->duration() < duration() && step->hasEndedAt(elapsed)) {
                finish(*std::exchange(step, nullptr));
            } else {
                step->update(elapsed);
            }
        }
        std::erase(running_, nullptr);
    }

    void stop() override {
        for (ActionStep* step : running_) step->stop();
    }

private:
    std::vector<Action> steps_;
    std::vector<ActionStep*> running_;
};

class Ease : public ActionStep {
public:
    using Curve = double (*)(double);

    Ease(Action step, Curve curve) : ActionStep(step->duration()), step_(std::move(step)), curve_(curve) {}

    void startWithTarget(Node& target) override { step_->startWithTarget(target); }
    void update(double elapsed) override {
        step_->update(elapsed == duration() ? elapsed : curve_(elapsed / duration()) * duration());
    }
    void stop() override { step_->stop(); }
    void prefetch() const override { prefetchAction(step_.get()); }

private:
    Action step_;
    Curve curve_;
};

constexpr double Overshoot = 1.70158;

double backIn(double t, double overshoot) { return t * t * ((overshoot + 1) * t - overshoot); }

double bounceOut(double t) {
    const auto arc = [t](double middle, double floor) {
        return 7.5625 * (t - middle / 2.75) * (t - middle / 2.75) + floor;
    };
    if (t < 1 / 2.75) return arc(0, 0);
    if (t < 2 / 2.75) return arc(1.5, 0.75);
    if (t < 2.5 / 2.75) return arc(2.25, 0.9375);
    return arc(2.625, 0.984375);
}

}  // namespace

Action sequence(std::vector<Action> steps) {
    if (steps.empty()) return wait(0);
    return std::make_unique<Chain>(std::move(steps), 1);
}

Action together(std::vector<Action> steps) { return std::make_unique<Together>(std::move(steps)); }

namespace {

/// A round that is a sequence gives its steps to the chain of rounds, which so has one object less to go through.
Action rounds(Action step, std::uint64_t count) {
    std::vector<Action> steps = Chain::stepsOfSequence(step);
    if (steps.empty()) steps = listOfSteps(std::move(step));
    return std::make_unique<Chain>(std::move(steps), count);
}

}  // namespace

Action repeat(unsigned times, Action step) {
    if (times == 0) return wait(0);
    return rounds(std::move(step), times);
}

Action forever(Action step) {
    // A round that takes no time would never let the frame end.
    constexpr float ShortestRound = 1 / 60.F;
    if (step->duration() < ShortestRound) step = together(std::move(step), wait(ShortestRound));
    return rounds(std::move(step), Chain::Endless);
}

Action easeBackIn(Action step) {
    return std::make_unique<Ease>(std::move(step), [](double t) { return backIn(t, Overshoot); });
}

Action easeBackOut(Action step) {
    return std::make_unique<Ease>(std::move(step), [](double t) { return 1 - backIn(1 - t, Overshoot); });
}

Action easeBackInOut(Action step) {
    return std::make_unique<Ease>(std::move(step), [](double t) {
        constexpr double Wider = Overshoot * 1.525;
        return t < 0.5 ? backIn(2 * t, Wider) / 2 : 1 - backIn(2 - 2 * t, Wider) / 2;
    });
}

Action easeBounceInOut(Action step) {
    return std::make_unique<Ease>(std::move(step), [](double t) {
        return t < 0.5 ? (1 - bounceOut(1 - 2 * t)) / 2 : (1 + bounceOut(2 * t - 1)) / 2;
    });
}

Action easeSineOut(Action step) {
    return std::make_unique<Ease>(std::move(step), [](double t) { return std::sin(t * std::numbers::pi / 2); });
}

}  // namespace stage
