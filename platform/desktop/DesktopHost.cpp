#include "DesktopHost.h"

#include <SDL.h>

#include <memory>

#include "demoClass.h"
#include "storage/Files.h"
#include "storage/Log.h"

namespace seaglow {

DesktopHost::DesktopHost(std::filesystem::path galleryFolder) : galleryFolder_(std::move(galleryFolder)) {
    stage::removeStaleTemporaryFiles(galleryFolder_);  // left by copies that a killed game was writing
}

bool DesktopHost::callStatic(const HostCall& call) {
    if (call.method == "show_chartboost") {
        hostCallbacks::chartBoostClosed();
    } else if (call.method == "showInterstitialAd") {
        hostCallbacks::interstialAdClosed();
    } else if (call.method == "SaveImageToGallery") {
        return copyToGallery(std::get<std::string>(call.arguments.at(0)));
    } else if (call.method == "getInstance") {
        wantsToQuit_ = true;
    } else {
        return false;
    }
    return true;
}

std::optional<int> DesktopHost::callOnResult(const HostCall&, const std::string&, const std::string&) {
    return std::nullopt;
}

bool DesktopHost::copyToGallery(const std::filesystem::path& photo) const {
    constexpr size_t Tries = 20;  // names offered to the copy, as another copy of the game may take some
    const auto content = stage::readFile(stage::files().writableFolder() / photo.filename());
    if (!content) {
        stage::logError("Can't read %s for the gallery", photo.c_str());
        return false;
    }
    // The gallery may outlive the saves, and then holds older photos under the same names. A copy with the very same
    // bytes is this photo's own, made by a game that was stopped before it could note so.
    std::vector<std::string> names;
    for (int number = 1; names.size() < Tries; ++number) {
        std::string name =
            number == 1 ? photo.filename().string() : stage::format("%s (%d).png", photo.stem().c_str(), number);
        std::error_code ignored;
        if (!exists(symlink_status(galleryFolder_ / name, ignored))) {
            names.push_back(std::move(name));
        } else if (stage::readFile(galleryFolder_ / name) == content) {
            return true;
        }
    }
    std::string cause;
    if (stage::writeNewFile(galleryFolder_, names, *content, cause)) return true;
    // As every write into a folder, said once.
    stage::logErrorOnce("write " + galleryFolder_.string(),
                        stage::format("Can't write %s: %s", (galleryFolder_ / names.front()).c_str(), cause.c_str()));
    return false;
}

std::string DesktopHost::languageCode() {
    const std::unique_ptr<SDL_Locale, decltype(&SDL_free)> locales(SDL_GetPreferredLocales(), SDL_free);
    return locales && locales->language ? locales->language : "";
}

void DesktopHost::openUrl(const std::string& url) {
    if (SDL_OpenURL(url.c_str()) != 0) stage::logError("Can't open %s: %s", url.c_str(), SDL_GetError());
}

void DesktopHost::showMessage(const std::string& title, const std::string& text) {
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, title.c_str(), text.c_str(), nullptr);
}

}  // namespace seaglow
