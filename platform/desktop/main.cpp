#include <SDL.h>
#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string_view>

#include "BuildSettings.h"
#include "Folders.h"
#include "GameLoop.h"
#include "Stage.h"
#include "scene/Director.h"
#include "storage/Log.h"

using namespace seaglow;

namespace {

constexpr const char* Title = "Seaglow Royale";

constexpr const char* Usage = R"(Usage: seaglow-royale [--help | --version]

Nurse a mermaid back to health, make her up, dress her and keep her photo.

  left mouse button, or a finger   touch
  Esc                              back; on the main menu, quit
  space bar                        shake
)";

void ignoreAlsaError(const char*, int, const char*, int, const char*, ...) {}

/// Where a display or a sound card is lacking, the game says so itself in one line.
void quietenSystemLibraries() {
    // Wayland can't be reached without one of these, and would complain if SDL tried.
    if (!std::getenv("XDG_RUNTIME_DIR") && !std::getenv("WAYLAND_DISPLAY")) {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11,kmsdrm");
    }
    if (void* setHandler = dlsym(RTLD_DEFAULT, "snd_lib_error_set_handler")) {
        reinterpret_cast<int (*)(decltype(&ignoreAlsaError))>(setHandler)(ignoreAlsaError);
    }
}

/// Says in one sentence why the game can't start.
struct CannotStart : std::runtime_error {
    using std::runtime_error::runtime_error;
};

void play() {
    quietenSystemLibraries();
    const std::filesystem::path assets = assetFolder();
    DesktopHost host(galleryFolder());
    setHost(&host);
    const stage::Stage stage(assets, saveFolder(), host);
    // The window shows nothing until the first frame, so a game that has no display or no assets stops unseen.
    stage::director().setView(std::make_unique<stage::View>(
        Title, AppDelegate::FirstWindowWidth, AppDelegate::FirstWindowHeight, AppDelegate::glContextAttributes()));
    if (!holdsAssets(assets)) {
        throw CannotStart(
            stage::format("The game can't start, as its pictures and sounds are not in %s.", assets.c_str()));
    }
    AppDelegate app;
    app.finishLaunching();
    GameLoop(app, host).run();
    setHost(nullptr);
}

}  // namespace

int main(int argc, char** argv) {
    const std::string_view option = argc > 1 ? argv[1] : "";
    if (option == "--help") {
        std::printf("%s\nSaves:   %s\nGallery: %s\n", Usage, saveFolder().c_str(), galleryFolder().c_str());
        return 0;
    }
    if (option == "--version") {
        std::printf("%s %s\n", Title, settings::Version);
        return 0;
    }
    if (argc > 1) {
        std::fprintf(stderr, "There is no option \"%s\". Try --help.\n", argv[1]);
        return 2;
    }
    try {
        play();
    } catch (const stage::ViewError& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    } catch (const CannotStart& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    return 0;
}
