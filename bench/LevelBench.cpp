#include <benchmark/benchmark.h>

#include <chrono>

#include "Driver.h"

namespace seaglow {
namespace {

/// From nothing cached: the level's scene, and then its first frame, which is when the pictures are decoded.
void BuildLevel(benchmark::State& state) {
    double building = 0;
    double drawing = 0;
    for ([[maybe_unused]] auto round : state) {
        Driver game;
        // The GL driver compiles its shaders on first use, which in play the menus pay for.
        game.openLevel(1);
        Driver::drawingCost(1);
        director().replaceScene(std::make_unique<Scene>());
        game.wait(0.1);

        const auto start = std::chrono::steady_clock::now();
        game.openLevel(static_cast<int>(state.range()));
        building += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        drawing += Driver::drawingCost(1);
    }
    state.counters["build_ms"] = {building, benchmark::Counter::kAvgIterations};
    state.counters["first_frame_ms"] = {drawing, benchmark::Counter::kAvgIterations};
}
BENCHMARK(BuildLevel)->DenseRange(1, 6)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
}  // namespace seaglow
