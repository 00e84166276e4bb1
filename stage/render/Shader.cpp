/*
 * Builds a GL program from one fixed vertex stage and the fragment source given to the
 * constructor, and sets its uniforms by name. Each program binds the vertex attributes to the same
 * numbers, so vertex arrays laid out for one serve another. Uniforms go to the program in use, so
 * use() must come before the setters.
 */
#include "render/Shader.h"

#include <GLES2/gl2.h>

#include <array>

#include "storage/Log.h"

namespace stage {
namespace {

constexpr const char* VertexSource = R"(
attribute vec2 a_position;
attribute vec2 a_texCoord;
attribute vec4 a_colour;
varying vec2 v_texCoord;
varying vec4 v_colour;
void main() {
    gl_Position = vec4(a_position, 0.0, 1.0);
    v_texCoord = a_texCoord;
    v_colour = a_colour;
})";

void attachStage(GLuint program, GLenum kind, const char* source) {
    const GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint compiled = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (compiled == GL_FALSE) {
        std::array<char, 512> message{};
        glGetShaderInfoLog(shader, message.size(), nullptr, message.data());
        logError("A shader does not compile: %s", message.data());
    }
    glAttachShader(program, shader);
    // Only marks the shader: GL keeps it while it is attached, so it goes when the program is
    // deleted.
    glDeleteShader(shader);
}

}  // namespace

Shader::Shader(const std::string& fragmentSource) : program_(glCreateProgram()) {
    attachStage(program_, GL_VERTEX_SHADER, VertexSource);
    attachStage(program_, GL_FRAGMENT_SHADER, fragmentSource.c_str());
    // Locations take effect at linking, so they must be bound before glLinkProgram().
    glBindAttribLocation(program_, Position, "a_position");
    glBindAttribLocation(program_, TexCoord, "a_texCoord");
    glBindAttribLocation(program_, Tint, "a_colour");
    glLinkProgram(program_);
}

Shader::~Shader() { glDeleteProgram(program_); }

void Shader::use() const { glUseProgram(program_); }

void Shader::setUniform(const char* name, float value) const {
    // A name the program doesn't have gives location -1, which GL ignores without an error.
    glUniform1f(glGetUniformLocation(program_, name), value);
}

void Shader::setUniformMatrix3(const char* name, std::span<const float, 9> matrix) const {
    glUniformMatrix3fv(glGetUniformLocation(program_, name), 1, GL_FALSE, matrix.data());
}

}  // namespace stage
