/*
 * Paints make-up by copying or wiping pixels under the finger instead of drawing a brush picture.
 * The brush is measured once per size into a run of rows for each column. Each move then goes from
 * `onTouchMoved` through `paintStroke`, which spaces stamps along the line, and `stamp`, which
 * cuts them to the canvas, to `paintRun`, which changes the layer's buffer and its sprite. The
 * result travels back up as whether a pixel really changed.
 */
#include "DrawMakeover.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <utility>

#include "Makeup_View.h"
#include "render/RenderTexture.h"
#include "render/TextureCache.h"
#include "storage/Files.h"

namespace seaglow {
namespace {

constexpr float SmallPhoneBrush = 0.42F;

// Alpha plays no part: a pixel counts as brush once one of its colour channels reaches 26.
bool isBright(Colour pixel) { return std::max({pixel.r, pixel.g, pixel.b}) > 25; }

}  // namespace

DrawMakeover::DrawMakeover() : brushSprite(addChild(std::make_unique<Sprite>("Pencil_Brush.png"), -1)) {
    // Set before the brush is measured, so that its corner, not its middle, lies at the sprite's
    // position when it is rendered.
    brushSprite->setAnchor({0, 0});
    setBrushSize(2);
    // The mask buffers are static and still hold what an earlier layer left. The six coloured
    // kinds are not cleared here, because `createKind` may be asked to keep their paint.
    for (const MakeupKind mask : {Mask, WaterMask, Blackag, CreamMask}) {
        const KindLayer& layer = layerOf(mask);
        layer.buffer->clear();
        if (layer.original) layer.original->clear();
    }
}

void DrawMakeover::setBrushSize(float scale) {
    brushSprite->setScale(isIphone ? scale * SmallPhoneBrush : scale);
    // Stamping reads the measured columns, not the sprite, so a new scale has no effect on their
    // shape until they are measured again.
    Get_BrushData();
}

// A column with bright rows 3 to 6 gets first row 3 and count 4. `stamp` rebuilds the run from
// these two numbers, so the bright rows of a column have to be unbroken. Columns beyond
// `MostBrushColumns` are cut off.
void DrawMakeover::Get_BrushData() {
    const Rect box = brushSprite->box();
    RenderTexture target(std::min(static_cast<int>(box.width), MostBrushColumns), static_cast<int>(box.height));
    brushSprite->setVisible(true);
    target.render(*brushSprite);
    brushSprite->setVisible(false);

    const Image brush = target.read();
    brushColumns = brush.width;
    brushRowCount.fill(0);
    brushFirstRow.fill(-1);
    for (int column = 0; column < brushColumns; ++column) {
        for (int row = 0; row < brush.height; ++row) {
            if (isBright(brush.at(column, row)) && brushRowCount[column]++ == 0) brushFirstRow[column] = row;
        }
    }
}

void DrawMakeover::onTouchMoved() {
    // `None` is -1, which `layerOf` would turn into an index far outside the array and throw.
    if (currentKind < Lips || currentKind > CreamMask) return;
    KindLayer& layer = layerOf(currentKind);
    const bool takesPaint = currentKind != Lips || isLipSelected;
    if (takesPaint && paintStroke(layer, previousTouchPoint, touchPoint)) {
        if (currentKind == Lips) playRubbingSound();
        // The paint layer sits two levels below the view. Under any other grandparent the cast
        // gives null and the stroke simply goes unreported.
        if (auto* level = dynamic_cast<Makeup_View*>(parent() ? parent()->parent() : nullptr)) level->isPainted = true;
    }
    if (layer.sprite) layer.sprite->apply();
}

// The end point is left for the next move, which starts there.
bool DrawMakeover::paintStroke(KindLayer& layer, Vec2 strokeStart, Vec2 strokeEnd) {
    const double length = glm::distance(strokeStart, strokeEnd);
    if (length <= 1) return false;
    const int spacing = isIphone ? 1 : 4;
    const Rect brush = brushSprite->box();
    const Vec2 halfBrush{brush.width / 2, brush.height / 2};
    lastRuns.fill({});
    bool changed = false;
    // With a length of 10.5 and a spacing of 4 the stamps fall at 0, 4 and 8.
    for (int along = 0; along < std::trunc(length); along += spacing) {
        const Vec2 sample =
            strokeStart + (strokeEnd - strokeStart) * static_cast<float>(along / length) + layer.adjustment;
        changed |= stamp(layer, sample - halfBrush);
    }
    return changed;
}

bool DrawMakeover::stamp(KindLayer& layer, Vec2 stampOrigin) {
    bool changed = false;
    for (int column = 0; column < brushColumns; ++column) {
        if (brushRowCount[column] == 0) continue;
        const Vec2 first = stampOrigin + Vec2{column, brushFirstRow[column]};
        const float top = first.y + static_cast<float>(brushRowCount[column] - 1);
        // Tested before they become integers, which a place far off the canvas would overflow.
        if (first.x <= -1 || first.x >= CanvasWidth + 1 || top <= -1 || first.y >= CanvasHeight + 1) continue;
        // Truncation takes -0.5 to 0, so x lies between 0 and `CanvasWidth`, both included.
        const int x = static_cast<int>(first.x);
        const Run run{std::max(static_cast<int>(first.y), 0), std::min(static_cast<int>(top), CanvasHeight)};
        const Run done = std::exchange(lastRuns[x], run);
        // Only what sticks out below or above the last stamp is painted. After rows 10 to 20, a
        // run of 14 to 24 leaves the first call empty and gives 21 to 24 to the second. An
        // untouched column holds 0 to -1, so the second call paints the whole run.
        changed |= paintRun(layer, x, {run.first, std::min(run.last, done.first - 1)});
        changed |= paintRun(layer, x, {std::max(run.first, done.last + 1), run.last});
    }
    return changed;
}

bool DrawMakeover::paintRun(KindLayer& layer, int x, Run run) {
    bool changed = false;
    for (int y = run.first; y <= run.last; ++y) {
        Pixel& pixel = layer.buffer->columns[x][y];
        const Pixel before = pixel;
        const bool isBare = colourOf(before).a == 0;
        // Replaces paint already there, so a new colour covers an old one, whereas `LaysOn` fills
        // bare pixels only.
        if (layer.stroke == Stroke::Uncovers) pixel = colourSource.columns[x][y];
        if (layer.stroke == Stroke::WipesOff && !isBare) pixel = 0;
        if (layer.stroke == Stroke::LaysOn && isBare) pixel = layer.original->columns[x][y];
        if (pixel == before) continue;
        if (layer.sprite) layer.sprite->setPixelAt(x, y, pixel);
        changed = true;
    }
    // The right and top edges are exclusive: column 50 with rows 21 to 24 adds {50, 21, 51, 25}.
    if (changed) layer.buffer->used = layer.buffer->used.with({x, run.first, x + 1, run.last + 1});
    return changed;
}

void DrawMakeover::playRubbingSound() {
    // The flag stays up for half a second, so a steady rub starts the sound at most that often.
    if (std::exchange(isRubbingSoundOn, true)) return;
    playEffect("lipstick Rubbing.mp3");
    scheduleOnce(&DrawMakeover::Reset_Draw_sfx, 0.5);
}

void DrawMakeover::Take_ScreenShot(const std::string& /*unused*/) {
    static constexpr std::array Saved{std::pair{Lips, "Lips"},           std::pair{Blush, "Blush"},
                                      std::pair{EyeLash, "EyeLash"},     std::pair{EyeLiner, "EyeLiner"},
                                      std::pair{EyeShadow, "EyeShadow"}, std::pair{EyeBrow, "EyeBrow"}};
    textures().clear();
    RenderTexture canvas(CanvasWidth, CanvasHeight);
    Node nothing;
    std::filesystem::path path;
    for (const auto& [kind, name] : Saved) {
        Node* sprite = layerOf(kind).sprite;
        // A kind that was not created renders the empty node, so its picture is still written.
        canvas.render(sprite ? *sprite : nothing);
        path = files().writableFolder() / format("Makeup_Photo_%s.png", name);
        canvas.read().savePng(path);
    }
    logDebug("%s", path.c_str());
}

}  // namespace seaglow
