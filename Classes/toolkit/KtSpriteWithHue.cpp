/*
 * Draws a sprite with its colours turned round the grey axis by a shader. The create functions
 * lead to the initWithTexture() that takes an area, which sets the frame and the defaults and then
 * the shader; they return null if that fails. A change of hue rebuilds colorMatrix on the
 * processor, and the material's callback hands the finished matrix to the shader.
 */
#include "KtSpriteWithHue.h"

#include <bit>
#include <cmath>
#include <numbers>

#include "render/Renderer.h"
#include "render/TextureCache.h"

namespace seaglow {

void xRotateMat(ColourMatrix& m, float rs, float rc) { m = {{{1, 0, 0}, {0, rc, rs}, {0, -rs, rc}}}; }

void yRotateMat(ColourMatrix& m, float rs, float rc) { m = {{{rc, 0, -rs}, {0, 1, 0}, {rs, 0, rc}}}; }

void zRotateMat(ColourMatrix& m, float rs, float rc) { m = {{{rc, rs, 0}, {-rs, rc, 0}, {0, 0, 1}}}; }

// With the arguments (step, m, m) the step takes effect after what m already does. The output may
// be one of the inputs, since the product is complete before it is assigned.
void matrixMult(const ColourMatrix& a, const ColourMatrix& b, ColourMatrix& c) {
    // glm reads the same floats column by column, which turns the order of the product round.
    c = std::bit_cast<ColourMatrix>(std::bit_cast<glm::mat3>(a) * std::bit_cast<glm::mat3>(b));
}

// Grey has to stay grey. The first turn takes (1, 1, 1) to (1, 0, √2) and the second to (0, 0,
// √3), which the turn by `hue` about the blue axis leaves alone; the last two undo the first two
// in reverse order. A hue of 0 therefore gives the identity, up to rounding.
void hueMatrix(ColourMatrix& m, float hue) {
    using namespace std::numbers;
    const auto then = [&m](void (*rotation)(ColourMatrix&, float, float), double sine, double cosine) {
        ColourMatrix step;
        rotation(step, static_cast<float>(sine), static_cast<float>(cosine));
        matrixMult(step, m, m);
    };
    // Turn the grey axis onto the blue one, rotate about that, and turn back.
    xRotateMat(m, 1 / sqrt2_v<float>, 1 / sqrt2_v<float>);
    then(yRotateMat, -inv_sqrt3, sqrt2 * inv_sqrt3);
    then(zRotateMat, std::sin(double{hue}), std::cos(double{hue}));
    then(yRotateMat, inv_sqrt3, sqrt2 * inv_sqrt3);
    then(xRotateMat, -1 / sqrt2, 1 / sqrt2);
}

void premultiplyAlpha(ColourMatrix& m, float alpha) {
    for (auto& row : m) {
        for (float& element : row) element *= alpha;
    }
}

const char* colorRotationShaderBody() {
    return R"(
#ifdef GL_ES
precision mediump float;
#endif
varying vec2 v_texCoord;
uniform sampler2D u_texture;
uniform mat3 u_hue;
uniform float u_alpha;
void main() {
    vec4 texel = texture2D(u_texture, v_texCoord);
    gl_FragColor = vec4(u_hue * texel.rgb, texel.a * u_alpha);
})";
}

std::unique_ptr<SpriteWithHue> SpriteWithHue::create(const std::string& file) {
    return createWithTexture(textures().get(file));
}

std::unique_ptr<SpriteWithHue> SpriteWithHue::create(const std::string& file, const Rect& rect) {
    return createWithTexture(textures().get(file), rect);
}

std::unique_ptr<SpriteWithHue> SpriteWithHue::createWithTexture(std::shared_ptr<Texture> texture) {
    auto sprite = std::make_unique<SpriteWithHue>();
    return sprite->initWithTexture(std::move(texture)) ? std::move(sprite) : nullptr;
}

std::unique_ptr<SpriteWithHue> SpriteWithHue::createWithTexture(std::shared_ptr<Texture> texture, const Rect& rect,
                                                                bool rotated) {
    // A local frame is enough, as initWithSpriteFrame() passes its fields on and keeps no pointer
    // to it.
    const SpriteFrame frame{std::move(texture), rect, rotated};
    return createWithSpriteFrame(&frame);
}

std::unique_ptr<SpriteWithHue> SpriteWithHue::createWithSpriteFrame(const SpriteFrame* frame) {
    auto sprite = std::make_unique<SpriteWithHue>();
    return frame && sprite->initWithSpriteFrame(frame) ? std::move(sprite) : nullptr;
}

std::unique_ptr<SpriteWithHue> SpriteWithHue::createWithSpriteFrameName(const std::string& name) {
    const SpriteFrame* frame = textures().frame(name);
    if (!frame) logError("Invalid spriteFrameName: %s", name.c_str());
    // A missing frame goes on as null and comes back as a null sprite, without a second message.
    return createWithSpriteFrame(frame);
}

bool SpriteWithHue::initWithTexture(std::shared_ptr<Texture> texture) {
    // The area is read in a statement of its own because the move below empties `texture`, and the
    // order of arguments within one call is not fixed.
    const Rect whole = SpriteFrame::whole(texture).area;
    return initWithTexture(std::move(texture), whole);
}

bool SpriteWithHue::initWithTexture(std::shared_ptr<Texture> texture, const Rect& rect, bool rotated) {
    if (!texture) {
        logError("Invalid texture for sprite");
        return false;
    }
    setFrame({std::move(texture), rect, rotated});
    setupDefaultSettings();
    initShader();
    return true;
}

bool SpriteWithHue::initWithSpriteFrame(const SpriteFrame* frame) {
    if (!frame) logError("Invalid spriteFrame for sprite");
    return frame && initWithTexture(frame->texture, frame->area, frame->rotated);
}

void SpriteWithHue::initShader() {
    // The first sprite adds the program and later ones find it by name, so a different shader body
    // needs a different name.
    const Shader* program = renderer().findShader("hue_program");
    if (!program) program = renderer().addShader("hue_program", shaderBody());
    // The callback holds `this`, so the material must not be used after the sprite is gone.
    setMaterial({.shader = program, .keepsClear = true, .setUniforms = [this](const Shader& shader) {
                     hueUniformCallback(shader);
                 }});
    updateColor();
}

void SpriteWithHue::setHue(float radians) {
    hue = radians;
    updateColorMatrix();
}

void SpriteWithHue::updateColor() {
    updateColorMatrix();
    updateAlpha();
}

void SpriteWithHue::updateColorMatrix() {
    // hueMatrix() overwrites the whole matrix, so it has to come first, and the alpha does not
    // pile up over repeated calls. At an alpha of 0.5 all nine elements are halved, which dims the
    // colour; u_alpha does the same for the texel's own alpha.
    hueMatrix(colorMatrix, hue);
    premultiplyAlpha(colorMatrix, getAlpha());
}

void SpriteWithHue::hueUniformCallback(const Shader& shader) const {
    shader.setUniformMatrix3("u_hue", std::bit_cast<std::array<float, 9>>(colorMatrix));
    shader.setUniform("u_alpha", alpha);
}

}  // namespace seaglow
