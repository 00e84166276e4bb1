#pragma once

#include <functional>
#include <string>

namespace stage {

/// What the game says of itself while it runs.
enum class Report { Debug, Error, Missing, Sound, Music };

using ReportSink = std::function<void(Report, const std::string&)>;

/// Without a sink, errors go to standard error and everything else nowhere.
void setReportSink(ReportSink sink);
void report(Report kind, const std::string& text);

/// printf into a string.
[[gnu::format(printf, 1, 2)]] std::string format(const char* pattern, ...);
[[gnu::format(printf, 1, 2)]] void logDebug(const char* pattern, ...);
[[gnu::format(printf, 1, 2)]] void logError(const char* pattern, ...);

/// Logs an error the first time that it comes up under `key`.
void logErrorOnce(const std::string& key, const std::string& text);
/// A file, slot, bone or animation that was asked for and can't be had. Each name is reported once.
void reportMissing(const std::string& name, const std::string& reason);
/// Lets everything that is reported once be reported again.
void forgetReports();

}  // namespace stage
