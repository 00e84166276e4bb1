#pragma once

#include <functional>

namespace stage {

class Shader;

/// How pixels are coloured and laid over what is there. By default: tinted, and blended as premultiplied.
struct Material {
    bool additive = false;
    /// From Renderer::addShader(); null is the plain one.
    const Shader* shader = nullptr;
    /// The shader's alpha is never below its picture's, so that where the picture is opaque it hides what is behind.
    bool coversAsItsPicture = false;
    /// The shader draws nothing where its picture is clear, as one that only changes colours does; so the clear parts
    /// of a big picture can be left out.
    bool keepsClear = false;
    /// Called with the shader in use, just before drawing. Such a quad goes out in a draw call of its own.
    std::function<void(const Shader&)> setUniforms = {};
};

}  // namespace stage
