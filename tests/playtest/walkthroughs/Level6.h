#pragma once

#include "Driver.h"

namespace seaglow {

/// A category of the dress-up level, by what a player sees of it.
struct WardrobeShelf {
    const char* button;
    const char* thumbnail;  // takes the item's number
};

inline constexpr WardrobeShelf Dresses{"DV_tool-1.png", "DV_Thumb_Dress0%d.png"};
inline constexpr WardrobeShelf Tops{"DV_tool-2.png", "DV_Thumb_Top0%d.png"};
inline constexpr WardrobeShelf Skirts{"DV_tool-3.png", "DV_Thumb_Bottom0%d.png"};
inline constexpr WardrobeShelf Shoes{"DV_tool-4.png", "DV_Thumb_Shoes0%d.png"};
inline constexpr WardrobeShelf Hairstyles{"DV_tool-5.png", "DV_Thumb_HAIR_0%d.png"};

/// Taps a picture of the wardrobe, and waits until touch is back.
void tapInWardrobe(Driver& game, const std::string& picture);
/// Whether the category's thumbnails show.
bool isOpen(const Driver& game, const WardrobeShelf& shelf);
/// Opens the category and turns to the page that holds the item. Returns the item's thumbnail.
std::string turnToItem(Driver& game, const WardrobeShelf& shelf, int item);
/// Unless the photo has been taken already.
void wear(Driver& game, const WardrobeShelf& shelf, int item);
/// Taps the camera until it has gone, if it is there.
void takePhoto(Driver& game);

}  // namespace seaglow
