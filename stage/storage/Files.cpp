#include "storage/Files.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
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

}  // namespace

std::optional<std::filesystem::path> Files::find(const std::string& name) const {
    for (const auto& folder : searchPaths_) {
        std::error_code ignored;
        if (auto path = folder / name; is_regular_file(path, ignored)) return path;
    }
    return std::nullopt;
}

std::optional<std::filesystem::path> Files::findAsset(const std::string& name) const {
    auto path = find(name);
    if (!path) reportMissing(name, "there is no such file");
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

bool writeFileSafely(const std::filesystem::path& path, std::string_view content) {
    const std::filesystem::path folder = path.parent_path();
    std::error_code ignored;  // the write below fails then, and says why
    create_directories(folder, ignored);
    // The process id keeps two copies of the game out of each other's temporary file.
    const std::string temporary = format("%s.%d.tmp", path.c_str(), ::getpid());
    if (writeAndSync(temporary, content) && ::rename(temporary.c_str(), path.c_str()) == 0) return true;
    logErrorOnce("write " + folder.string(), format("Can't write %s: %s", path.c_str(), std::strerror(errno)));
    ::unlink(temporary.c_str());
    return false;
}

}  // namespace stage
