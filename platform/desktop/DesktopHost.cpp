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
        copyToGallery(std::get<std::string>(call.arguments.at(0)));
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

void DesktopHost::copyToGallery(const std::filesystem::path& photo) const {
    const auto content = stage::readFile(stage::files().writableFolder() / photo.filename());
    if (!content) return stage::logError("Can't read %s for the gallery", photo.c_str());
    // The gallery may outlive the saves, and then holds older photos under the same names.
    std::filesystem::path copy = galleryFolder_ / photo.filename();
    std::error_code ignored;
    for (int number = 2; exists(copy, ignored); ++number) {
        copy.replace_filename(stage::format("%s (%d).png", photo.stem().c_str(), number));
    }
    stage::writeFileSafely(copy, *content);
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
