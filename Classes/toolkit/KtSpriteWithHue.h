#pragma once

#include <array>

#include "StageNames.h"

namespace seaglow {

/// Row by row. A colour is a row vector that is multiplied by it from the left.
using ColourMatrix = std::array<std::array<float, 3>, 3>;

// Rotations about an axis, by the angle whose sine and cosine are given.
void xRotateMat(ColourMatrix& m, float rs, float rc);
void yRotateMat(ColourMatrix& m, float rs, float rc);
void zRotateMat(ColourMatrix& m, float rs, float rc);
/// c = b × a. c may be one of the two.
void matrixMult(const ColourMatrix& a, const ColourMatrix& b, ColourMatrix& c);
/// The rotation about the grey axis by `hue` radians.
void hueMatrix(ColourMatrix& m, float hue);
void premultiplyAlpha(ColourMatrix& m, float alpha);
const char* colorRotationShaderBody();

/// A sprite whose colours can be turned around the colour wheel. Its opacity shows, but not its tint.
class SpriteWithHue : public Sprite {
public:
    // Null only for a null texture or frame. A rectangle is in pixels from the picture's top left.
    static std::unique_ptr<SpriteWithHue> create(const std::string& file);
    static std::unique_ptr<SpriteWithHue> create(const std::string& file, const Rect& rect);
    static std::unique_ptr<SpriteWithHue> createWithTexture(std::shared_ptr<Texture> texture);
    static std::unique_ptr<SpriteWithHue> createWithTexture(std::shared_ptr<Texture> texture, const Rect& rect,
                                                            bool rotated = false);
    static std::unique_ptr<SpriteWithHue> createWithSpriteFrame(const SpriteFrame* frame);
    static std::unique_ptr<SpriteWithHue> createWithSpriteFrameName(const std::string& name);

    bool initWithTexture(std::shared_ptr<Texture> texture);
    bool initWithTexture(std::shared_ptr<Texture> texture, const Rect& rect, bool rotated = false);
    bool initWithSpriteFrame(const SpriteFrame* frame);

    /// Radians.
    float getHue() const { return hue; }
    void setHue(float radians);
    float getAlpha() const { return static_cast<float>(shownColour().a) / 255; }

private:
    static const char* shaderBody() { return colorRotationShaderBody(); }

    void setupDefaultSettings() { hue = 0; }
    void initShader();
    void updateColor() override;
    void updateColorMatrix();
    void updateAlpha() { alpha = getAlpha(); }
    void hueUniformCallback(const Shader& shader) const;

    float hue = 0;
    float alpha = 1;
    ColourMatrix colorMatrix{};
};

}  // namespace seaglow
