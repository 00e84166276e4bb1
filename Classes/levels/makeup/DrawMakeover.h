#pragma once

#include "PaintSprite.h"
#include "Screen.h"

namespace seaglow {

/// The lips take paint only while this is set.
inline bool isLipSelected = false;
/// Makes a kind that is created keep what an earlier visit painted.
inline bool isMakeupMaintain = false;

enum class MakeupKind {
    None = -1,
    Lips = 1,
    Blush,
    EyeLash,
    EyeLiner,
    EyeShadow,
    EyeBrow,
    Mask,
    WaterMask,
    Blackag,
    CreamMask
};

/// The finger-painting layer. A colour pattern lies unseen over the whole canvas, and a stroke uncovers it in the
/// layer of the current kind. It lets every touch through.
class DrawMakeover : public Screen, public Creatable<DrawMakeover> {
public:
    using enum MakeupKind;

    DrawMakeover();

    /// What the finger paints.
    MakeupKind currentKind = None;

    /// As a multiple of the brush picture's size.
    void setBrushSize(float scale);
    /// Writes the layers of the six coloured kinds into the writable folder, one picture each.
    void Take_ScreenShot(const std::string& unused);

    // The kinds are one mechanism, in DrawMakeoverKinds.cpp.

    /// Captures the face's `part`, centred on `position`, and adds the kind's layer on top of those made before.
    void createKind(MakeupKind kind, Sprite& part, Vec2 position, bool staysVisible = false);
    /// Makes the picture, at the kind's position, the pattern that every stroke uncovers.
    void loadColour(MakeupKind kind, const std::string& file);
    /// The same for a player's pick, which is ignored within a second of the last.
    void changeColour(MakeupKind kind, const std::string& file);
    /// From the finger to where the paint appears.
    void setAdjustment(MakeupKind kind, Vec2 offset) { layerOf(kind).adjustment = offset; }
    /// Back to the bare face.
    void clearKind(MakeupKind kind);
    /// Shows a mask whole.
    void fillKind(MakeupKind kind);

    // The same, by each kind's name.

    void create_Lips(Sprite& part, Vec2 position, bool /*unused*/) { createKind(Lips, part, position); }
    void create_Blush(Sprite& part, Vec2 position) { createKind(Blush, part, position); }
    void create_EyeLash(Sprite& part, Vec2 position, bool shown) { createKind(EyeLash, part, position, shown); }
    void create_EyeLiner(Sprite& part, Vec2 position) { createKind(EyeLiner, part, position); }
    void create_EyeShadow(Sprite& part, Vec2 position) { createKind(EyeShadow, part, position); }
    void create_EyeBrow(Sprite& part, Vec2 position, bool shown) { createKind(EyeBrow, part, position, shown); }
    void create_Mask(Sprite& part, Vec2 position) { createKind(Mask, part, position); }
    void create_WaterMask(Sprite& part, Vec2 position) { createKind(WaterMask, part, position); }
    void create_Blackag(Sprite& part, Vec2 position) { createKind(Blackag, part, position, true); }
    void create_CreamMask(Sprite& part, Vec2 position) { createKind(CreamMask, part, position); }

    void Change_Lips(const std::string& file) { changeColour(Lips, file); }
    void Change_Blush(const std::string& file) { changeColour(Blush, file); }
    void Change_EyeLash(const std::string& file) { changeColour(EyeLash, file); }
    void Change_EyeLiner(const std::string& file) { changeColour(EyeLiner, file); }
    void Change_EyeShadow(const std::string& file) { changeColour(EyeShadow, file); }
    void Change_EyeBrow(const std::string& file) { changeColour(EyeBrow, file); }

    void LipsDrawAdjustment(float x, float y) { setAdjustment(Lips, {x, y}); }
    void BlushDrawAdjustment(float x, float y) { setAdjustment(Blush, {x, y}); }
    void EyeLashDrawAdjustment(float x, float y) { setAdjustment(EyeLash, {x, y}); }
    void EyeLinerDrawAdjustment(float x, float y) { setAdjustment(EyeLiner, {x, y}); }
    void EyeShadowDrawAdjustment(float x, float y) { setAdjustment(EyeShadow, {x, y}); }
    void EyeBrowDrawAdjustment(float x, float y) { setAdjustment(EyeBrow, {x, y}); }
    void MaskDrawAdjustment(float x, float y) { setAdjustment(Mask, {x, y}); }
    void WaterMaskDrawAdjustment(float x, float y) { setAdjustment(WaterMask, {x, y}); }
    void BlackagDrawAdjustment(float x, float y) { setAdjustment(Blackag, {x, y}); }
    void CreamMaskDrawAdjustment(float x, float y) { setAdjustment(CreamMask, {x, y}); }

    void Clear_Lips() { clearKind(Lips); }
    void Clear_Blush() { clearKind(Blush); }
    void Clear_EyeLash() { clearKind(EyeLash); }
    void Clear_EyeLiner() { clearKind(EyeLiner); }
    void Clear_EyeShadow() { clearKind(EyeShadow); }
    void Clear_EyeBrow() { clearKind(EyeBrow); }
    void Clear_Mask() { clearKind(Mask); }
    void Clear_WaterMask() { clearKind(WaterMask); }
    void Clear_Blackag() { clearKind(Blackag); }
    void Clear_CreamMask() { clearKind(CreamMask); }

    void Fill_Mask() { fillKind(Mask); }
    void Fill_WaterMask() { fillKind(WaterMask); }
    void Fill_CreamMask() { fillKind(CreamMask); }

private:
    static constexpr int MostBrushColumns = 200;

    /// What a stroke does to the pixels under it.
    enum class Stroke { Uncovers, WipesOff, LaysOn };

    /// Rows of one column, both ends included.
    struct Run {
        int first = 0;
        int last = -1;
    };

    struct KindLayer {
        Stroke stroke;
        PaintBuffer* buffer;
        PaintBuffer* original = nullptr;  // the captured part, for the kinds that keep it
        PaintSprite* sprite = nullptr;    // null until the kind is created
        Vec2 position{0, 0};
        Vec2 adjustment{0, 0};
    };

    KindLayer& layerOf(MakeupKind kind) { return kinds.at(static_cast<size_t>(kind) - 1); }
    void Enable_Tap() { isTapEnabled = true; }
    void Disable_Tap();

    void Get_BrushData();
    void onTouchMoved() override;
    void onTouchEnded() override {}
    // Each returns whether it changed a pixel.
    bool paintStroke(KindLayer& layer, Vec2 strokeStart, Vec2 strokeEnd);
    bool stamp(KindLayer& layer, Vec2 stampOrigin);
    bool paintRun(KindLayer& layer, int x, Run run);
    void playRubbingSound();
    void Reset_Draw_sfx() { isRubbingSoundOn = false; }

    Sprite* brushSprite;
    bool isTapEnabled = true;
    bool isRubbingSoundOn = false;

    // The brush, as one run of rows for each of its columns.
    int brushColumns = 0;
    std::array<int, MostBrushColumns> brushRowCount{};
    std::array<int, MostBrushColumns> brushFirstRow{};
    /// What this move last stamped in each canvas column. Stamps overlap, and the next one leaves that part out.
    std::array<Run, PaintBuffer::Columns> lastRuns{};

    PaintBuffer colourSource;
    /// The pick that `colourSource` holds; None while it holds a captured part.
    std::pair<MakeupKind, std::string> loadedColour{None, ""};

    // Static, because memory that is never touched then costs nothing. Each new layer clears them.
    static inline PaintBuffer maskBuffer;
    static inline PaintBuffer maskOriginal;
    static inline PaintBuffer waterMaskBuffer;
    static inline PaintBuffer waterMaskOriginal;
    static inline PaintBuffer blackagBuffer;
    static inline PaintBuffer creamMaskBuffer;
    static inline PaintBuffer creamMaskSource;

    /// In the order of MakeupKind.
    std::array<KindLayer, 10> kinds{{
        {Stroke::Uncovers, &Lips_Buffer, &Lips_Buffer_Orgnl},
        {Stroke::Uncovers, &Blush_Buffer},
        {Stroke::Uncovers, &EyeLash_Buffer, &EyeLash_Buffer_Orgnl},
        {Stroke::Uncovers, &EyeLiner_Buffer},
        {Stroke::Uncovers, &EyeShadow_Buffer},
        {Stroke::Uncovers, &EyeBrow_Buffer, &EyeBrow_Buffer_Orgnl},
        {Stroke::WipesOff, &maskBuffer, &maskOriginal},
        {Stroke::WipesOff, &waterMaskBuffer, &waterMaskOriginal},
        {Stroke::WipesOff, &blackagBuffer},
        {Stroke::LaysOn, &creamMaskBuffer, &creamMaskSource},
    }};
};

}  // namespace seaglow
