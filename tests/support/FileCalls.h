#pragma once

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <filesystem>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

// The tests are linked with --wrap, which sends the game's own calls of open, write, fsync, rename (of either kind),
// link and unlink through album/DiskFaultTest.cpp.

namespace seaglow {

/// If set, the process kills itself when it has passed that many moments of those calls: each call has two, the one
/// before it and the one after it.
inline std::optional<int> fileCallMomentsBeforeKill;
/// Every moment passed so far.
inline long fileCallMoments = 0;

/// Each of those calls passes this before it and after it.
inline void passFileCallMoment() {
    ++fileCallMoments;
    if (fileCallMomentsBeforeKill && (*fileCallMomentsBeforeKill)-- == 0) raise(SIGKILL);
}

/// One of those calls as it was made: what it was, the path that it named (for fsync and write, the path that the
/// descriptor was opened with; for a rename or a link, the new name) and its result.
struct FileCall {
    std::string call;
    std::string path;
    int result;
};

inline void PrintTo(const FileCall& call, std::ostream* out) {
    *out << call.call << ' ' << call.path << " = " << call.result;
}

/// If set, every call is added to it.
inline std::optional<std::vector<FileCall>> fileCallTrace;
/// If set, called after each call, as another process might act in the midst of the game's work.
inline std::function<void(const FileCall&)> afterFileCall;

/// A call that the file system refuses, as one that can't do it would: with this errno, on paths that start so. With
/// errno 0 the call does nothing and answers 0, as a write may on a full disk.
struct Refusal {
    std::string call;
    int error;
    std::string pathStart = "/";
};

inline std::vector<Refusal> fileCallRefusals;

/// Refuses those calls while it lives.
class RefusedFileCalls {
public:
    explicit RefusedFileCalls(std::vector<Refusal> refused) { fileCallRefusals = std::move(refused); }
    ~RefusedFileCalls() { fileCallRefusals.clear(); }
    RefusedFileCalls(const RefusedFileCalls&) = delete;
    RefusedFileCalls& operator=(const RefusedFileCalls&) = delete;
};

/// The errno with which that call on that path is refused, if it is.
inline std::optional<int> refusalOf(std::string_view call, std::string_view path) {
    for (const Refusal& refusal : fileCallRefusals) {
        if (refusal.call == call && path.starts_with(refusal.pathStart)) return refusal.error;
    }
    return std::nullopt;
}

/// The names given in the trace, by a rename or a link, after which their folder was not synced.
inline std::vector<std::string> namesLeftUnsynced(const std::vector<FileCall>& trace) {
    const auto folderOf = [](const std::string& path) { return std::filesystem::path(path).lexically_normal() / ""; };
    std::vector<std::string> unsynced;
    for (auto call = trace.begin(); call != trace.end(); ++call) {
        if (call->result != 0 || (call->call != "rename" && call->call != "renameat2" && call->call != "link")) {
            continue;
        }
        const auto folder = folderOf(std::filesystem::path(call->path).parent_path());
        const bool isSynced = std::any_of(call + 1, trace.end(), [&](const FileCall& later) {
            return later.call == "fsync" && later.result == 0 && folderOf(later.path) == folder;
        });
        if (!isSynced) unsynced.push_back(call->path);
    }
    return unsynced;
}

/// Neither a rename that refuses to replace nor a second link of a file, as on some network and user-space file
/// systems, or in a sandbox that forbids them.
inline const std::vector<Refusal> NoRenameNoReplaceNorLink{{"renameat2", EPERM}, {"link", EPERM}};

}  // namespace seaglow
