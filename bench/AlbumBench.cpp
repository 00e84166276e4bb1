#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <fstream>

#include "Shortcuts.h"
#include "render/Renderer.h"
#include "storage/Store.h"

namespace seaglow {
namespace {

constexpr int ManyPhotos = 500;

/// Leaves the game on the level selection, with many photos of the main menu.
void fillAlbum(Driver& game) {
    game.wait(4);
    capturePhotoNow(game);
    for (int number = 2; number <= ManyPhotos; ++number) {
        create_hard_link(photoPath(game.saveFolder(), 1), game.saveFolder() / AlbumView::getImageName());
    }
    openLevelSelection(game);
}

void drawFrame() {
    director().draw();
    Renderer::finish();
}

/// Sets all photos but the first aside, or brings them back.
void keepPhotos(const Driver& game, int photos) {
    const auto aside = game.saveFolder() / "aside";
    std::filesystem::create_directory(aside);
    for (int number = 2; number <= ManyPhotos; ++number) {
        const auto name = photoPath("", number);
        const bool isKept = number <= photos;
        std::error_code ignored;  // it is where it should be already
        std::filesystem::rename((isKept ? aside : game.saveFolder()) / name,
                                (isKept ? game.saveFolder() : aside) / name, ignored);
    }
}

/// From the tap to the first frame drawn.
double millisecondsToOpen(Driver& game, int photos) {
    keepPhotos(game, photos);
    const Vec2 button = game.placeOf("Album_1.png");
    const auto start = std::chrono::steady_clock::now();
    game.tap(button);
    drawFrame();
    const std::chrono::duration<double, std::milli> taken = std::chrono::steady_clock::now() - start;
    game.back();
    game.wait(2.1);
    return taken.count();
}

double residentMegabytes() {
    double total = 0;
    double resident = 0;
    std::ifstream("/proc/self/statm") >> total >> resident;
    return resident * getpagesize() / 1e6;
}

void OpenAlbum(benchmark::State& state) {
    Driver game;
    fillAlbum(game);
    millisecondsToOpen(game, ManyPhotos);  // loads the album's own pictures
    double one = 0;
    double many = 0;
    for ([[maybe_unused]] auto round : state) {
        one += millisecondsToOpen(game, 1);
        many += millisecondsToOpen(game, ManyPhotos);
    }
    state.counters["ms_for_1"] = {one, benchmark::Counter::kAvgIterations};
    state.counters["ms_for_500"] = {many, benchmark::Counter::kAvgIterations};
    state.counters["ratio"] = many / one;
    if (many > 2 * one) state.SkipWithError("500 photos take more than twice as long to open as one");
}
BENCHMARK(OpenAlbum)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(20);

void PageThroughAlbum(benchmark::State& state) {
    Driver game;
    fillAlbum(game);
    openAlbum(game);
    const auto turnPage = [&, arrow = game.placeOf("Album_Next.png")] {
        game.tap(arrow);
        drawFrame();
        game.clearEvents();
    };
    for (int page = 0; page < 20; ++page) turnPage();  // until the allocators have settled
    const double before = residentMegabytes();
    for ([[maybe_unused]] auto round : state) turnPage();
    const double growth = residentMegabytes() - before;
    state.counters["MB_before"] = before;
    state.counters["MB_grown"] = growth;
    // A photo takes 3 MB, and the allocator may hold on to a few that were freed.
    if (growth > 10) state.SkipWithError("paging grows memory");
}
BENCHMARK(PageThroughAlbum)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(ManyPhotos);

/// A photo of the main menu, from the tap to the print: drawing, the PNG, the file, the store and the gallery's copy,
/// each made to last through a power cut.
void TakePhoto(benchmark::State& state) {
    Driver game;
    game.wait(4);
    capturePhotoNow(game);  // loads what the print shows
    double taken = 0;
    for ([[maybe_unused]] auto round : state) {
        const auto start = std::chrono::steady_clock::now();
        AlbumView::CapturePhoto();
        taken += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        game.wait(1.5);
    }
    state.counters["ms_per_photo"] = {taken, benchmark::Counter::kAvgIterations};
}
BENCHMARK(TakePhoto)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(30);

}  // namespace
}  // namespace seaglow
