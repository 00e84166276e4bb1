#include "actions/Timers.h"

#include <algorithm>

namespace stage {

Timers::~Timers() {
    if (!timers_.empty()) --kept_;
}

void Timers::add(std::string key, float delay, Repeat repeat, std::function<void()> callback) {
    if (std::ranges::any_of(timers_, [&](const Timer& timer) { return !timer.over && timer.key == key; })) return;
    if (timers_.empty()) ++kept_;
    timers_.push_back({std::move(key), delay, repeat, std::move(callback), frame_ + 1});
}

void Timers::cancel(const std::string& key) {
    for (Timer& timer : timers_) timer.over = timer.over || timer.key == key;
}

void Timers::cancelAll() {
    for (Timer& timer : timers_) timer.over = true;
}

void Timers::step(double seconds) {
    if (timers_.empty()) return;
    // A callback may add timers and so move them all: hence the index. The callback is moved out while it runs, as a
    // copy of it might allocate, and back if it is to run again.
    for (size_t i = 0; i < timers_.size(); ++i) {  // NOLINT(modernize-loop-convert)
        Timer& timer = timers_[i];
        if (timer.over || timer.firstFrame > frame_) continue;
        timer.remaining -= seconds;
        if (timer.remaining > TimeTolerance) continue;
        timer.over = timer.repeat == Once;
        std::function<void()> callback = std::move(timer.callback);
        callback();
        if (!timers_[i].over) timers_[i].callback = std::move(callback);
    }
    std::erase_if(timers_, [](const Timer& timer) { return timer.over; });
    if (timers_.empty()) --kept_;
}

}  // namespace stage
