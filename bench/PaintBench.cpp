#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

#include "DrawMakeover.h"
#include "Driver.h"
#include "Toolkit.h"
#include "render/Renderer.h"

namespace {
/// For each thread, since the graphics driver has threads of its own.
thread_local long allocations = 0;
}  // namespace

[[gnu::noinline]] void* operator new(std::size_t size) {
    ++allocations;
    if (void* memory = std::malloc(std::max<std::size_t>(size, 1))) return memory;
    throw std::bad_alloc();
}
[[gnu::noinline]] void operator delete(void* memory) noexcept { std::free(memory); }
[[gnu::noinline]] void operator delete(void* memory, std::size_t /*size*/) noexcept { std::free(memory); }

namespace seaglow {
namespace {

/// Until the graphics card has done its part too.
template <class Work>
double secondsFor(Work work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    Renderer::finish();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double medianOf(std::vector<double> values) {
    std::ranges::sort(values);
    return values[values.size() / 2];
}

/// A paint layer whose liner pattern covers the canvas, so that every pixel under a first stroke changes.
DrawMakeover& openPaintLayer(Driver& game) {
    director().replaceScene(DrawMakeover::createScene());
    game.wait(0.1);
    DrawMakeover& layer = *game.layer<DrawMakeover>();
    Sprite part("MU_BG.png");
    layer.create_EyeLiner(part, windowCentre());
    layer.currentKind = MakeupKind::EyeLiner;
    return layer;
}

/// A 200-unit move of the liner pen, the largest brush in play. It allocates nothing, and takes at most five uploads.
void PaintMove(benchmark::State& state) {
    Driver game;
    DrawMakeover& layer = openPaintLayer(game);
    layer.setBrushSize(0.9F);
    const TouchListener& finger = *layer.listeners().touch;
    const Touch move{.location = {460, 620}, .previousLocation = {300, 500}};
    finger.began(move);
    const Image blank{CanvasWidth, CanvasHeight, std::vector<Colour>(size_t{CanvasWidth} * CanvasHeight)};
    Texture bare(blank);

    std::vector<double> moves;
    std::vector<double> uploads;
    long allocated = 0;
    for ([[maybe_unused]] auto round : state) {
        bare.upload(blank.pixels.data());  // so that its pixels are as warm as the layer's
        uploads.push_back(secondsFor([&] { bare.upload(blank.pixels.data()); }));
        layer.Clear_EyeLiner();
        const long before = allocations;
        const double seconds = secondsFor([&] { finger.moved(move); });
        allocated += allocations - before;
        moves.push_back(seconds);
        state.SetIterationTime(seconds);
    }
    const double cost = medianOf(moves) / medianOf(uploads);
    state.counters["uploads"] = cost;
    state.counters["allocations"] = static_cast<double>(allocated);
    if (EyeLiner_Buffer.at(380, 560).a == 0) state.SkipWithError("nothing was painted");
    if (allocated > 0) state.SkipWithError("painting allocates");
    if (cost > 5) state.SkipWithError(format("a move takes %.1f uploads", cost).c_str());
}
BENCHMARK(PaintMove)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(100);

/// With the decoding of its picture. It takes less than two frames.
void PickColour(benchmark::State& state) {
    Driver game;
    DrawMakeover& layer = openPaintLayer(game);
    std::vector<double> picks;
    for ([[maybe_unused]] auto round : state) {
        game.wait(1.1);  // the pick lock
        const std::string file = getFormatedString("MU_Shadow0%d.png", static_cast<int>(picks.size()) + 1);
        picks.push_back(secondsFor([&] { layer.Change_EyeLiner(file); }));
        state.SetIterationTime(picks.back());
    }
    const double frames = medianOf(picks) / director().frameInterval();
    state.counters["frames"] = frames;
    if (frames >= 2) state.SkipWithError(format("a pick takes %.1f frames", frames).c_str());
}
BENCHMARK(PickColour)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(8);

}  // namespace
}  // namespace seaglow
