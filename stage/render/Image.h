#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "scene/Geometry.h"

namespace stage {

/// Pixels in main memory: premultiplied, top row first.
struct Image {
    enum class Alpha { Keep, Drop };

    int width = 0;
    int height = 0;
    std::vector<Colour> pixels;

    Colour at(int column, int row) const { return pixels[static_cast<size_t>(row) * width + column]; }

    /// Pixels per side, at most, of a picture that is loaded.
    static constexpr int LongestSide = 8192;

    static std::optional<Image> loadPng(const std::filesystem::path& path);
    /// The size of a PNG that has its head and its end, without decoding it, whatever its size.
    static std::optional<Size> measurePngHead(const std::filesystem::path& path);
    /// As above, for a picture of no more than LongestSide a side: one that can be loaded.
    static std::optional<Size> measurePng(const std::filesystem::path& path);
    /// Whether the file is a PNG with every part there, from its header to its end, each with its checksum right, and
    /// pixels that unpack whole, to as many bytes as its header says, with their own checksum right. What a damaged
    /// disk or a cut write leaves fails this, in the middle of the pixels too. Keeps none of the pixels, and is quicker
    /// than decoding.
    static bool isWholePng(const std::filesystem::path& path);
    /// The picture as a PNG file's content. Nothing, with the cause, if it can't be made.
    std::optional<std::string> encodePng(Alpha alpha, std::string& cause) const;
    /// Writes the whole file or nothing.
    bool savePng(const std::filesystem::path& path, Alpha alpha = Alpha::Keep) const;
    /// As above, but a failure is not logged: its cause is put into `cause`.
    bool savePng(const std::filesystem::path& path, Alpha alpha, std::string& cause) const;
};

}  // namespace stage
