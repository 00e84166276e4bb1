#pragma once

#include <optional>

#include "render/Fonts.h"
#include "render/Texture.h"
#include "scene/Node.h"

namespace stage {

/// A text, centred on its position unless its anchor is changed. Its size is its box's, or else the text's own.
class Label : public Node {
public:
    Label(std::string text, Font font);

    const std::string& text() const { return text_; }
    void setText(std::string text);
    const Font& font() const { return font_; }
    /// Breaks the lines to fit a box.
    void setBox(Size box, Align across = Align::Start, Align down = Align::Start);
    /// Makes the font as much smaller as it takes for the text to fit its box.
    void shrinkToFit();
    /// Makes the font smaller if the label is wider than `room`.
    void wrapText(Size room);
    void setTextColour(Colour colour) { textColour_ = colour; }
    void setShadow(Colour colour, Vec2 offset) { shadow_ = {colour, offset}; }
    /// The area that the lines take, in the label's own space.
    Rect textArea() const;

    void draw(Renderer& renderer, const Transform& toWorld) override;

private:
    struct Shadow {
        Colour colour;
        Vec2 offset;
    };

    void layOut();

    std::string text_;
    Font font_;
    std::optional<Size> box_;
    Align across_ = Align::Start;
    Align down_ = Align::Start;
    bool shrinks_ = false;
    Colour textColour_ = White;
    std::optional<Shadow> shadow_;
    TextLayout layout_;
    SpriteFrame glyphs_;  // white, and made when first drawn
};

}  // namespace stage
