#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace stage {

/// Where assets are found and where the game may write.
class Files {
public:
    Files(const std::filesystem::path& assetFolder, std::filesystem::path writableFolder)
        : searchPaths_{assetFolder}, writableFolder_(std::move(writableFolder)) {}

    const std::vector<std::filesystem::path>& searchPaths() const { return searchPaths_; }
    void setSearchPaths(std::vector<std::filesystem::path> folders) { searchPaths_ = std::move(folders); }
    const std::filesystem::path& writableFolder() const { return writableFolder_; }

    /// The file of that name in the first search path that has one. Every name that an asset holds comes through
    /// here, so a name is looked for only if it stays in the folder: a plain file name, with no folder of its own, no
    /// way up and no root.
    std::optional<std::filesystem::path> find(const std::string& name) const;
    /// As find(), without making the path, so that asking allocates nothing.
    bool exists(const std::string& name) const;
    /// As find(), but a file that is not there, or a name that leads out of the folder, is reported.
    std::optional<std::filesystem::path> findAsset(const std::string& name) const;

private:
    std::vector<std::filesystem::path> searchPaths_;
    std::filesystem::path writableFolder_;
};

Files& files();

std::optional<std::string> readFile(const std::filesystem::path& path);

/// Writes through a temporary file, so that whatever happens, a power cut too, the old content or the new one is there,
/// whole. Makes the folder if need be. A failure is logged once for each folder.
bool writeFileSafely(const std::filesystem::path& path, std::string_view content);
/// As above, but a failure is not logged: its cause is put into `cause`.
bool writeFileSafely(const std::filesystem::path& path, std::string_view content, std::string& cause);

/// As writeFileSafely(), but the content gets the first of `names` that nothing in the folder has, and is never
/// written over anything: the name is taken at once and for this writer alone, so that of two processes that want it
/// at the same moment one gets it and the other goes on to the next. Gives the path taken. Nothing, with the cause,
/// if the disk refused or every name was taken; then nothing is left behind.
std::optional<std::filesystem::path> writeNewFile(const std::filesystem::path& folder,
                                                  const std::vector<std::string>& names, std::string_view content,
                                                  std::string& cause);

/// Keeps a folder to this process while it lives: another process that asks for the same folder waits. For work that
/// looks at a folder and then writes into it, which no other copy of the game may do in between. Inside this process
/// it is had once: a lock taken while another on the same folder lives waits for nothing. If the folder can't be
/// opened there is no one to wait for, and nothing is held. Should another process keep it past `patience`, or the
/// file system have no locks, one line says so and nothing is held: the game does not stop for it.
class FolderLock {
public:
    explicit FolderLock(const std::filesystem::path& folder,
                        std::chrono::milliseconds patience = std::chrono::seconds(2));
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

private:
    std::pair<dev_t, ino_t> folder_{};
    int descriptor_ = -1;  // of the outermost lock
    bool isHeld_ = false;
};

/// Removes the temporary files that writeFileSafely() left in the folder when the game was killed in its midst: those
/// of a process that has ended, or of this one, that no writer holds. Nothing else is touched. Call it at start-up,
/// before anything is written there.
void removeStaleTemporaryFiles(const std::filesystem::path& folder);

}  // namespace stage
