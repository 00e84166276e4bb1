#pragma once

#include <span>
#include <string>

namespace stage {

/// A program for quads. All share one vertex stage, which gives the fragment stage `v_texCoord` and the premultiplied
/// `v_colour`; the picture is the sampler `u_texture`.
class Shader {
public:
    enum Attribute : unsigned { Position, TexCoord, Tint };

    /// A source that does not compile is logged, and the shader then draws nothing.
    explicit Shader(const std::string& fragmentSource);
    ~Shader();
    Shader(const Shader&) = delete;
    Shader& operator=(const Shader&) = delete;

    void use() const;
    void setUniform(const char* name, float value) const;
    /// Nine floats as they lie in memory, without transposition.
    void setUniformMatrix3(const char* name, std::span<const float, 9> matrix) const;

private:
    unsigned program_;
};

}  // namespace stage
