#pragma once

#include "Driver.h"

// The moves of the make-up level.

namespace seaglow::makeup {

/// One of the carousel's tools, as a player knows it.
struct Tool {
    const char* name;
    const char* picture;
    const char* thumbnail;  // this and the next two are formats for the item's number
    const char* look;       // what the item puts on her face
    const char* brush = nullptr;
    Vec2 tip{0, 0};  // from the finger to the brush's tip
    Rect area = {};  // of her face, where it belongs
};

inline constexpr Rect Eyes{110, 470, 400, 180};
inline constexpr Rect Cheeks{130, 380, 390, 130};
inline constexpr Rect Mouth{270, 360, 120, 70};

inline constexpr Tool Lenses{"lenses", "MU_tool1.png", "MU_EYEBall_Thumb%d.png", "MU_EYEBall_R_0%d.png"};
inline constexpr Tool Liner{
    "liner", "MU_tool2.png", "MU_Penal_EyELiner0%d.png", "MU_EyeLiner0%d.png", "MU_tool2.png", {-140, 20}, Eyes};
inline constexpr Tool Shadow{
    "shadow", "MU_tool3.png", "MU_Penal_EyESHadow0%d.png", "MU_Shadow0%d.png", "MU_Shadow_brush0%d.png", {-20, 65},
    Eyes};
inline constexpr Tool Lashes{"lashes", "MU_tool4.png", "MU_Penal_EyElash0%d.png", "MU_EYELash0%d.png"};
inline constexpr Tool Blusher{
    "blusher", "MU_tool5.png", "MU_Penal_Blush0%d.png", "MU_Blush0%d.png", "MU_blush_brush0%d.png", {0, 50}, Cheeks};
inline constexpr Tool Lipstick{
    "lipstick", "lipstick.png", "MU_Penal_sLips_0%d.png", "MU_Lips0%d.png", "MU_Penal_LIPS0%d.png", {0, 160}, Mouth};
inline constexpr std::array Tools{Lenses, Liner, Shadow, Lashes, Blusher, Lipstick};

/// Taps it, and waits until touch is free again.
void press(Driver& game, const std::string& picture);
/// Turns the carousel to the tool, forwards or else backwards, and opens its panel.
void openTool(Driver& game, const Tool& tool);
/// Whether the tool's side panel is on the board.
bool panelIsIn(const Driver& game, const Tool& tool);
/// Opens the tool's panel if it is not in, pages down to the item and picks it.
void pickItem(Driver& game, const Tool& tool, int item);
/// Takes the waiting brush, opening its tool again if the brush has been put away, runs its tip to and fro over `area`,
/// and lets it go.
void paint(Driver& game, const Tool& tool, int item, const Rect& area);
/// All three, as far as the tool needs them.
void useTool(Driver& game, const Tool& tool, int item);

}  // namespace seaglow::makeup
