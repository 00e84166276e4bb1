/*
 * Draws a picture, whole or in part, and mirrored if asked. The file and texture setters end in
 * setFrame(), which also takes the node's size from the frame.
 */
#include "scene/Sprite.h"

#include "render/Renderer.h"
#include "render/TextureCache.h"

namespace stage {

Sprite::Sprite() { setAnchor({0.5, 0.5}); }

Sprite::Sprite(const std::string& file) : Sprite(textures().get(file)) {}

Sprite::Sprite(std::shared_ptr<Texture> texture) : Sprite() { setTexture(std::move(texture)); }

void Sprite::setPicture(const std::string& file) { setTexture(textures().get(file)); }

void Sprite::setTexture(std::shared_ptr<Texture> texture) { setFrame(SpriteFrame::whole(std::move(texture))); }

void Sprite::setFrame(SpriteFrame frame) {
    frame_ = std::move(frame);
    setSize(frame_.size());
}

void Sprite::draw(Renderer& renderer, const Transform& toWorld) {
    drawPart(renderer, toWorld, {0, 0, size().width, size().height});
}

void Sprite::drawPart(Renderer& renderer, const Transform& toWorld, const Rect& part) const {
    if (!flippedX_ && !flippedY_) return renderer.drawFrame(frame_, part, toWorld, shownColour(), material_);
    // The part is mirrored as well as the transform, so it keeps its place. In a width of 100, the
    // part 10 to 30 takes picture columns 70 to 90, which the flip puts back at 10 to 30.
    const Transform flip = makeTransform({flippedX_ ? size().width : 0, flippedY_ ? size().height : 0}, 0,
                                         {flippedX_ ? -1 : 1, flippedY_ ? -1 : 1});
    renderer.drawFrame(frame_, apply(flip, part), toWorld * flip, shownColour(), material_);
}

}  // namespace stage
