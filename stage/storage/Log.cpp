/*
 * Passes messages to a single sink; while none is set, errors go to stderr and the rest are
 * dropped. logErrorOnce() and reportMissing() share one set of keys, so a key used by either
 * silences both until forgetReports() empties it.
 */
#include "storage/Log.h"

#include <cstdarg>
#include <cstdio>
#include <set>

namespace stage {
namespace {

ReportSink currentSink;
std::set<std::string> reported;

std::string formatList(const char* pattern, va_list arguments) {
    // Measuring uses up an argument list, so it gets a copy and the real pass keeps the original.
    va_list again;
    va_copy(again, arguments);
    const int length = std::vsnprintf(nullptr, 0, pattern, again);
    va_end(again);
    std::string text(length > 0 ? length : 0, '\0');
    // The terminator lands on the string's own: "%d ms" with 250 measures 6 and writes 7 bytes.
    std::vsnprintf(text.data(), text.size() + 1, pattern, arguments);
    return text;
}

}  // namespace

void setReportSink(ReportSink sink) { currentSink = std::move(sink); }

void report(Report kind, const std::string& text) {
    if (currentSink) {
        currentSink(kind, text);
    } else if (kind == Report::Error) {
        std::fprintf(stderr, "%s\n", text.c_str());
    }
}

std::string format(const char* pattern, ...) {
    va_list arguments;
    va_start(arguments, pattern);
    std::string text = formatList(pattern, arguments);
    va_end(arguments);
    return text;
}

void logDebug(const char* pattern, ...) {
    // Saves the formatting, as report() would drop the text anyway.
    if (!currentSink) return;
    va_list arguments;
    va_start(arguments, pattern);
    report(Report::Debug, formatList(pattern, arguments));
    va_end(arguments);
}

void logError(const char* pattern, ...) {
    va_list arguments;
    va_start(arguments, pattern);
    report(Report::Error, formatList(pattern, arguments));
    va_end(arguments);
}

void logErrorOnce(const std::string& key, const std::string& text) {
    if (reported.insert(key).second) report(Report::Error, text);
}

void reportMissing(const std::string& name, const std::string& reason) {
    if (!reported.insert(name).second) return;
    report(Report::Error, "Going on without \"" + name + "\": " + reason);
    report(Report::Missing, name);
}

void forgetReports() { reported.clear(); }

}  // namespace stage
