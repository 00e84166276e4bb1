#pragma once

#include <string>

#include "render/Material.h"
#include "render/Texture.h"
#include "scene/Node.h"

namespace stage {

/// Shows a picture, centred on its position unless its anchor is changed. Its size is the picture's.
class Sprite : public Node {
public:
    /// Without a picture, and so without size.
    Sprite();
    explicit Sprite(const std::string& file);
    explicit Sprite(std::shared_ptr<Texture> texture);

    void setPicture(const std::string& file);
    void setTexture(std::shared_ptr<Texture> texture);
    void setFrame(SpriteFrame frame);
    const std::shared_ptr<Texture>& texture() const { return frame_.texture; }
    /// The file that it shows; empty if none.
    std::string picture() const { return frame_.texture ? frame_.texture->name() : std::string(); }

    void setFlippedX(bool flipped) { flippedX_ = flipped; }
    void setFlippedY(bool flipped) { flippedY_ = flipped; }
    void setMaterial(Material material) { material_ = std::move(material); }
    const Material& material() const { return material_; }

    void draw(Renderer& renderer, const Transform& toWorld) override;

protected:
    /// Draws only what lies in `part`, given in the node's own space.
    void drawPart(Renderer& renderer, const Transform& toWorld, const Rect& part) const;

private:
    SpriteFrame frame_;
    Material material_;
    bool flippedX_ = false;
    bool flippedY_ = false;
};

}  // namespace stage
