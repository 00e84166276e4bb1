#include "render/Texture.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <utility>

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

/// With a rim of one pixel, into which filtering blends.
Rect usedAreaOf(const Image& image) {
    int left = image.width;
    int right = -1;
    int top = image.height;
    int bottom = -1;
    for (int row = 0; row < image.height; ++row) {
        int first = 0;
        while (first < image.width && image.at(first, row).a == 0) ++first;
        if (first == image.width) continue;
        int last = image.width - 1;
        while (image.at(last, row).a == 0) --last;
        left = std::min(left, first);
        right = std::max(right, last);
        top = std::min(top, row);
        bottom = row;
    }
    return right < 0 ? Rect{} : Rect::between({left - 1, top - 1}, {right + 2, bottom + 2});
}

}  // namespace

Texture::Texture(const Image& image) { adopt(image); }

Texture::Texture(std::string name, std::filesystem::path file, Size size)
    : name_(std::move(name)),
      undecodedFile_(std::move(file)),
      width_(static_cast<int>(size.width)),
      height_(static_cast<int>(size.height)),
      contentSize_(size) {}

Texture::~Texture() {
    if (glName_ != 0) glDeleteTextures(1, &glName_);
}

bool Texture::initWithData(const void* pixels, PixelFormat format, int width, int height, Size contentSize) {
    if (!pixels || width <= 0 || height <= 0) return false;
    width_ = width;
    height_ = height;
    contentSize_ = contentSize;
    format_ = format;
    if (glName_ == 0) glGenTextures(1, &glName_);
    glBindTexture(GL_TEXTURE_2D, glName_);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    upload(pixels);
    return true;
}

void Texture::upload(const void* pixels) {
    const auto [channels, type] = glFormatOf(format_);
    glBindTexture(GL_TEXTURE_2D, glName_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(channels), width_, height_, 0, channels, type, pixels);
    glBindTexture(GL_TEXTURE_2D, 0);
    usedArea_ = Rect::between({0, 0}, {width_, height_});
    opaque_ = false;
}

void Texture::adopt(const Image& image) {
    const Size size{static_cast<float>(image.width), static_cast<float>(image.height)};
    if (!initWithData(image.pixels.data(), PixelFormat::RGBA8888, image.width, image.height, size)) return;
    usedArea_ = usedAreaOf(image);
    opaque_ = std::ranges::all_of(image.pixels, [](Colour pixel) { return pixel.a == 255; });
}

unsigned Texture::glName() {
    if (!undecodedFile_.empty()) {
        if (const auto image = Image::loadPng(std::exchange(undecodedFile_, {}))) {
            adopt(*image);
        } else {
            reportMissing(name_, "its pixels are damaged");
        }
    }
    return glName_;
}

}  // namespace stage
