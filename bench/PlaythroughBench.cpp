#include <benchmark/benchmark.h>
#include <malloc.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <fstream>

#include "Allocations.h"
#include "Walkthroughs.h"

namespace seaglow {
namespace {

/// 0 stands for the menus.
void play(Driver& game, int level) { level == 0 ? reachLevelSelection(game) : Walkthroughs.at(level - 1).play(game); }

/// Measures the drawing twice in every second of play, each time beside a floor measured then, and reports the
/// dearest of those moments. Each figure is the fastest of a few, which a busy machine disturbs least. The two frames
/// after each such moment are stepped and drawn as in play, and what their stepping and drawing allocate is counted:
/// what the program allocates at the busiest moment and at the moment that allocates most, and what the GL driver
/// does. Over the whole level, every frame's step is looked at too: `allocating_steps` is the share of them that
/// allocate at all, as a new scene or picture does.
void BusiestMoment(benchmark::State& state) {
    constexpr int Every = 30;   // frames
    constexpr int Counted = 2;  // frames after each moment
    struct Moment {
        Driver::FrameCost cost;
        Allocations allocations = {};
        int drawn = 0;

        double perFrame(long Allocations::*kind) const {
            return drawn == 0 ? 0 : static_cast<double>(allocations.*kind) / drawn;
        }
        double oursPerFrame() const { return perFrame(&Allocations::ours); }
    };
    const auto level = static_cast<int>(state.range());
    for ([[maybe_unused]] auto round : state) {
        Driver game({.level = level});
        std::vector<Moment> moments;
        int frames = 0;
        long allocating = 0;
        Allocations step;
        game.stepGame = [&] {
            step = allocationsOf([] { director().step(); });
            allocating += static_cast<long>(step.ours > 0);
        };
        game.afterFrame = [&] {
            if (++frames % Every == 0) {
                moments.push_back({game.fastestDrawing(7)});
            } else if (frames % Every <= Counted && !moments.empty()) {
                const Allocations drawing = allocationsOf([] { director().draw(); });
                moments.back().allocations.ours += step.ours + drawing.ours;
                moments.back().allocations.driver += step.driver + drawing.driver;
                ++moments.back().drawn;
            }
        };
        play(game, level);
        game.afterFrame = nullptr;
        game.stepGame = [] { director().step(); };
        const auto floors = [](const Moment& moment) {
            return moment.cost.milliseconds / moment.cost.floorMilliseconds;
        };
        const auto busiest = std::ranges::max_element(moments, {}, floors);
        state.counters["ms"] = busiest->cost.milliseconds;
        state.counters["floor_ms"] = busiest->cost.floorMilliseconds;
        state.counters["floors"] = floors(*busiest);
        state.counters["at_s"] = static_cast<double>(busiest - moments.begin() + 1) * Every / 60;
        state.counters["allocs"] = busiest->oursPerFrame();
        state.counters["most_allocs"] = std::ranges::max_element(moments, {}, &Moment::oursPerFrame)->oursPerFrame();
        state.counters["gl_allocs"] = busiest->perFrame(&Allocations::driver);
        state.counters["allocating_steps"] = static_cast<double>(allocating) / frames;
    }
}
BENCHMARK(BusiestMoment)->DenseRange(0, 6)->Unit(benchmark::kSecond)->Iterations(1);

void PlayWithoutDrawing(benchmark::State& state) {
    const auto level = static_cast<int>(state.range());
    double played = 0;
    for ([[maybe_unused]] auto round : state) {
        Driver game({.level = level});
        play(game, level);
        played += game.time();
    }
    state.counters["game_seconds"] = {played, benchmark::Counter::kIsRate};
}
BENCHMARK(PlayWithoutDrawing)->DenseRange(0, 6)->Unit(benchmark::kMillisecond)->UseRealTime();

double residentMegabytes() {
    double total = 0;
    double resident = 0;
    std::ifstream("/proc/self/statm") >> total >> resident;
    return resident * static_cast<double>(sysconf(_SC_PAGESIZE)) / 1e6;
}

/// What the program has allocated and not freed, without the free memory that the heap keeps.
double heapInUseMegabytes() { return static_cast<double>(mallinfo2().uordblks) / 1e6; }

/// The peak is the whole process's, so run this one by itself.
void TenRounds(benchmark::State& state) {
    for ([[maybe_unused]] auto once : state) {
        Driver game;
        int frames = 0;
        game.afterFrame = [&] {
            if (++frames % 45 == 0) Driver::drawingCost(1);
        };
        reachLevelSelection(game);
        for (int round = 1; round <= 10; ++round) {
            for (int level = 1; level <= 6; ++level) {
                enterLevel(game, level);
                play(game, level);
                game.clearEvents();
            }
            if (round == 2 || round == 10) {
                // The game draws every frame, and the GL driver frees a deleted texture only once it draws again.
                Driver::drawingCost(1);
                state.counters[format("round_%d_MB", round)] = residentMegabytes();
                state.counters[format("round_%d_heap_MB", round)] = heapInUseMegabytes();
            }
        }
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        state.counters["peak_MB"] = static_cast<double>(usage.ru_maxrss) * 1024 / 1e6;
    }
}
BENCHMARK(TenRounds)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
}  // namespace seaglow
