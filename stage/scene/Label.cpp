/*
 * Lays text out at once when its text, box or font changes, but paints it only when it is next
 * drawn. layOut() also sets the node's size and drops the old glyphs, which tells draw() to paint
 * new ones. Colours are applied while drawing, so they need no new layout.
 */
#include "scene/Label.h"

#include <cmath>

#include "render/Renderer.h"

namespace stage {

Label::Label(std::string text, Font font) : text_(std::move(text)), font_(std::move(font)) {
    setAnchor({0.5, 0.5});
    layOut();
}

void Label::setText(std::string text) {
    if (text == text_) return;
    text_ = std::move(text);
    layOut();
}

void Label::setBox(Size box, Align across, Align down) {
    box_ = box;
    across_ = across;
    down_ = down;
    layOut();
}

void Label::shrinkToFit() {
    shrinks_ = true;
    layOut();
}

void Label::wrapText(Size room) {
    if (size().width <= room.width) return;
    // Changes the font for good. Size 30 at 400 wide in a room of 300 gives 22.5, floored to 22.
    font_.size = std::floor(room.width / size().width * font_.size);
    layOut();
}

void Label::layOut() {
    constexpr float SmallestFont = 8;
    Font font = font_;
    const auto overflows = [this] { return layout_.size.width > box_->width || layout_.size.height > box_->height; };
    do {
        // Shrinks a copy, so a shorter text later starts from the full size again. A text that
        // still overflows at the smallest size keeps that last layout.
        layout_ = fonts().layOut(text_, font, box_ ? box_->width : 0);
    } while (box_ && shrinks_ && overflows() && --font.size >= SmallestFont);
    setSize(box_.value_or(layout_.size));
    glyphs_ = {};
}

Rect Label::textArea() const {
    const Size text = layout_.size;
    return {std::round(alignedStart(across_, size().width - text.width)),
            std::round(size().height - text.height - alignedStart(down_, size().height - text.height)), text.width,
            text.height};
}

void Label::draw(Renderer& renderer, const Transform& toWorld) {
    if (!glyphs_.texture) glyphs_ = SpriteFrame::whole(std::make_shared<Texture>(fonts().paint(layout_, across_)));
    const Rect area = textArea();
    const auto drawGlyphs = [&](Colour colour, Vec2 offset) {
        renderer.drawFrame(glyphs_, toWorld * makeTransform(Vec2{area.x, area.y} + offset), colour * shownColour());
    };
    if (shadow_) drawGlyphs(shadow_->colour, shadow_->offset);
    drawGlyphs(textColour_, {0, 0});
}

}  // namespace stage
