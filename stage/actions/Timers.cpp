#include "actions/Timers.h"

#include <algorithm>

namespace stage {

void Timers::add(std::string key, float delay, Repeat repeat, std::function<void()> callback) {
    if (std::ranges::any_of(timers_, [&](const Timer& timer) { return !timer.over && timer.key == key; })) return;
    timers_.push_back({std::move(key), delay, repeat, std::move(callback)});
}

void Timers::cancel(const std::string& key) {
    for (Timer& timer : timers_) timer.over = timer.over || timer.key == key;
}

void Timers::cancelAll() {
    for (Timer& timer : timers_) timer.over = true;
}

void Timers::arm() {
    for (Timer& timer : timers_) timer.armed = true;
}

void Timers::step(double seconds) {
    // A callback may add timers and so move them all: hence the index, and the copy that is called.
    for (size_t i = 0; i < timers_.size(); ++i) {  // NOLINT(modernize-loop-convert)
        Timer& timer = timers_[i];
        if (timer.over || !timer.armed) continue;
        timer.remaining -= seconds;
        if (timer.remaining > TimeTolerance) continue;
        timer.over = timer.repeat == Once;
        const auto callback = timer.callback;
        callback();
    }
    std::erase_if(timers_, [](const Timer& timer) { return timer.over; });
}

}  // namespace stage
