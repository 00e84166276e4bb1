#pragma once

#include "render/Image.h"

namespace stage {

class Node;

/// A picture off screen that nodes are drawn into.
class RenderTexture {
public:
    RenderTexture(int width, int height);
    ~RenderTexture();
    RenderTexture(const RenderTexture&) = delete;
    RenderTexture& operator=(const RenderTexture&) = delete;

    /// Clears the picture to transparent and draws a node with all below it, one pixel a unit, as if it had no parent.
    void render(Node& node);
    /// The same, with the world's `area` stretched over the picture.
    void render(Node& node, Size area, Colour background);
    Image read() const;

private:
    int width_;
    int height_;
    unsigned texture_ = 0;
    unsigned framebuffer_ = 0;
};

}  // namespace stage
