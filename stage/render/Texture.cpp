/*
 * Puts pixels into GL textures and notes which part of them is not clear and whether all are
 * opaque. A picture from memory is uploaded at once; one from a file keeps just its path and size
 * until decode() reads it. Pixels from either source pass through adopt(), which uploads first and
 * measures after. Decoding may run on other threads, but the GL calls stay on the thread that
 * calls decode().
 */
#include "render/Texture.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <cmath>
#include <future>
#include <utility>

#include "render/Surface.h"
#include "storage/Log.h"

namespace stage {
namespace {

struct GlFormat {
    GLenum channels;
    GLenum type;
};

GlFormat glFormatOf(PixelFormat format) {
    switch (format) {
        case PixelFormat::RGBA8888: break;
        case PixelFormat::RGB888: return {GL_RGB, GL_UNSIGNED_BYTE};
        case PixelFormat::RGB565: return {GL_RGB, GL_UNSIGNED_SHORT_5_6_5};
        case PixelFormat::RGBA4444: return {GL_RGBA, GL_UNSIGNED_SHORT_4_4_4_4};
        case PixelFormat::RGB5A1: return {GL_RGBA, GL_UNSIGNED_SHORT_5_5_5_1};
        case PixelFormat::A8: return {GL_ALPHA, GL_UNSIGNED_BYTE};
    }
    return {GL_RGBA, GL_UNSIGNED_BYTE};
}

GLuint makeGlTexture() {
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    // The default minifying filter needs mipmaps, and core ES 2 samples sizes that are no power of
    // two only with clamped edges, so these settings are needed for the texture to be complete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return name;
}

/// With a rim of one pixel, into which filtering blends.
Rect usedAreaOf(std::span<const Colour> pixels, int width, int height) {
    int left = width;
    int right = -1;
    int top = height;
    int bottom = -1;
    for (int row = 0; row < height; ++row) {
        const auto line = pixels.subspan(static_cast<size_t>(row) * width, width);
        int first = 0;
        while (first < width && line[first].a == 0) ++first;
        if (first == width) continue;
        // Looks from the right no further than the widest row so far, since a shorter row can't
        // move the bound.
        int last = width - 1;
        while (last > right && line[last].a == 0) --last;
        left = std::min(left, first);
        right = std::max(right, last);
        top = std::min(top, row);
        bottom = row;
    }
    // The second corner lies past the last pixel, hence + 2. A single visible pixel in column 2 of
    // row 1 gives the corners {1, 0} and {4, 3}, three pixels each way. At the picture's edge the
    // rim reaches outside it.
    return right < 0 ? Rect{} : Rect::between({left - 1, top - 1}, {right + 2, bottom + 2});
}

}  // namespace

Texture::Texture(const Image& image) { adopt(image.pixels, image.width, image.height); }

Texture::Texture(std::string name, std::filesystem::path file, Size size)
    : name_(std::move(name)),
      undecodedFile_(std::move(file)),
      width_(static_cast<int>(size.width)),
      height_(static_cast<int>(size.height)),
      perPixel_(1.F / Vec2{width_, height_}),
      contentSize_(size) {}

Texture::~Texture() {
    if (glName_ != 0) glDeleteTextures(1, &glName_);
}

bool Texture::initWithData(const void* pixels, PixelFormat format, int width, int height, Size contentSize) {
    // Tested before anything changes, so a refused call leaves the texture as it was.
    if (!pixels || width <= 0 || height <= 0) return false;
    setLayout(format, width, height, contentSize);
    upload(pixels);
    return true;
}

void Texture::setLayout(PixelFormat format, int width, int height, Size contentSize) {
    width_ = width;
    height_ = height;
    perPixel_ = 1.F / Vec2{width, height};
    contentSize_ = contentSize;
    format_ = format;
}

void Texture::upload(const void* pixels) {
    if (glName_ == 0) glName_ = makeGlTexture();
    const auto [channels, type] = glFormatOf(format_);
    glBindTexture(GL_TEXTURE_2D, glName_);
    // Rows are read without padding. Five pixels of three bytes take 15 bytes, where the default
    // alignment of 4 would make GL step 16.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(channels), width_, height_, 0, channels, type, pixels);
    glBindTexture(GL_TEXTURE_2D, 0);
    // The pixels are not looked at here, so these are cautious values. adopt() must set its
    // measured ones after the upload, or they would be lost.
    usedArea_ = Rect::between({0, 0}, {width_, height_});
    opaque_ = false;
    cells_ = {};
}

void Texture::adopt(std::span<const Colour> pixels, int width, int height) {
    const Size size{static_cast<float>(width), static_cast<float>(height)};
    if (!initWithData(pixels.data(), PixelFormat::RGBA8888, width, height, size)) return;
    usedArea_ = usedAreaOf(pixels, width, height);
    opaque_ = std::ranges::all_of(pixels, [](Colour pixel) { return pixel.a == 255; });
    cells_ = AlphaCells(pixels, width, height);
}

void Texture::decode(std::span<Texture* const> textures) {
    struct Job {
        Texture* texture;
        std::future<Surface> pixels;
    };
    constexpr float WorthAThread = 100'000;  // pixels
    std::vector<Job> jobs;
    for (Texture* texture : textures) {
        if (!texture->needsDecoding()) continue;
        const bool isLarge = texture->size().width * texture->size().height >= WorthAThread;
        // Taking the path out ends needsDecoding(), so a texture listed twice gets one job and a
        // damaged file is not tried again.
        jobs.push_back(
            {texture, std::async(isLarge ? std::launch::async | std::launch::deferred : std::launch::deferred,
                                 decodePng, std::exchange(texture->undecodedFile_, {}))});
    }
    // The small ones first: this thread deals with them while the large ones are still being decoded.
    std::ranges::sort(jobs, {}, [](const Job& job) { return job.texture->width_ * job.texture->height_; });
    // get() waits for a job on another thread, or decodes a deferred one here.
    for (auto& [texture, pixels] : jobs) {
        if (const Surface surface = pixels.get()) {
            texture->adopt(pixelsOf(*surface), surface->w, surface->h);
        } else {
            reportMissing(texture->name_, "its pixels are damaged");
        }
    }
}

}  // namespace stage
