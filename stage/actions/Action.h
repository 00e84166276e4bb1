#pragma once

#include <cstddef>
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
    /// Asks the processor for what the next update() reads besides this step itself: a frame steps every node, and
    /// their actions have mostly left the caches since the frame before.
    virtual void prefetch() const {}

protected:
    Node& target() const { return *target_; }
    void setDuration(double duration) { duration_ = duration; }

private:
    Node* target_ = nullptr;
    double duration_;
};

using Action = std::unique_ptr<ActionStep>;

inline constexpr std::size_t CacheLine = 64;

/// Asks the processor for the start of a step, which is where what update() reads lies, in most steps a little more
/// than one cache line.
inline void prefetchAction(const ActionStep* step) {
    __builtin_prefetch(step);
    __builtin_prefetch(reinterpret_cast<const char*>(step) + CacheLine);
}

}  // namespace stage
