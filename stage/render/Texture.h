#pragma once

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "render/Cutter.h"
#include "render/Image.h"

namespace stage {

enum class PixelFormat { RGBA8888, RGB888, RGB565, RGBA4444, RGB5A1, A8 };

/// Premultiplied pixels on the graphics card. The first row is the top of the picture.
class Texture {
public:
    /// An empty picture.
    explicit Texture(std::string name = {}) : name_(std::move(name)) {}
    explicit Texture(const Image& image);
    /// A PNG of a known size. It is decoded when it is first seen, so what waits off screen costs nothing.
    Texture(std::string name, std::filesystem::path file, Size size);
    virtual ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    /// Gives the texture new pixels, of which `contentSize` is the picture. Fails for a size of 0 or no pixels.
    bool initWithData(const void* pixels, PixelFormat format, int width, int height, Size contentSize);
    /// Replaces all pixels with ones of the same format and number.
    void upload(const void* pixels);

    const std::string& name() const { return name_; }
    Size size() const { return contentSize_; }
    int pixelsWide() const { return width_; }
    int pixelsHigh() const { return height_; }
    /// The share of the width and of the height that one pixel is, as texture coordinates count.
    Vec2 perPixel() const { return perPixel_; }
    PixelFormat pixelFormat() const { return format_; }

    // For the renderer.

    bool needsDecoding() const { return !undecodedFile_.empty(); }
    /// Decodes the files of these textures side by side, since a new screen shows many at once.
    static void decode(std::span<Texture* const> textures);
    /// 0 for an empty picture, and until it is decoded.
    unsigned glName() const { return glName_; }
    /// The part that is not clear, in pixels from the top left.
    const Rect& usedArea() const { return usedArea_; }
    bool isOpaque() const { return opaque_; }
    const AlphaCells& cells() const { return cells_; }

protected:
    /// Says what upload() will bring. A new texture stays an empty picture until then.
    void setLayout(PixelFormat format, int width, int height, Size contentSize);

private:
    void adopt(std::span<const Colour> pixels, int width, int height);

    std::string name_;
    std::filesystem::path undecodedFile_;
    unsigned glName_ = 0;
    int width_ = 0;
    int height_ = 0;
    Vec2 perPixel_{0, 0};
    Size contentSize_;
    PixelFormat format_ = PixelFormat::RGBA8888;
    Rect usedArea_;
    bool opaque_ = false;
    AlphaCells cells_;
};

/// A part of a texture.
struct SpriteFrame {
    std::shared_ptr<Texture> texture;
    Rect area;             // in pixels from the texture's top left; width and height as the picture is shown
    bool rotated = false;  // it lies in the texture turned clockwise by a quarter

    static SpriteFrame whole(std::shared_ptr<Texture> texture) {
        const Size size = texture ? texture->size() : Size{};
        return {std::move(texture), {0, 0, size.width, size.height}};
    }
    Size size() const { return {area.width, area.height}; }
};

}  // namespace stage
