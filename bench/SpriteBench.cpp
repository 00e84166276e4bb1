#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <glm/geometric.hpp>

#include "Driver.h"
#include "Marks.h"
#include "render/Renderer.h"

namespace seaglow {
namespace {

constexpr int Sprites = 1000;
constexpr int Width = AppDelegate::FirstWindowWidth;
constexpr int Height = AppDelegate::FirstWindowHeight;
constexpr int Frames = 300;
constexpr Vec2 Drift{6, 12};  // units a second, first one way and then back, so that no ball ever leaves the screen

/// A ball on a clear ground, so that it has to be blended.
Image ballPicture(int side) {
    Image ball{side, side, {}};
    const float radius = static_cast<float>(side) / 2;
    for (int i = 0; i < side * side; ++i) {
        const bool inside = glm::distance(Vec2(i % side, i / side) + 0.5F, Vec2(radius)) < radius;
        ball.pixels.push_back(inside ? Colour{255, 150, 180} : Transparent);
    }
    return ball;
}

/// So far from the edges that no ball drifting to and fro goes out of sight.
std::vector<Vec2> scatteredPlaces() {
    constexpr int Margin = 80;
    std::vector<Vec2> places(Sprites);
    for (Vec2& place : places) {
        place = {Margin + randomBelow(Width - 2 * Margin), Margin + randomBelow(Height - 2 * Margin)};
    }
    return places;
}

/// Runs an empty scene, one unit a pixel.
Scene& runEmptyScene() {
    director().clear();
    director().setDesignSize({Width, Height});
    director().replaceScene(std::make_unique<Scene>());
    return *director().runningScene();
}

Sprite* addBall(Scene& scene, const std::shared_ptr<Texture>& texture, Vec2 place) {
    Sprite* ball = scene.addChild(std::make_unique<Sprite>(texture));
    ball->setPosition(place);
    return ball;
}

/// The same balls through SDL's renderer: on the same driver, batched, filtered and blended alike.
class SdlBalls {
public:
    SdlBalls(const Image& picture, std::vector<Vec2> places)
        : side_(static_cast<float>(picture.width)), places_(std::move(places)) {
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengles2");
        SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
        window_ = SDL_CreateWindow("SDL", 0, 0, Width, Height, SDL_WINDOW_OPENGL);
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
        texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, picture.width,
                                     picture.height);
        SDL_UpdateTexture(texture_, nullptr, picture.pixels.data(), picture.width * 4);
        SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_BLEND);
    }
    ~SdlBalls() {
        SDL_DestroyRenderer(renderer_);
        SDL_DestroyWindow(window_);
        giveContextBack();
    }
    SdlBalls(const SdlBalls&) = delete;
    SdlBalls& operator=(const SdlBalls&) = delete;

    bool works() const { return texture_ != nullptr; }
    /// An empty frame, which makes SDL's context the current one.
    void takeContext() {
        SDL_RenderClear(renderer_);
        SDL_RenderFlush(renderer_);
        Renderer::finish();
    }
    void giveContextBack() { SDL_GL_MakeCurrent(gameWindow_, gameContext_); }

    /// A second one way, a second back, as the game's balls go.
    void step() {
        const Vec2 move = (frame_++ / 60 % 2 == 0 ? Drift : -Drift) / 60.F;
        for (Vec2& place : places_) place += move;
    }
    /// Hands SDL a copy of each ball, which it keeps until the flush.
    void batch() {
        SDL_RenderClear(renderer_);
        for (const Vec2 place : places_) {
            const SDL_FRect box{place.x - side_ / 2, place.y - side_ / 2, side_, side_};
            SDL_RenderCopyF(renderer_, texture_, nullptr, &box);
        }
    }
    /// Sets GL's state and draws.
    void flush() { SDL_RenderFlush(renderer_); }

private:
    SDL_Window* gameWindow_ = SDL_GL_GetCurrentWindow();
    SDL_GLContext gameContext_ = SDL_GL_GetCurrentContext();
    float side_;
    std::vector<Vec2> places_;
    int frame_ = 0;
    SDL_Window* window_;
    SDL_Renderer* renderer_;
    SDL_Texture* texture_;
};

using Clock = std::chrono::steady_clock;

double millisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

template <class Work>
double millisecondsOf(Work work) {
    const auto start = Clock::now();
    work();
    return millisecondsSince(start);
}

double median(std::vector<double> values) {
    std::ranges::sort(values);
    return values.at(values.size() / 2);
}

/// A frame's time, phase by phase. Collecting and cutting are ours alone. `gl` is the time spent in the GL calls,
/// which set state and hand the driver its vertices, and `finish` the wait for the driver to have drawn them.
struct Phases {
    std::vector<double> step, collect, cut, batch, gl, finish, own, cpu, whole;

    void add(const Renderer::Phases& drawing) {
        collect.push_back(drawing.collect);
        cut.push_back(drawing.cut);
        batch.push_back(drawing.batch);
        gl.push_back(drawing.gl);
    }
    /// What the program does on the CPU without the GL calls, and with them.
    void sum() {
        own.push_back(step.back() + collect.back() + cut.back() + batch.back());
        cpu.push_back(own.back() + gl.back());
    }
    void report(benchmark::State& state, const char* end) const {
        const auto named = [end](const char* name) { return std::string(name) + end; };
        state.counters[named("step_us")] = 1000 * median(step);
        state.counters[named("collect_us")] = 1000 * median(collect);
        state.counters[named("cut_us")] = 1000 * median(cut);
        state.counters[named("batch_us")] = 1000 * median(batch);
        state.counters[named("gl_us")] = 1000 * median(gl);
        state.counters[named("finish_us")] = 1000 * median(finish);
        state.counters[named("own_us")] = 1000 * median(own);
        state.counters[named("cpu_us")] = 1000 * median(cpu);
    }
};

/// The two take turns frame by frame, so whatever else the machine does slows both. A ratio up to 1 is good.
void MovingSpritesAgainstSdl(benchmark::State& state) {
    const Driver game;
    const Image picture = ballPicture(static_cast<int>(state.range()));
    const auto texture = std::make_shared<Texture>(picture);
    const std::vector<Vec2> places = scatteredPlaces();
    Scene& scene = runEmptyScene();
    for (const Vec2 place : places) {
        addBall(scene, texture, place)->run(forever(moveBy(1, Drift), moveBy(1, -Drift)));
    }
    // Before SDL's context is made, as the renderer's programs belong to the one that is current when it is.
    renderer().measurePhases(true);
    SdlBalls sdl(picture, places);
    if (!sdl.works()) return state.SkipWithError(SDL_GetError());

    Phases ours;
    Phases theirs;
    for ([[maybe_unused]] auto frame : state) {
        sdl.takeContext();
        auto start = Clock::now();
        theirs.step.push_back(millisecondsOf([&] { sdl.step(); }));
        theirs.collect.push_back(0);
        theirs.cut.push_back(0);
        theirs.batch.push_back(millisecondsOf([&] { sdl.batch(); }));
        theirs.gl.push_back(millisecondsOf([&] { sdl.flush(); }));
        theirs.finish.push_back(millisecondsOf(Renderer::finish));
        theirs.whole.push_back(millisecondsSince(start));
        theirs.sum();
        sdl.giveContextBack();

        start = Clock::now();
        ours.step.push_back(millisecondsOf([] { director().step(); }));
        director().draw();
        ours.add(renderer().phases());
        ours.finish.push_back(millisecondsOf(Renderer::finish));
        ours.whole.push_back(millisecondsSince(start));
        ours.sum();
        state.SetIterationTime(ours.whole.back() / 1000);
    }
    renderer().measurePhases(false);
    ours.report(state, "");
    theirs.report(state, "_sdl");
    state.counters["ms"] = median(ours.whole);
    state.counters["sdl_ms"] = median(theirs.whole);
    state.counters["ratio"] = median(ours.whole) / median(theirs.whole);
    state.counters["cpu_ratio"] = median(ours.cpu) / median(theirs.cpu);
    state.counters["draw_calls"] = renderer().drawCalls();
}
BENCHMARK(MovingSpritesAgainstSdl)
    ->Arg(16)
    ->Arg(64)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(Frames);

/// Each unseen sprite lies between two seen ones and has another texture, so drawing it would break their batch.
void UnseenSprites(benchmark::State& state, void (*putAway)(Sprite*)) {
    const Driver game;
    const auto seen = std::make_shared<Texture>(ballPicture(16));
    const auto unseen = std::make_shared<Texture>(ballPicture(16));
    const std::vector<Vec2> places = scatteredPlaces();
    Scene& alone = runEmptyScene();
    for (const Vec2 place : places) addBall(alone, seen, place);
    director().draw();
    const int callsWithout = renderer().drawCalls();

    Scene& mixed = runEmptyScene();
    for (const Vec2 place : places) {
        addBall(mixed, seen, place);
        putAway(addBall(mixed, unseen, place));
    }
    for ([[maybe_unused]] auto frame : state) {
        director().draw();
        Renderer::finish();
    }
    state.counters = {{"draw_calls", renderer().drawCalls()},
                      {"ratio", static_cast<double>(renderer().drawCalls()) / callsWithout}};
    if (renderer().drawCalls() > callsWithout) state.SkipWithError("unseen sprites add draw calls");
}

void parkSprite(Sprite* sprite) { park(sprite); }
void hideSprite(Sprite* sprite) { sprite->setVisible(false); }
BENCHMARK_CAPTURE(UnseenSprites, parked, parkSprite)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(20);
BENCHMARK_CAPTURE(UnseenSprites, hidden, hideSprite)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(20);

}  // namespace
}  // namespace seaglow
