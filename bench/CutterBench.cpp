#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <glm/geometric.hpp>

#include "AppDelegate.h"
#include "StageNames.h"
#include "render/Cutter.h"

namespace seaglow {
namespace {

constexpr int Quads = 1000;
constexpr int Rounds = 50;  // of cutting, and of the corners, for each measurement
const Vec2 Target{AppDelegate::FirstWindowWidth, AppDelegate::FirstWindowHeight};

AlphaCells ballCells(int side) {
    std::vector<Colour> pixels;
    const float radius = static_cast<float>(side) / 2;
    for (int i = 0; i < side * side; ++i) {
        const bool inside = glm::distance(Vec2(i % side, i / side) + 0.5F, Vec2(radius)) < radius;
        pixels.push_back(inside ? Colour{255, 150, 180} : Transparent);
    }
    return {pixels, side, side};
}

template <class Work>
double microsecondsOf(Work work) {
    const auto start = std::chrono::steady_clock::now();
    for (int round = 0; round < Rounds; ++round) work();
    return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count() / Rounds;
}

/// What the cutter costs for a frame of 1,000 balls, one texel a pixel, beside what drawing them takes anyway on
/// this side of GL: the corners of each on the target and in its texture, as the renderer makes its vertices.
/// 16-pixel balls are too small to be worth cutting, so the frame is not cut; 64-pixel ones are looked at for tiles
/// to leave out, though none of them is so opaque or so hidden that any can be.
void CuttingBallsAgainstCorners(benchmark::State& state) {
    const auto side = static_cast<float>(state.range());
    const AlphaCells cells = ballCells(static_cast<int>(side));
    std::vector<Outline> quads(Quads);
    for (Outline& quad : quads) {
        const Vec2 place{randomBelow(static_cast<int>(Target.x - side)),
                         randomBelow(static_cast<int>(Target.y - side))};
        quad.part = {0, 0, side, side};
        quad.toClip = makeTransform({-1, -1}, 0, 2.F / Target) * makeTransform(place);
        quad.frameArea = quad.part;
        quad.cells = &cells;
        quad.usedArea = quad.part;
        quad.canHide = true;
    }
    Cutter cutter;
    std::vector<std::pair<Vec2, Vec2>> corners;
    corners.reserve(4 * Quads);
    std::vector<double> cutting;
    std::vector<double> cornering;
    for ([[maybe_unused]] auto frame : state) {
        cutting.push_back(microsecondsOf([&] {
            cutter.cut(quads, Target);
            benchmark::DoNotOptimize(cutter.piecesOf(0).data());
        }));
        cornering.push_back(microsecondsOf([&] {
            corners.clear();
            for (const Outline& quad : quads) {
                const Rect& part = quad.part;
                for (const Vec2 corner : {Vec2{part.x, part.y}, Vec2{part.right(), part.y}, Vec2{part.x, part.top()},
                                          Vec2{part.right(), part.top()}}) {
                    corners.emplace_back(apply(quad.toClip, corner), corner / side);
                }
            }
            benchmark::DoNotOptimize(corners.data());
        }));
        state.SetIterationTime(cutting.back() / 1e6);
    }
    size_t pieces = 0;
    for (size_t quad = 0; quad < quads.size(); ++quad) pieces += cutter.piecesOf(quad).size();
    std::ranges::sort(cutting);
    std::ranges::sort(cornering);
    const double cut = cutting[cutting.size() / 2];
    const double copy = cornering[cornering.size() / 2];
    state.counters = {{"cut_us", cut},
                      {"corners_us", copy},
                      {"ratio", cut / copy},
                      {"pieces_per_quad", static_cast<double>(pieces) / Quads}};
}
BENCHMARK(CuttingBallsAgainstCorners)->Arg(16)->Arg(64)->UseManualTime()->Iterations(40);

}  // namespace
}  // namespace seaglow
