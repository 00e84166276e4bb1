#include "storage/Files.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <climits>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <map>
#include <mutex>
#include <thread>

#include "storage/Log.h"

namespace stage {
namespace {

constexpr std::string_view TemporaryEnd = ".tmp";

/// 64 bits that no other process is likely to draw, whatever its process id.
unsigned long long randomBits() {
    unsigned long long bits = 0;
    if (::getrandom(&bits, sizeof bits, 0) != sizeof bits) {
        bits = static_cast<unsigned long long>(std::chrono::steady_clock::now().time_since_epoch().count()) ^
               reinterpret_cast<std::uintptr_t>(&bits);
    }
    return bits;
}

/// Whether a call failed only because the file system can't do it that way, so that another way may do.
bool cannotDoThat(int error) {
    return error == EINVAL || error == ENOSYS || error == ENOTSUP || error == EOPNOTSUPP || error == EPERM;
}

/// Makes the folder's names, as they are now, last through a power cut. Leaves the cause of a failure in errno. A
/// file system that has no way to sync a folder keeps its names without one.
bool syncFolder(const std::filesystem::path& folder) {
    const int descriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0) return false;
    const bool synced = ::fsync(descriptor) == 0 || errno == EINVAL || errno == ENOTSUP || errno == EOPNOTSUPP;
    const int error = errno;
    ::close(descriptor);
    errno = error;
    return synced;
}

/// A file of its own, beside the one that it is to become, that nothing else writes into. While it lives it is locked,
/// so that the clean-up of another copy of the game, whatever its process id, leaves it alone. Gone with this object,
/// unless it has been given its final name. Each call that fails leaves the cause in errno.
class TemporaryFile {
public:
    explicit TemporaryFile(const std::filesystem::path& beside) {
        // The process id tells the clean-up whose it is; the random bits keep it apart from a process of the same id
        // in another pid namespace.
        for (int attempt = 0; attempt < 3 && descriptor_ < 0; ++attempt) {
            name_ = format("%s.%d-%016llx%s", beside.c_str(), ::getpid(), randomBits(), TemporaryEnd.data());
            descriptor_ = ::open(name_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
            if (descriptor_ < 0 && errno != EEXIST) break;
        }
        if (descriptor_ >= 0) ::flock(descriptor_, LOCK_EX | LOCK_NB);  // where files can't be locked, none is
    }
    ~TemporaryFile() {
        const int error = errno;
        if (descriptor_ >= 0) {
            if (!isNamed_) ::unlink(name_.c_str());
            ::close(descriptor_);
        }
        errno = error;
    }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    /// Writes the whole content and syncs it.
    bool write(std::string_view content) const {
        if (descriptor_ < 0) return false;
        while (!content.empty()) {
            const ssize_t written = ::write(descriptor_, content.data(), content.size());
            if (written < 0 && errno == EINTR) continue;
            if (written < 0) return false;
            if (written == 0) {
                errno = EIO;  // a write that makes no progress sets no errno of its own
                return false;
            }
            content.remove_prefix(static_cast<size_t>(written));
        }
        return ::fsync(descriptor_) == 0;
    }

    /// Gives it the final name, over whatever had it.
    bool rename(const std::filesystem::path& path) {
        isNamed_ = ::rename(name_.c_str(), path.c_str()) == 0;
        return isNamed_;
    }

    /// Gives it the final name unless something already has it, in which case errno is EEXIST. Of the ways that
    /// refuse to replace, the quicker ones are tried first; the last works on every file system.
    bool renameExclusively(const std::filesystem::path& path) {
        if (::renameat2(AT_FDCWD, name_.c_str(), AT_FDCWD, path.c_str(), RENAME_NOREPLACE) == 0) return isNamed_ = true;
        if (!cannotDoThat(errno)) return false;
        // A file system that can't refuse in the rename itself can still refuse a second link of one name.
        if (::link(name_.c_str(), path.c_str()) == 0) {
            ::unlink(name_.c_str());
            return isNamed_ = true;
        }
        if (!cannotDoThat(errno)) return false;
        // Else the name is taken with an empty file of this writer's own, which the content then replaces.
        const int claim = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (claim < 0) return false;
        ::close(claim);
        if (rename(path)) return true;
        const int error = errno;
        ::unlink(path.c_str());
        errno = error;
        return false;
    }

private:
    std::string name_;
    int descriptor_ = -1;
    bool isNamed_ = false;
};

/// The process that writes a temporary file of this name, if it is one: "name.PID-RANDOM.tmp", or "name.PID.tmp" as
/// older versions wrote them.
std::optional<pid_t> writerOf(std::string_view name) {
    if (!name.ends_with(TemporaryEnd)) return std::nullopt;
    name.remove_suffix(TemporaryEnd.size());
    const size_t dot = name.rfind('.');
    if (dot == std::string_view::npos || dot == 0 || dot + 1 == name.size()) return std::nullopt;
    std::string_view writer = name.substr(dot + 1);
    if (const size_t dash = writer.find('-'); dash != std::string_view::npos) {
        const std::string_view bits = writer.substr(dash + 1);
        if (bits.empty() || bits.find_first_not_of("0123456789abcdef") != std::string_view::npos) return std::nullopt;
        writer = writer.substr(0, dash);
    }
    pid_t process = 0;
    const auto [end, error] = std::from_chars(writer.data(), writer.data() + writer.size(), process);
    if (error != std::errc() || end != writer.data() + writer.size() || process <= 0) return std::nullopt;
    return process;
}

/// A copy of the game that writes into our folder runs as our user, so a process that can't be signalled is not one.
bool hasEnded(pid_t process) { return process == ::getpid() || ::kill(process, 0) != 0; }

/// Whether a writer still holds the temporary file, as it does until it is done: a process of another pid namespace
/// may have the id of one that has ended here, or even ours.
bool isHeld(const std::filesystem::path& file) {
    const int descriptor = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (descriptor < 0) return false;
    const bool held = ::flock(descriptor, LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    ::close(descriptor);
    return held;
}

/// A name that stays in the folder it is looked for in: no folder of its own, no way up, not absolute.
bool isPlainName(std::string_view name) {
    return !name.empty() && name != "." && name != ".." &&
           name.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos;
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
    TemporaryFile temporary(path);
    if (temporary.write(content) && temporary.rename(path) && syncFolder(path.parent_path())) return true;
    cause = std::strerror(errno);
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
    TemporaryFile temporary(folder / names.front());
    if (!temporary.write(content)) {
        cause = std::strerror(errno);
        return std::nullopt;
    }
    for (const std::string& name : names) {
        if (temporary.renameExclusively(folder / name)) {
            if (syncFolder(folder)) return folder / name;
            // Not kept for sure, so not kept: no one has been told of it yet.
            cause = std::strerror(errno);
            ::unlink((folder / name).c_str());
            return std::nullopt;
        }
        if (errno != EEXIST) break;  // the disk refuses, and would refuse every other name
    }
    cause = errno == EEXIST ? format("%s to %s are all taken", names.front().c_str(), names.back().c_str())
                            : std::strerror(errno);
    return std::nullopt;
}

namespace {

/// The folders that this process holds, each with the number of locks on it.
struct HeldFolders {
    std::mutex mutex;
    std::map<std::pair<dev_t, ino_t>, int> locks;
};

HeldFolders& heldFolders() {
    static HeldFolders held;
    return held;
}

}  // namespace

FolderLock::FolderLock(const std::filesystem::path& folder, std::chrono::milliseconds patience) {
    const int descriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    struct stat status {};
    if (descriptor < 0) return;
    if (::fstat(descriptor, &status) != 0) {
        ::close(descriptor);
        return;
    }
    auto& [mutex, locks] = heldFolders();
    const std::scoped_lock guard(mutex);
    folder_ = {status.st_dev, status.st_ino};
    if (const auto held = locks.find(folder_); held != locks.end()) {
        ++held->second;  // this process has it already
        ::close(descriptor);
        isHeld_ = true;
        return;
    }
    const auto giveUp = std::chrono::steady_clock::now() + patience;
    int locked = -1;
    while ((locked = ::flock(descriptor, LOCK_EX | LOCK_NB)) != 0 &&
           (errno == EINTR || (errno == EWOULDBLOCK && std::chrono::steady_clock::now() < giveUp))) {
        if (errno == EWOULDBLOCK) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    if (locked != 0) {
        const std::string why = errno == EWOULDBLOCK ? format("another process has held it for %lld ms",
                                                              static_cast<long long>(patience.count()))
                                                     : std::strerror(errno);
        logErrorOnce("lock " + folder.string(),
                     format("Can't lock %s: %s; writing into it all the same", folder.c_str(), why.c_str()));
        ::close(descriptor);
        return;
    }
    descriptor_ = descriptor;
    locks[folder_] = 1;
    isHeld_ = true;
}

FolderLock::~FolderLock() {
    if (!isHeld_) return;
    auto& [mutex, locks] = heldFolders();
    const std::scoped_lock guard(mutex);
    if (--locks[folder_] == 0) locks.erase(folder_);
    if (descriptor_ >= 0) ::close(descriptor_);
}

void removeStaleTemporaryFiles(const std::filesystem::path& folder) {
    std::error_code error;  // a folder that can't be read has nothing to remove
    for (std::filesystem::directory_iterator entry(folder, error), end; !error && entry != end;
         entry.increment(error)) {
        const auto writer = writerOf(entry->path().filename().native());
        std::error_code ignored;
        if (writer && entry->is_regular_file(ignored) && !entry->is_symlink(ignored) && hasEnded(*writer) &&
            !isHeld(entry->path())) {
            remove(entry->path(), ignored);
        }
    }
}

}  // namespace stage
