#pragma once

#include <string>

namespace stage {

/// What only the machine that the game runs on can answer or do. The host implements it.
class Device {
public:
    virtual ~Device() = default;

    /// The language of the user's locale, such as "en".
    virtual std::string languageCode() = 0;
    virtual void openUrl(const std::string& url) = 0;
    virtual void showMessage(const std::string& title, const std::string& text) = 0;
};

Device& device();

}  // namespace stage
