#include "render/Renderer.h"

#include <GLES2/gl2.h>

#include <algorithm>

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

/// The way back.
Rect fromPixels(const SpriteFrame& frame, const Rect& pixels) {
    const Rect& area = frame.area;
    if (frame.rotated) return {pixels.y - area.y, pixels.x - area.x, pixels.height, pixels.width};
    return {pixels.x - area.x, area.top() - pixels.top(), pixels.width, pixels.height};
}

Rect overlapOf(const Rect& one, const Rect& other) {
    return Rect::between({std::max(one.x, other.x), std::max(one.y, other.y)},
                         {std::min(one.right(), other.right()), std::min(one.top(), other.top())});
}

bool hasArea(const Rect& rect) { return rect.width > 0 && rect.height > 0; }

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
    drawCalls_ = 0;
}

void Renderer::drawTree(Node& root) {
    for (const auto& [node, toWorld] : inDrawingOrder(root)) node->draw(*this, toWorld);
}

void Renderer::drawFrame(const SpriteFrame& frame, const Rect& part, const Transform& toWorld, Colour colour,
                         const Material& material) {
    if (!frame.texture || colour.a == 0) return;
    const Transform toClip = worldToClip_ * toWorld;
    if (hasArea(overlapOf(apply(toClip, part), ClipArea))) quads_.push_back({&frame, part, toClip, colour, &material});
}

bool Renderer::Quad::isOpaque() const {
    return frame->texture->isOpaque() && colour.a == 255 && !material->shader && !material->additive;
}

bool Renderer::Quad::hidesEverything() const {
    if (!isOpaque() || toClip[0].y != 0 || toClip[1].x != 0) return false;
    constexpr float Edge = 0.9999F;  // the clip area's, less what rounding may take
    const Rect covered = apply(toClip, part);
    return covered.contains({-Edge, -Edge}) && covered.contains({Edge, Edge});
}

void Renderer::end() {
    std::vector<Texture*> undecoded;
    for (const Quad& quad : quads_) {
        if (quad.frame->texture->needsDecoding()) undecoded.push_back(quad.frame->texture.get());
    }
    Texture::decode(undecoded);

    const auto cover = std::ranges::find_if(quads_.rbegin(), quads_.rend(), &Quad::hidesEverything);
    for (auto quad = cover == quads_.rend() ? quads_.begin() : cover.base() - 1; quad != quads_.end(); ++quad) {
        addToBatch(*quad);
    }
    flush();
    quads_.clear();
}

void Renderer::addToBatch(const Quad& quad) {
    const SpriteFrame& frame = *quad.frame;
    const Texture& texture = *frame.texture;
    const Material& material = *quad.material;
    const Rect part = overlapOf(quad.part, fromPixels(frame, texture.usedArea()));
    if (!hasArea(part)) return;

    const Blend blend = material.additive ? Blend::Add : quad.isOpaque() ? Blend::None : Blend::Over;
    const Batch batch{texture.glName(), material.shader ? material.shader : plainShader_, blend};
    if (batch != batch_ || material.setUniforms || vertices_.size() == MostQuads * 4) flush();
    batch_ = batch;

    const Vec2 pixels{texture.pixelsWide(), texture.pixelsHigh()};
    const Colour premultiplied = quad.colour * Colour{quad.colour.a, quad.colour.a, quad.colour.a};
    for (const Vec2 corner :
         {Vec2{part.x, part.y}, Vec2{part.right(), part.y}, Vec2{part.x, part.top()}, Vec2{part.right(), part.top()}}) {
        vertices_.push_back({apply(quad.toClip, corner), toPixels(frame, corner) / pixels, premultiplied});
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
