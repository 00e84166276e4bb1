#include "Level6.h"

#include "Walkthroughs.h"

namespace seaglow {

void tapInWardrobe(Driver& game, const std::string& picture) {
    game.tap(game.placeOf(picture));
    game.wait(0.55);
}

std::string turnToItem(Driver& game, const WardrobeShelf& shelf, int item) {
    std::string thumbnail = format(shelf.thumbnail, item);
    tapInWardrobe(game, shelf.button);
    for (int turns = 0; turns < 2 && !game.sees(thumbnail); ++turns) tapInWardrobe(game, "Dressup_Down.png");
    return thumbnail;
}

void wear(Driver& game, const WardrobeShelf& shelf, int item) { tapInWardrobe(game, turnToItem(game, shelf, item)); }

void playLevel6(Driver& game) { playLevel(game, 6); }

}  // namespace seaglow
