/*
 * Draws nodes into a texture through a framebuffer and reads the pixels back. render() borrows the
 * renderer for a whole begin() to end() and then binds the default framebuffer again. Both GL
 * objects belong to this class and need the GL context, also when they are deleted.
 */
#include "render/RenderTexture.h"

#include <GLES2/gl2.h>

#include <algorithm>

#include "render/Renderer.h"

namespace stage {

// A side of 0 becomes 1, as a framebuffer can't be complete with an empty picture.
RenderTexture::RenderTexture(int width, int height) : width_(std::max(width, 1)), height_(std::max(height, 1)) {
    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width_, height_, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture_, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

RenderTexture::~RenderTexture() {
    glDeleteFramebuffers(1, &framebuffer_);
    glDeleteTextures(1, &texture_);
}

void RenderTexture::render(Node& node) {
    render(node, {static_cast<float>(width_), static_cast<float>(height_)}, Transparent);
}

void RenderTexture::render(Node& node, Size area, Colour background) {
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    renderer().begin(Rect::between({0, 0}, {width_, height_}), area, background);
    renderer().drawTree(node);
    // The quads are drawn here, so the framebuffer must stay bound until this returns.
    renderer().end();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

Image RenderTexture::read() const {
    Image image{width_, height_, std::vector<Colour>(static_cast<size_t>(width_) * height_)};
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, image.pixels.data());
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // GL gives the bottom row first.
    const auto row = [&](int index) { return image.pixels.begin() + static_cast<std::ptrdiff_t>(index) * width_; };
    // Swaps rows from the outside in: of five, 0 with 4 and 1 with 3, while the middle one stays.
    for (int top = 0; top < height_ / 2; ++top) std::swap_ranges(row(top), row(top + 1), row(height_ - 1 - top));
    return image;
}

}  // namespace stage
