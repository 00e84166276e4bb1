#pragma once

#include <array>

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

}  // namespace seaglow::level4
