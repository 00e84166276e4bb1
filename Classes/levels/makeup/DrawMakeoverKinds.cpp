#include <cmath>

#include "DrawMakeover.h"
#include "render/RenderTexture.h"

namespace seaglow {
namespace {

/// Leaves `buffer` with the picture alone on it. Only the part of the canvas that the picture covers is drawn.
void capture(Sprite& picture, Vec2 position, PaintBuffer& buffer) {
    picture.setPosition(position);
    const Rect box = picture.box();
    const glm::ivec2 low{std::floor(box.x), std::floor(box.y)};
    const glm::ivec2 high{std::ceil(box.right()), std::ceil(box.top())};
    const PixelArea area = PixelArea{low.x, low.y, high.x, high.y}.onCanvas();

    // A picture is read back top row first. Drawing it upside down makes that the area's lowest row.
    picture.setPosition({position.x - static_cast<float>(area.left), static_cast<float>(area.top) - position.y});
    picture.setFlippedY(true);
    RenderTexture canvas(area.width(), area.height());
    canvas.render(picture);
    buffer.load(canvas.read(), area);
}

}  // namespace

void DrawMakeover::createKind(MakeupKind kind, Sprite& part, Vec2 position, bool staysVisible) {
    KindLayer& layer = layerOf(kind);
    const bool takesColours = layer.stroke == Stroke::Uncovers;
    const bool keepsPaint = takesColours && isMakeupMaintain;
    if (!keepsPaint) {
        capture(part, position, *layer.buffer);
        if (layer.original) layer.original->copyFrom(*layer.buffer);
    }
    part.setVisible(false);
    if (takesColours) {
        colourSource.copyFrom(*layer.buffer);
        loadedColour = {None, ""};
    }
    if (!keepsPaint && !staysVisible) layer.buffer->clear();

    layer.sprite = addChild(std::make_unique<PaintSprite>(*layer.buffer));
    layer.position = position;
    if (kind != EyeShadow) layer.adjustment = {0, 0};
}

void DrawMakeover::loadColour(MakeupKind kind, const std::string& file) {
    if (loadedColour == std::pair{kind, file}) return;
    loadedColour = {kind, file};
    Sprite pattern(file);
    capture(pattern, layerOf(kind).position, colourSource);
}

void DrawMakeover::changeColour(MakeupKind kind, const std::string& file) {
    if (!isTapEnabled) return;
    Disable_Tap();
    loadColour(kind, file);
}

void DrawMakeover::Disable_Tap() {
    isTapEnabled = false;
    unschedule(&DrawMakeover::Enable_Tap);
    scheduleOnce(&DrawMakeover::Enable_Tap, 1);
}

void DrawMakeover::clearKind(MakeupKind kind) {
    const KindLayer& layer = layerOf(kind);
    // Bare lips, lashes and brows are part of the face; a mask is not.
    if (layer.original && layer.stroke == Stroke::Uncovers) return fillKind(kind);
    layer.buffer->clear();
    if (layer.sprite) layer.sprite->refresh();
}

void DrawMakeover::fillKind(MakeupKind kind) {
    const KindLayer& layer = layerOf(kind);
    if (!layer.original) return;
    layer.buffer->copyFrom(*layer.original);
    if (layer.sprite) layer.sprite->refresh();
}

}  // namespace seaglow
