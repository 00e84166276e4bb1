#pragma once

#include <array>
#include <optional>

#include "Driver.h"

// The steps of level 4. Each begins when its hint shows, and ends when the next one's does.

namespace seaglow::level4 {

inline constexpr auto Arrow = "Common_ArrowIndication.png";
inline constexpr auto ShakeHint = "deviceShake.png";
inline constexpr auto Lid = "P4_alcoholBottal_2.png";
inline constexpr auto DrySponge = "P4_Sponge_1.png";
inline constexpr auto WetSponge = "P4_Sponge_2.png";
inline constexpr auto Needle = "P4_Needl_1.png";
inline constexpr auto MedicineBottle = "P4_Injection_bottel_1.png";
inline constexpr auto Syringe = "P4_bottel_Injection_Use_1.png";
inline constexpr auto BandageBox = "P4_bandage_1.png";
inline constexpr auto ThirdBandage = "P4_bandage_panel_item_3.png";

/// Where the finger is when the drawn head of the sponge lies in the jar's mouth, and on the scrape.
inline constexpr Vec2 DipPlace = Vec2{235, 365} + Vec2{127, -99};
inline constexpr Vec2 RubPlace = Vec2{472, 463} + Vec2{127, -99};

void begin(Driver& game);
void openLid(Driver& game);
void dipSponge(Driver& game);
void cleanWound(Driver& game);
void fitNeedle(Driver& game);
void liftBottle(Driver& game);
void shakeBottle(Driver& game);
void dockSyringe(Driver& game);
void drawMedicine(Driver& game);
void inject(Driver& game);
void openBandages(Driver& game);

/// All that comes before the choice of a bandage.
inline constexpr std::array Steps{begin,       openLid,     dipSponge,    cleanWound, fitNeedle,   liftBottle,
                                  shakeBottle, dockSyringe, drawMedicine, inject,     openBandages};

/// One use of a tool, from the moment its turn has come until it is over.
struct Move {
    const char* name;
    /// What shows once it is the move's turn: the tool, and the hint that stands above it.
    const char* tool;
    const char* hint;
    void (*play)(Driver& game);
    /// Shows at full opacity once it answers, if the tool itself does not.
    const char* answering = nullptr;
    /// For a hint that does not stand above the tool.
    std::optional<float> hintX = {};
};

/// The moves of the level, from the lid to the choice of a bandage.
extern const std::array<Move, 11> Moves;

/// Plays the move, from wherever the level stands, and waits for the next one's turn. A move that was broken off is
/// played again once its turn has come; one that was done meanwhile is passed over.
void playMove(Driver& game, size_t move);

}  // namespace seaglow::level4
