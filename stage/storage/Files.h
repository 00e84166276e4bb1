#pragma once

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

    /// The file of that name in the first search path that has one. An absolute name stands for itself.
    std::optional<std::filesystem::path> find(const std::string& name) const;
    bool exists(const std::string& name) const { return find(name).has_value(); }
    /// As find(), but a file that is not there is reported.
    std::optional<std::filesystem::path> findAsset(const std::string& name) const;

private:
    std::vector<std::filesystem::path> searchPaths_;
    std::filesystem::path writableFolder_;
};

Files& files();

/// A name that stays in the folder it is looked for in: no folder of its own, no way up, not absolute. The files that
/// one asset names inside it must have such names.
bool isPlainName(std::string_view name);

std::optional<std::string> readFile(const std::filesystem::path& path);

/// Writes through a temporary file, so that whatever happens the old content or the new one is there, whole. Makes the
/// folder if need be. A failure is logged once for each folder.
bool writeFileSafely(const std::filesystem::path& path, std::string_view content);
/// As above, but a failure is not logged: its cause is put into `cause`.
bool writeFileSafely(const std::filesystem::path& path, std::string_view content, std::string& cause);

/// Removes the temporary files that writeFileSafely() left in the folder when the game was killed in its midst: those
/// of a process that has ended, or of this one. Nothing else is touched. Call it at start-up, before anything is
/// written there.
void removeStaleTemporaryFiles(const std::filesystem::path& folder);

}  // namespace stage
