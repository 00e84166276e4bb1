#pragma once

#include <memory>

#include "actions/Timers.h"

namespace stage {

class Node;

/// Something that happens to a node over a time. Its owner calls startWithTarget(), then update() at least once and
/// last with the full duration, then stop(). A repeated step goes through all that again.
class ActionStep {
public:
    explicit ActionStep(double duration = 0) : duration_(duration) {}
    virtual ~ActionStep() = default;
    ActionStep(const ActionStep&) = delete;
    ActionStep& operator=(const ActionStep&) = delete;

    double duration() const { return duration_; }
    bool hasEndedAt(double elapsed) const { return elapsed >= duration_ - TimeTolerance; }

    virtual void startWithTarget(Node& target) { target_ = &target; }
    /// `elapsed` is in seconds since the start. Under an ease it may run backwards and overshoot either end.
    virtual void update(double /*elapsed*/) {}
    virtual void stop() {}

protected:
    Node& target() const { return *target_; }
    void setDuration(double duration) { duration_ = duration; }

private:
    Node* target_ = nullptr;
    double duration_;
};

using Action = std::unique_ptr<ActionStep>;

}  // namespace stage
