/*
 * Collects a frame's quads and draws them in as few GL calls as their order allows. Between
 * begin() and end(), drawFrame() just records an Outline, for the geometry, and a Look, for the
 * colouring, at the same index. end() decodes textures that still need it, lets the cutter drop or
 * trim quads if that pays, and puts the rest through addToBatch(), which gathers vertices until
 * the texture, shader or blending changes. flush() then makes the draw call, with gl_ remembering
 * what GL is already set to.
 */
#include "render/Renderer.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <glm/common.hpp>

#include "scene/Node.h"

namespace stage {
namespace {

// Four vertices a quad make 16384, which the 16-bit indices can reach; they could address 16384
// quads at most.
constexpr size_t MostQuads = 4096;  // of one draw call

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

using Clock = std::chrono::steady_clock;

/// Milliseconds since `mark`, which moves on to now.
double lap(Clock::time_point& mark) {
    const auto now = Clock::now();
    const double milliseconds = std::chrono::duration<double, std::milli>(now - mark).count();
    mark = now;
    return milliseconds;
}

}  // namespace

// Such a quad can be drawn without blending. A shader rules this out, as its alpha can't be known
// here.
bool Renderer::isOpaque(const Look& look) {
    return look.texture->isOpaque() && look.colour.a == 255 && !look.material->shader && !look.additive;
}

// What depends on the texture's pixels. It runs when a quad is recorded and again in end() if
// textures had to be decoded in between.
void Renderer::learnPicture(Outline& outline, const Look& look) {
    outline.cells = &look.texture->cells();
    outline.usedArea = look.texture->usedArea();
    outline.isOpaque = isOpaque(look);
}

bool Renderer::mustBeCut(const Outline& outline) const {
    return outline.hidesEverything() || Cutter::isWorthCutting(outline, outline.part, targetPixels_);
}

Renderer::Renderer()
    : plainShader_(addShader("plain", PlainSource)), untintedShader_(addShader("untinted", UntintedSource)) {
    vertices_.resize(MostQuads * 4);
    // Two triangles for each quad, sharing the corners 1 and 2: the second quad gets 4, 5, 6, 6,
    // 5, 7. The indices are the same for all batches, so they are made once.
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
    // glClear() takes no notice of the viewport: the whole target is cleared.
    glClear(GL_COLOR_BUFFER_BIT);
    // Clip space is 2 wide, so in an area 1920 wide a unit is 2 / 1920. Neither side of the area
    // may be 0.
    clipPerUnit_ = {2 / area.width, 2 / area.height};
    pixelsPerUnit_ = {viewport.width / area.width, viewport.height / area.height};
    targetPixels_ = {viewport.width, viewport.height};
    drawCalls_ = 0;
    phases_ = {};
}

void Renderer::drawTree(Node& root) {
    auto mark = measuring_ ? Clock::now() : Clock::time_point{};
    inDrawingOrder(root, order_);
    for (const auto& [node, toWorld] : order_) node->draw(*this, toWorld);
    if (measuring_) phases_.collect += lap(mark);
}

// Records a quad and draws nothing yet. The texture and the material are kept as plain pointers,
// so both must live, unchanged, until end() is done.
void Renderer::drawFrame(const SpriteFrame& frame, const Rect& part, const Transform& toWorld, Colour colour,
                         const Material& material) {
    if (!frame.texture || colour.a == 0) return;
    // The world is stretched over clip space, from -1 to 1 each way. Worked out column by column in two dimensions,
    // as whole matrices go through memory and back on their way.
    const Vec2 across = Vec2{toWorld[0]} * clipPerUnit_;
    const Vec2 up = Vec2{toWorld[1]} * clipPerUnit_;
    // Moves 0 to 2 onto -1 to 1: in an area 1920 wide, x = 480 gives 480 * 2 / 1920 - 1 = -0.5.
    const Vec2 offset = Vec2{toWorld[2]} * clipPerUnit_ - 1.F;
    // Each corner as apply() works it out, from the parts that they share.
    const Vec2 left = across * part.x;
    const Vec2 right = across * part.right();
    const Vec2 bottom = up * part.y;
    const Vec2 top = up * part.top();
    const std::array<Vec2, 4> corners{left + bottom + offset, right + bottom + offset, left + top + offset,
                                      right + top + offset};
    // The upright box round the corners. For a turned quad it is larger than the quad, so one just
    // outside may be kept, but none that shows is lost. A box without area, or one that merely
    // touches the edge, is left out.
    const Vec2 low = glm::min(glm::min(corners[0], corners[1]), glm::min(corners[2], corners[3]));
    const Vec2 high = glm::max(glm::max(corners[0], corners[1]), glm::max(corners[2], corners[3]));
    const bool onScreen =
        std::min(high.x, 1.F) > std::max(low.x, -1.F) && std::min(high.y, 1.F) > std::max(low.y, -1.F);
    if (!onScreen) return;
    const Texture* texture = frame.texture.get();
    // Filled in where they lie, field by field: a record made beside them and copied, or one cleared first, costs
    // more than the rest of this.
    if (quads_ == outlines_.size()) {
        // The two lists grow together and keep their length between frames; quads_ tells how many
        // entries count. As old entries are used again, each field has to be set below, or it
        // would keep its value from an earlier frame.
        outlines_.emplace_back();
        looks_.emplace_back();
    }
    Look& look = looks_[quads_];
    look.texture = texture;
    look.material = &material;
    look.shader = material.shader ? material.shader : plainShader_;
    look.colour = colour;
    look.additive = material.additive;
    look.setsUniforms = static_cast<bool>(material.setUniforms);
    Outline& outline = outlines_[quads_];
    ++quads_;
    outline.part = part;
    outline.toClip = {across.x, across.y, toWorld[0].z, up.x, up.y, toWorld[1].z, offset.x, offset.y, toWorld[2].z};
    outline.frameArea = frame.area;
    outline.rotated = frame.rotated;
    learnPicture(outline, look);
    // Whether the quad's opaque parts can hide what is behind them: a faded or added one lets it
    // through, and a shader has to promise that it covers.
    outline.canHide = colour.a == 255 && !material.additive && (!material.shader || material.coversAsItsPicture);
    // Whether nothing is drawn where the picture is clear, so that those parts can be cut away.
    outline.clearIsBlank = !material.shader || material.keepsClear;
    if (texture->needsDecoding()) undecoded_.push_back(frame.texture.get());
    // One quad worth cutting is enough to send the whole frame through the cutter; after that no
    // more are tested.
    mustCut_ = mustCut_ || mustBeCut(outline);
}

void Renderer::end() {
    auto mark = measuring_ ? Clock::now() : Clock::time_point{};
    // Decoding waits until here so that the frame's textures are handed over together. It must
    // come before the cutting, which relies on what is learnt from the pixels.
    if (!undecoded_.empty()) {
        Texture::decode(undecoded_);
        // What the cutter knows of a texture comes with its pixels.
        for (size_t quad = 0; quad < quads_; ++quad) {
            learnPicture(outlines_[quad], looks_[quad]);
            mustCut_ = mustCut_ || mustBeCut(outlines_[quad]);
        }
        undecoded_.clear();
    }
    if (mustCut_) cutter_.cut(std::span(outlines_).first(quads_), targetPixels_);
    if (measuring_) phases_.cut += lap(mark);
    // Other code may have changed GL's state since the last frame.
    gl_ = {};
    // flush() adds its own time to phases_.gl while batches are built. The difference is taken off
    // below, so that it isn't counted twice: a lap of 5 ms with 2 ms in GL leaves 3 for batching.
    const double glBefore = phases_.gl;
    if (mustCut_) {
        for (size_t quad = cutter_.firstShown(); quad < quads_; ++quad) {
            const std::span<const Rect> pieces = cutter_.piecesOf(quad);
            if (!pieces.empty()) addToBatch(outlines_[quad], looks_[quad], pieces);
        }
    } else {
        // As the cutter would: each quad whole, in the part that it draws.
        for (size_t quad = 0; quad < quads_; ++quad) {
            const Rect part = Cutter::drawnPart(outlines_[quad]);
            if (part.width > 0 && part.height > 0) addToBatch(outlines_[quad], looks_[quad], {&part, 1});
        }
    }
    // The last batch is still waiting, as nothing came after it to push it out.
    flush();
    mustCut_ = false;
    if (measuring_) phases_.batch += lap(mark) - (phases_.gl - glBefore);
    quads_ = 0;
}

void Renderer::addToBatch(const Outline& outline, const Look& look, std::span<const Rect> pieces) {
    const Texture& texture = *look.texture;
    const Blend blend = look.additive ? Blend::Add : outline.isOpaque ? Blend::None : Blend::Over;
    const Batch batch{texture.glName(), look.shader, blend};
    // What has been gathered must go out before batch_ changes, as flush() draws with the texture,
    // shader and blending found there. A quad with uniforms of its own also starts afresh, so that
    // quads before it aren't drawn with them.
    if (batch != batch_ || look.setsUniforms) flush();
    batch_ = batch;

    const Vec2 perPixel = texture.perPixel();
    // The tint is premultiplied like the pictures: white at alpha 128 gets about 128 in its
    // colours. It then differs from White, so the batch needs the shader that reads the colour.
    const Colour colour = look.colour * Colour{look.colour.a, look.colour.a, look.colour.a};
    const bool tinted = colour != White;
    for (const Rect& piece : pieces) {
        // used_ counts vertices in fours and so meets the size exactly. batch_ stays, and the
        // remaining pieces go on in a further draw call.
        if (used_ == vertices_.size()) flush();
        addVertices(outline, piece, perPixel, colour);
        tinted_ = tinted_ || tinted;
    }
    if (look.setsUniforms) flush(look.material->setUniforms);
}

// Writes the four vertices of a piece. The caller has to make sure that there is room for them.
void Renderer::addVertices(const Outline& outline, const Rect& piece, Vec2 perPixel, Colour colour) {
    Vertex* const vertex = &vertices_[used_];
    used_ += 4;
    // The corners of the lower left, lower right, upper left and upper right, as the indices expect them, each as
    // apply() works it out.
    const Transform& toClip = outline.toClip;
    const Vec2 left = Vec2{toClip[0]} * piece.x;
    const Vec2 right = Vec2{toClip[0]} * piece.right();
    const Vec2 bottom = Vec2{toClip[1]} * piece.y;
    const Vec2 top = Vec2{toClip[1]} * piece.top();
    const Vec2 offset{toClip[2]};
    vertex[0].position = left + bottom + offset;
    vertex[1].position = right + bottom + offset;
    vertex[2].position = left + top + offset;
    vertex[3].position = right + top + offset;
    // From the frame's own space, y up, to the texture's, y down from its top left, in shares of its size.
    const Rect& area = outline.frameArea;
    // A rotated frame lies on its side in the texture, its x running down and its y to the right.
    // With the area at 10, 20, a piece at 0, 0 of 5 by 8 takes 10 to 18 across and 20 to 25 down.
    if (outline.rotated) {
        const float u0 = (area.x + piece.y) * perPixel.x;
        const float u1 = (area.x + piece.top()) * perPixel.x;
        const float v0 = (area.y + piece.x) * perPixel.y;
        const float v1 = (area.y + piece.right()) * perPixel.y;
        vertex[0].texCoord = {u0, v0};
        vertex[1].texCoord = {u0, v1};
        vertex[2].texCoord = {u1, v0};
        vertex[3].texCoord = {u1, v1};
    } else {
        const float u0 = (area.x + piece.x) * perPixel.x;
        const float u1 = (area.x + piece.right()) * perPixel.x;
        // Flips y: in an area from 20 to 50, a piece from 0 to 10 takes 50 to 40.
        const float v0 = (area.top() - piece.y) * perPixel.y;
        const float v1 = (area.top() - piece.top()) * perPixel.y;
        vertex[0].texCoord = {u0, v0};
        vertex[1].texCoord = {u1, v0};
        vertex[2].texCoord = {u0, v1};
        vertex[3].texCoord = {u1, v1};
    }
    for (size_t corner = 0; corner < 4; ++corner) vertex[corner].colour = colour;
}

// Makes just the GL calls for what differs from gl_. While gl_ isn't known, as at the start of
// end(), everything is set.
void Renderer::setGlState(const Shader& shader) {
    if (!gl_.known || gl_.shader != &shader) shader.use();
    if (!gl_.known || gl_.texture != batch_.texture) glBindTexture(GL_TEXTURE_2D, batch_.texture);
    if (!gl_.known || (gl_.blend == Blend::None) != (batch_.blend == Blend::None)) {
        (batch_.blend == Blend::None ? glDisable : glEnable)(GL_BLEND);
    }
    // After a batch without blending the function is set again, as gl_ no longer tells which one
    // was in force: in Over, None, Add it would still be that of Over.
    if (batch_.blend != Blend::None && (!gl_.known || gl_.blend == Blend::None || gl_.blend != batch_.blend)) {
        // The source counts in full, as its colours already contain their alpha.
        glBlendFunc(GL_ONE, batch_.blend == Blend::Add ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);
    }
    if (!gl_.known) {
        // The vertices never move, as their room is never given up.
        const auto feed = [](Shader::Attribute attribute, GLint count, GLenum type, const void* first) {
            glEnableVertexAttribArray(attribute);
            // Bytes are normalised, so 255 reaches the shader as 1; floats are passed as they are.
            glVertexAttribPointer(attribute, count, type, type == GL_FLOAT ? GL_FALSE : GL_TRUE, sizeof(Vertex), first);
        };
        feed(Shader::Position, 2, GL_FLOAT, &vertices_[0].position);
        feed(Shader::TexCoord, 2, GL_FLOAT, &vertices_[0].texCoord);
        feed(Shader::Tint, 4, GL_UNSIGNED_BYTE, &vertices_[0].colour);
    }
    gl_ = {&shader, batch_.texture, batch_.blend, true};
}

void Renderer::flush(const std::function<void(const Shader&)>& setUniforms) {
    if (used_ == 0) return;
    auto mark = measuring_ ? Clock::now() : Clock::time_point{};
    // A single tinted piece makes the whole batch use the plain shader. Other shaders are never
    // swapped.
    const bool untinted = batch_.shader == plainShader_ && !tinted_;
    const Shader& shader = untinted ? *untintedShader_ : *batch_.shader;
    setGlState(shader);
    if (setUniforms) setUniforms(shader);
    // Six indices for every four vertices: 8 vertices give 12. GL has read the vertices when this
    // returns, so their room can be filled again at once.
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(used_ / 4 * 6), GL_UNSIGNED_SHORT, indices_.data());
    used_ = 0;
    tinted_ = false;
    ++drawCalls_;
    if (measuring_) phases_.gl += lap(mark);
}

const Shader* Renderer::findShader(const std::string& name) const {
    const auto found = shaders_.find(name);
    return found == shaders_.end() ? nullptr : &found->second;
}

// If the name is taken, the shader already there is returned and the new source is ignored.
const Shader* Renderer::addShader(const std::string& name, const std::string& fragmentSource) {
    return &shaders_.try_emplace(name, fragmentSource).first->second;
}

// Waits until GL has carried out all commands given so far.
void Renderer::finish() { glFinish(); }

}  // namespace stage
