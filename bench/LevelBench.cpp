#include <benchmark/benchmark.h>

#include "Driver.h"
#include "render/Renderer.h"

namespace seaglow {
namespace {

/// From nothing cached to the first frame drawn, which is when the pictures are decoded.
void BuildLevel(benchmark::State& state) {
    for ([[maybe_unused]] auto round : state) {
        state.PauseTiming();
        std::optional<Driver> game(std::in_place);
        director().draw();
        Renderer::finish();
        state.ResumeTiming();
        game->openLevel(static_cast<int>(state.range()));
        director().draw();
        Renderer::finish();
        state.PauseTiming();
        game.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BuildLevel)->DenseRange(1, 6)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

}  // namespace
}  // namespace seaglow
