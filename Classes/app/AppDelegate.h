#pragma once

#include "render/View.h"

namespace seaglow {

/// The game as its host sees it. It must go before the stage does.
class AppDelegate {
public:
    static constexpr int FirstWindowWidth = 540;
    static constexpr int FirstWindowHeight = 900;
    /// What the game draws in. It is stretched over the window.
    static constexpr stage::Size DesignSize{768, 1024};

    AppDelegate() = default;
    ~AppDelegate();
    AppDelegate(const AppDelegate&) = delete;
    AppDelegate& operator=(const AppDelegate&) = delete;

    static stage::GlAttributes glContextAttributes() { return {8, 8, 8, 8, 24, 8}; }

    /// Sets everything up and starts the splash. Makes a view if the host has not, which may throw ViewError.
    bool finishLaunching();
    void enterBackground();
    void enterForeground();
};

}  // namespace seaglow
