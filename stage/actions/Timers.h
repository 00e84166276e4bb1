#pragma once

#include <cstdint>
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

    Timers() = default;
    ~Timers();
    Timers(const Timers&) = delete;
    Timers& operator=(const Timers&) = delete;

    template <class T>
    static std::string keyOf(void (T::*member)()) {
        return {reinterpret_cast<const char*>(&member), sizeof member};
    }

    /// Does nothing while a timer with that key is pending.
    void add(std::string key, float delay, Repeat repeat, std::function<void()> callback);
    void cancel(const std::string& key);
    void cancelAll();

    /// Begins a frame of all nodes' timers: those asked for so far count it, later ones wait for the next.
    static void beginFrame() { ++frame_; }
    /// Whether any node has a timer, pending or cancelled and not yet dropped.
    static bool anyKept() { return kept_ > 0; }
    void step(double seconds);

private:
    struct Timer {
        std::string key;
        double remaining;
        Repeat repeat;
        std::function<void()> callback;
        std::uint64_t firstFrame;  // that it counts
        bool over = false;
    };

    static inline std::uint64_t frame_ = 0;  // the one begun last
    static inline long kept_ = 0;            // the timers of this kind that are not empty
    std::vector<Timer> timers_;
};

}  // namespace stage
