#include "storage/Files.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <climits>
#include <cstring>
#include <fstream>

#include "storage/Log.h"

namespace stage {
namespace {

/// Leaves the cause of a failure in errno.
bool writeAndSync(const std::filesystem::path& path, std::string_view content) {
    const int file = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (file < 0) return false;
    while (!content.empty()) {
        const ssize_t written = ::write(file, content.data(), content.size());
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) break;
        content.remove_prefix(static_cast<size_t>(written));
    }
    const bool synced = content.empty() && ::fsync(file) == 0;
    return ::close(file) == 0 && synced;
}

constexpr std::string_view TemporaryEnd = ".tmp";

std::string temporaryName(const std::filesystem::path& path) {
    // The process id keeps two copies of the game out of each other's temporary file.
    return format("%s.%d%s", path.c_str(), ::getpid(), TemporaryEnd.data());
}

/// The process that writes a temporary file of this name, if it is one.
std::optional<pid_t> writerOf(std::string_view name) {
    if (!name.ends_with(TemporaryEnd)) return std::nullopt;
    name.remove_suffix(TemporaryEnd.size());
    const size_t dot = name.rfind('.');
    if (dot == std::string_view::npos || dot == 0 || dot + 1 == name.size()) return std::nullopt;
    pid_t process = 0;
    const auto [end, error] = std::from_chars(name.data() + dot + 1, name.data() + name.size(), process);
    if (error != std::errc() || end != name.data() + name.size() || process <= 0) return std::nullopt;
    return process;
}

/// A copy of the game that writes into our folder runs as our user, so a process that can't be signalled is not one.
bool hasEnded(pid_t process) { return process == ::getpid() || ::kill(process, 0) != 0; }

/// A name that stays in the folder it is looked for in: no folder of its own, no way up, not absolute.
bool isPlainName(std::string_view name) {
    return !name.empty() && name != "." && name != ".." &&
           name.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos;
}

/// Gives `temporary` the name `path` unless something already has it, in which case errno is EEXIST.
bool renameExclusively(const std::string& temporary, const std::filesystem::path& path) {
    if (::renameat2(AT_FDCWD, temporary.c_str(), AT_FDCWD, path.c_str(), RENAME_NOREPLACE) == 0) return true;
    if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP) return false;
    // A file system that can't refuse in the rename itself can still refuse a second link of one name.
    if (::link(temporary.c_str(), path.c_str()) != 0) return false;
    ::unlink(temporary.c_str());
    return true;
}

}  // namespace

std::optional<std::filesystem::path> Files::find(const std::string& name) const {
    if (!isPlainName(name)) return std::nullopt;
    for (const auto& folder : searchPaths_) {
        std::error_code ignored;
        if (auto path = folder / name; is_regular_file(path, ignored)) return path;
    }
    return std::nullopt;
}

bool Files::exists(const std::string& name) const {
    if (!isPlainName(name)) return false;
    std::array<char, PATH_MAX> path{};
    for (const auto& folder : searchPaths_) {
        const std::string_view base = folder.native();
        const bool needsSlash = !base.empty() && !base.ends_with('/');
        if (base.size() + needsSlash + name.size() >= path.size()) {
            if (find(name)) return true;
            continue;
        }
        char* end = std::copy(base.begin(), base.end(), path.begin());
        if (needsSlash) *end++ = '/';
        *std::copy(name.begin(), name.end(), end) = '\0';
        struct stat file {};
        if (::stat(path.data(), &file) == 0 && S_ISREG(file.st_mode)) return true;
    }
    return false;
}

std::optional<std::filesystem::path> Files::findAsset(const std::string& name) const {
    auto path = find(name);
    if (!path) {
        reportMissing(name, name.empty() || isPlainName(name) ? "there is no such file"
                                                              : "its name leads out of the asset folder");
    }
    return path;
}

std::optional<std::string> readFile(const std::filesystem::path& path) {
    std::error_code error;
    const auto size = file_size(path, error);
    if (error) return std::nullopt;
    std::string content(size, '\0');
    if (!std::ifstream(path, std::ios::binary).read(content.data(), static_cast<std::streamsize>(size))) {
        return std::nullopt;
    }
    return content;
}

bool writeFileSafely(const std::filesystem::path& path, std::string_view content, std::string& cause) {
    std::error_code ignored;  // the write below fails then, and says why
    create_directories(path.parent_path(), ignored);
    const std::string temporary = temporaryName(path);
    if (writeAndSync(temporary, content) && ::rename(temporary.c_str(), path.c_str()) == 0) return true;
    cause = std::strerror(errno);
    ::unlink(temporary.c_str());
    return false;
}

bool writeFileSafely(const std::filesystem::path& path, std::string_view content) {
    std::string cause;
    if (writeFileSafely(path, content, cause)) return true;
    logErrorOnce("write " + path.parent_path().string(), format("Can't write %s: %s", path.c_str(), cause.c_str()));
    return false;
}

std::optional<std::filesystem::path> writeNewFile(const std::filesystem::path& folder,
                                                  const std::vector<std::string>& names, std::string_view content,
                                                  std::string& cause) {
    if (names.empty()) {
        cause = "there is no name to give it";
        return std::nullopt;
    }
    std::error_code ignored;  // the write below fails then, and says why
    create_directories(folder, ignored);
    const std::string temporary = temporaryName(folder / names.front());
    if (!writeAndSync(temporary, content)) {
        cause = std::strerror(errno);
        ::unlink(temporary.c_str());
        return std::nullopt;
    }
    for (const std::string& name : names) {
        if (renameExclusively(temporary, folder / name)) return folder / name;
        if (errno != EEXIST) break;  // the disk refuses, and would refuse every other name
    }
    cause = errno == EEXIST ? format("%s to %s are all taken", names.front().c_str(), names.back().c_str())
                            : std::strerror(errno);
    ::unlink(temporary.c_str());
    return std::nullopt;
}

FolderLock::FolderLock(const std::filesystem::path& folder)
    : descriptor_(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
    if (descriptor_ < 0) return;
    while (::flock(descriptor_, LOCK_EX) != 0 && errno == EINTR) {
    }
}

FolderLock::~FolderLock() {
    if (descriptor_ >= 0) ::close(descriptor_);
}

void removeStaleTemporaryFiles(const std::filesystem::path& folder) {
    std::error_code error;  // a folder that can't be read has nothing to remove
    for (std::filesystem::directory_iterator entry(folder, error), end; !error && entry != end;
         entry.increment(error)) {
        const auto writer = writerOf(entry->path().filename().native());
        std::error_code ignored;
        if (writer && entry->is_regular_file(ignored) && !entry->is_symlink(ignored) && hasEnded(*writer)) {
            remove(entry->path(), ignored);
        }
    }
}

}  // namespace stage
