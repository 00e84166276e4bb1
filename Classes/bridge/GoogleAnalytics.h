/*
 * Declares the analytics requests as static methods that return nothing, so a caller can't tell
 * from them whether the host took a request.
 */
#pragma once

#include <string>

namespace seaglow {

/// The game's calls to the host's analytics service.
class GoogleAnalytics {
public:
    static void setTrackUncaughtExceptions(bool on);
    static void setDispatchInterval(int seconds);
    static void setTrackerWithTrackingId(const std::string& id);
    static void setCustomDimension(int index, const std::string& value);
    static void sendScreen(const std::string& screen);
    static void sendEvent(const std::string& category, const std::string& action, const std::string& label, int value);
};

}  // namespace seaglow
