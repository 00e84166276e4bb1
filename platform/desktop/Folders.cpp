/*
 * Works out where the game reads its assets and keeps its saves and photos: the assets by the
 * program's own place, the others by the XDG variables, with defaults below the home folder.
 * Nothing is created here, and a lookup that fails gives way to the next choice without a report.
 */
#include "Folders.h"

#include <SDL.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <string_view>

namespace seaglow {
namespace {

namespace fs = std::filesystem;

fs::path folderFromEnvironment(const char* variable, const fs::path& fallback) {
    const char* value = std::getenv(variable);
    // Only an absolute path counts: a variable that is unset, empty or relative gives the
    // fallback.
    return value && value[0] == '/' ? fs::path(value) : fallback;
}

fs::path home() { return folderFromEnvironment("HOME", fs::current_path()); }

/// Desktops name it in their own language, in a line such as XDG_PICTURES_DIR="$HOME/Bilder".
fs::path picturesFolder() {
    constexpr std::string_view Start = "XDG_PICTURES_DIR=\"";
    constexpr std::string_view Home = "$HOME/";
    std::ifstream lines(folderFromEnvironment("XDG_CONFIG_HOME", home() / ".config") / "user-dirs.dirs");
    for (std::string line; std::getline(lines, line);) {
        if (!line.starts_with(Start)) continue;
        // For "$HOME/Bilder" the start takes 18 characters and the last quote is at 30, so 12 are
        // kept; the next line drops "$HOME/" and leaves "Bilder".
        const std::string value = line.substr(Start.size(), line.rfind('"') - Start.size());
        // Joining an absolute path replaces what stands before it, so "/data/Photos" stays as it
        // is.
        return home() / (value.starts_with(Home) ? value.substr(Home.size()) : value);
    }
    return home() / "Pictures";
}

}  // namespace

fs::path assetFolder() {
    const std::unique_ptr<char, decltype(&SDL_free)> base(SDL_GetBasePath(), SDL_free);
    // Without a base path, the assets are sought relative to the current folder.
    const fs::path program = base ? base.get() : "";
    const fs::path beside = program / "assets";
    std::error_code ignored;
    return exists(beside, ignored) ? beside : (program / SEAGLOW_INSTALLED_ASSETS).lexically_normal();
}

bool holdsAssets(const fs::path& folder) {
    std::error_code ignored;
    return is_regular_file(folder / "MultiLanguage.plist", ignored);  // the first that the game reads
}

fs::path saveFolder() { return folderFromEnvironment("XDG_DATA_HOME", home() / ".local/share") / "seaglow-royale"; }

fs::path galleryFolder() { return folderFromEnvironment("XDG_PICTURES_DIR", picturesFolder()) / "Seaglow Royale"; }

}  // namespace seaglow
