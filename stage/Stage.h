#pragma once

#include <filesystem>
#include <memory>

namespace stage {

class Device;

/// Owns the services that director(), input(), audio(), store() and their like give. The host keeps exactly one for
/// as long as the game runs.
class Stage {
public:
    /// `device` must outlive the stage.
    Stage(const std::filesystem::path& assetFolder, const std::filesystem::path& writableFolder, Device& device);
    ~Stage();
    Stage(const Stage&) = delete;
    Stage& operator=(const Stage&) = delete;

    struct Services;

private:
    std::unique_ptr<Services> services_;
};

}  // namespace stage
