#pragma once

#include <filesystem>

#include "Host.h"
#include "input/Device.h"

namespace seaglow {

/// The host on a desktop. It has no advertisements, its gallery is a folder, and the main menu's back key quits.
class DesktopHost : public Host, public stage::Device {
public:
    explicit DesktopHost(std::filesystem::path galleryFolder);

    bool wantsToQuit() const { return wantsToQuit_; }

    bool callStatic(const HostCall& call) override;
    std::optional<int> callOnResult(const HostCall& getter, const std::string& method,
                                    const std::string& signature) override;

    std::string languageCode() override;
    void openUrl(const std::string& url) override;
    void showMessage(const std::string& title, const std::string& text) override;

private:
    /// Whether the gallery has the photo now.
    bool copyToGallery(const std::filesystem::path& photo) const;

    std::filesystem::path galleryFolder_;
    bool wantsToQuit_ = false;
};

}  // namespace seaglow
