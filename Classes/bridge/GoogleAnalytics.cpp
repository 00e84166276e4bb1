/*
 * Turns each analytics request into a static call on one Java class of the host. The public
 * methods add the Java name, signature and arguments, and send passes them on. A call that fails
 * leaves only a debug line, so the game runs on without analytics.
 */
#include "GoogleAnalytics.h"

#include "Host.h"
#include "storage/Log.h"

namespace seaglow {
namespace {

// The signature must agree with the arguments in number, order and type: "(ILjava/lang/String;)V"
// goes with an int and then a string.
void send(const char* method, const char* signature, std::vector<HostCall::Argument> arguments) {
    // False can also mean that the host has the method but could not do what it was asked.
    if (!host().callStatic({"org/vantrel/lib/VantrelGoogleAnalytics", method, signature, std::move(arguments)})) {
        stage::logDebug("GoogleAnalyticsJni: Failed to find static method of %s", method);
    }
}

}  // namespace

void GoogleAnalytics::setTrackUncaughtExceptions(bool on) { send("setTrackUncaughtExceptions", "(Z)V", {on}); }

void GoogleAnalytics::setDispatchInterval(int seconds) { send("setDispatchInterval", "(I)V", {seconds}); }

void GoogleAnalytics::setTrackerWithTrackingId(const std::string& id) {
    send("setTrackerWithTrackingId", "(Ljava/lang/String;)V", {id});
}

void GoogleAnalytics::setCustomDimension(int index, const std::string& value) {
    send("setCustomDimension", "(ILjava/lang/String;)V", {index, value});
}

void GoogleAnalytics::sendScreen(const std::string& screen) {
    stage::logDebug("called");
    send("sendScreen", "(Ljava/lang/String;)V", {screen});
}

void GoogleAnalytics::sendEvent(const std::string& category, const std::string& action, const std::string& label,
                                int value) {
    send("sendEvent", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;I)V", {category, action, label, value});
}

}  // namespace seaglow
