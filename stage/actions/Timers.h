#pragma once

#include <functional>
#include <string>
#include <vector>

namespace stage {

/// Sixtieths of a second do not add up exactly; a time this close to its end has reached it.
inline constexpr double TimeTolerance = 1e-4;

/// The pending callbacks of one node, each under a key.
class Timers {
public:
    enum Repeat { Once, EveryFrame };

    template <class T>
    static std::string keyOf(void (T::*member)()) {
        return {reinterpret_cast<const char*>(&member), sizeof member};
    }

    /// Does nothing while a timer with that key is pending.
    void add(std::string key, float delay, Repeat repeat, std::function<void()> callback);
    void cancel(const std::string& key);
    void cancelAll();

    /// Lets the timers asked for so far count the coming frame. Later ones wait for the next.
    void arm();
    void step(double seconds);

private:
    struct Timer {
        std::string key;
        double remaining;
        Repeat repeat;
        std::function<void()> callback;
        bool armed = false;
        bool over = false;
    };

    std::vector<Timer> timers_;
};

}  // namespace stage
