#include "DrawMakeover.h"

namespace seaglow {

// A picture is read back top row first. Drawing it upside down makes that the canvas's row 0.
Image DrawMakeover::capture(Sprite& picture, Vec2 position) {
    picture.setPosition({position.x, CanvasHeight - position.y});
    picture.setFlippedY(true);
    canvas.render(picture);
    return canvas.read();
}

void DrawMakeover::createKind(MakeupKind kind, Sprite& part, Vec2 position, bool staysVisible) {
    KindLayer& layer = layerOf(kind);
    const bool takesColours = layer.stroke == Stroke::Uncovers;
    const bool keepsPaint = takesColours && isMakeupMaintain;
    const Image snapshot = capture(part, position);
    part.setVisible(false);

    if (!keepsPaint) {
        layer.buffer->readRows(snapshot.pixels.data());
        if (layer.original) *layer.original = *layer.buffer;
    }
    if (takesColours) {
        colourSource = *layer.buffer;
        loadedColour = {None, ""};
    }
    if (!keepsPaint && !staysVisible) layer.buffer->clear();

    layer.sprite = addChild(std::make_unique<PaintSprite>(snapshot));
    layer.sprite->show(*layer.buffer);
    layer.position = position;
    if (kind != EyeShadow) layer.adjustment = {0, 0};
}

void DrawMakeover::loadColour(MakeupKind kind, const std::string& file) {
    if (loadedColour == std::pair{kind, file}) return;
    loadedColour = {kind, file};
    Sprite pattern(file);
    colourSource.readRows(capture(pattern, layerOf(kind).position).pixels.data());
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
    if (layer.sprite) layer.sprite->show(*layer.buffer);
}

void DrawMakeover::fillKind(MakeupKind kind) {
    const KindLayer& layer = layerOf(kind);
    if (!layer.original) return;
    *layer.buffer = *layer.original;
    if (layer.sprite) layer.sprite->show(*layer.buffer);
}

}  // namespace seaglow
