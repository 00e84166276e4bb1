#include "render/Renderer.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <glm/matrix.hpp>

#include "scene/Node.h"

namespace stage {
namespace {

constexpr size_t MostQuads = 4096;  // of one draw call
constexpr Rect ClipArea{-1, -1, 2, 2};

constexpr const char* PlainSource = R"(
precision mediump float;
varying vec2 v_texCoord;
varying vec4 v_colour;
uniform sampler2D u_texture;
void main() { gl_FragColor = texture2D(u_texture, v_texCoord) * v_colour; })";

/// For batches in which nothing is tinted or faded, as most are. Software GL fills faster without the colour.
constexpr const char* UntintedSource = R"(
precision mediump float;
varying vec2 v_texCoord;
uniform sampler2D u_texture;
void main() { gl_FragColor = texture2D(u_texture, v_texCoord); })";

/// From a frame's own space, y up, to the pixels of its texture, y down.
Vec2 toPixels(const SpriteFrame& frame, Vec2 point) {
    const Rect& area = frame.area;
    return frame.rotated ? Vec2{area.x + point.y, area.y + point.x} : Vec2{area.x + point.x, area.top() - point.y};
}

bool hasArea(const Rect& rect) { return rect.width > 0 && rect.height > 0; }

}  // namespace

void Renderer::learnPicture(Outline& outline, const Look& look) {
    const Texture& texture = *look.frame->texture;
    const Material& material = *look.material;
    outline.cells = &texture.cells();
    outline.usedArea = texture.usedArea();
    outline.isOpaque = texture.isOpaque() && look.colour.a == 255 && !material.shader && !material.additive;
}

namespace {

Rect overlapOf(const Rect& one, const Rect& other) {
    return Rect::between({std::max(one.x, other.x), std::max(one.y, other.y)},
                         {std::min(one.right(), other.right()), std::min(one.top(), other.top())});
}

}  // namespace

Renderer::Renderer()
    : plainShader_(addShader("plain", PlainSource)), untintedShader_(addShader("untinted", UntintedSource)) {
    vertices_.reserve(MostQuads * 4);
    for (size_t quad = 0; quad < MostQuads; ++quad) {
        for (const size_t corner : {0, 1, 2, 2, 1, 3})
            indices_.push_back(static_cast<std::uint16_t>(quad * 4 + corner));
    }
}

void Renderer::begin(const Rect& viewport, Size area, Colour clear) {
    const auto share = [](int channel) { return static_cast<float>(channel) / 255; };
    glViewport(static_cast<GLint>(viewport.x), static_cast<GLint>(viewport.y), static_cast<GLsizei>(viewport.width),
               static_cast<GLsizei>(viewport.height));
    glClearColor(share(clear.r), share(clear.g), share(clear.b), share(clear.a));
    glClear(GL_COLOR_BUFFER_BIT);
    worldToClip_ = makeTransform({-1, -1}, 0, {2 / area.width, 2 / area.height});
    pixelsPerUnit_ = {viewport.width / area.width, viewport.height / area.height};
    targetPixels_ = {viewport.width, viewport.height};
    drawCalls_ = 0;
}

void Renderer::drawTree(Node& root) {
    inDrawingOrder(root, order_);
    for (const auto& [node, toWorld] : order_) node->draw(*this, toWorld);
}

void Renderer::drawFrame(const SpriteFrame& frame, const Rect& part, const Transform& toWorld, Colour colour,
                         const Material& material) {
    if (!frame.texture || colour.a == 0) return;
    const Transform toClip = worldToClip_ * toWorld;
    if (!hasArea(overlapOf(apply(toClip, part), ClipArea))) return;
    Outline& outline = outlines_.emplace_back();
    outline.part = part;
    outline.toClip = toClip;
    outline.frameArea = frame.area;
    outline.rotated = frame.rotated;
    outline.canHide = colour.a == 255 && !material.additive && (!material.shader || material.coversAsItsPicture);
    outline.clearIsBlank = !material.shader;
    looks_.push_back({&frame, colour, &material});
    learnPicture(outline, looks_.back());
}

void Renderer::end() {
    for (const Look& look : looks_) {
        if (look.frame->texture->needsDecoding()) undecoded_.push_back(look.frame->texture.get());
    }
    if (!undecoded_.empty()) {
        Texture::decode(undecoded_);
        // What the cutter knows of a texture comes with its pixels.
        for (size_t quad = 0; quad < looks_.size(); ++quad) learnPicture(outlines_[quad], looks_[quad]);
        undecoded_.clear();
    }
    cutter_.cut(outlines_, targetPixels_);
    for (size_t quad = cutter_.firstShown(); quad < outlines_.size(); ++quad) {
        const std::span<const Rect> pieces = cutter_.piecesOf(quad);
        if (!pieces.empty()) addToBatch(outlines_[quad], looks_[quad], pieces);
    }
    flush();
    outlines_.clear();
    looks_.clear();
}

void Renderer::addToBatch(const Outline& outline, const Look& look, std::span<const Rect> pieces) {
    const SpriteFrame& frame = *look.frame;
    const Texture& texture = *frame.texture;
    const Material& material = *look.material;
    const Blend blend = material.additive ? Blend::Add : outline.isOpaque ? Blend::None : Blend::Over;
    const Batch batch{texture.glName(), material.shader ? material.shader : plainShader_, blend};
    if (batch != batch_ || material.setUniforms) flush();
    batch_ = batch;

    const Vec2 pixels{texture.pixelsWide(), texture.pixelsHigh()};
    const Colour premultiplied = look.colour * Colour{look.colour.a, look.colour.a, look.colour.a};
    for (const Rect& piece : pieces) {
        if (vertices_.size() == MostQuads * 4) flush();
        for (const Vec2 corner : {Vec2{piece.x, piece.y}, Vec2{piece.right(), piece.y}, Vec2{piece.x, piece.top()},
                                  Vec2{piece.right(), piece.top()}}) {
            vertices_.push_back({apply(outline.toClip, corner), toPixels(frame, corner) / pixels, premultiplied});
        }
    }
    if (material.setUniforms) flush(material.setUniforms);
}

void Renderer::flush(const std::function<void(const Shader&)>& setUniforms) {
    if (vertices_.empty()) return;
    const auto isWhite = [](const Vertex& vertex) { return vertex.colour == White; };
    const bool untinted = batch_.shader == plainShader_ && std::ranges::all_of(vertices_, isWhite);
    const Shader& shader = untinted ? *untintedShader_ : *batch_.shader;
    shader.use();
    if (setUniforms) setUniforms(shader);
    glBindTexture(GL_TEXTURE_2D, batch_.texture);
    (batch_.blend == Blend::None ? glDisable : glEnable)(GL_BLEND);
    glBlendFunc(GL_ONE, batch_.blend == Blend::Add ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);

    const auto feed = [](Shader::Attribute attribute, GLint count, GLenum type, const void* first) {
        glEnableVertexAttribArray(attribute);
        glVertexAttribPointer(attribute, count, type, type == GL_FLOAT ? GL_FALSE : GL_TRUE, sizeof(Vertex), first);
    };
    feed(Shader::Position, 2, GL_FLOAT, &vertices_[0].position);
    feed(Shader::TexCoord, 2, GL_FLOAT, &vertices_[0].texCoord);
    feed(Shader::Tint, 4, GL_UNSIGNED_BYTE, &vertices_[0].colour);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(vertices_.size() / 4 * 6), GL_UNSIGNED_SHORT, indices_.data());
    vertices_.clear();
    ++drawCalls_;
}

const Shader* Renderer::findShader(const std::string& name) const {
    const auto found = shaders_.find(name);
    return found == shaders_.end() ? nullptr : &found->second;
}

const Shader* Renderer::addShader(const std::string& name, const std::string& fragmentSource) {
    return &shaders_.try_emplace(name, fragmentSource).first->second;
}

void Renderer::finish() { glFinish(); }

}  // namespace stage
