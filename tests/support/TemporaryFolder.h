/*
 * Makes a folder with a unique name below the system's temporary path, and deletes it with all its
 * content on destruction.
 */
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

namespace seaglow {

/// A new, empty folder that goes with this object.
class TemporaryFolder {
public:
    TemporaryFolder() {
        std::string pattern = std::filesystem::temp_directory_path() / "seaglow-XXXXXX";
        // `mkdtemp` replaces the six X's in place, so `pattern` holds the real name afterwards.
        if (!mkdtemp(pattern.data())) throw std::runtime_error("can't make a temporary folder");
        path_ = pattern;
    }
    ~TemporaryFolder() {
        // Without the error code a failed removal would throw out of the destructor and end the
        // program.
        std::error_code ignored;
        remove_all(path_, ignored);
    }
    // A copy would delete the same folder a second time, under the other's feet.
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

}  // namespace seaglow
