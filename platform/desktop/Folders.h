#pragma once

#include <filesystem>

namespace seaglow {

/// Beside the program in a build folder, and under share/ once it is installed.
std::filesystem::path assetFolder();
/// Whether the folder holds the game's assets: without them there is nothing to play.
bool holdsAssets(const std::filesystem::path& folder);
std::filesystem::path saveFolder();
/// A folder of the game's in the user's pictures folder.
std::filesystem::path galleryFolder();

}  // namespace seaglow
