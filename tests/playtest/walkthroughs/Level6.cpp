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

void playLevel6(Driver& game) {
    hearStory(game);
    game.mark("ballroom");
    wear(game, Tops, 5);
    wear(game, Skirts, 3);
    game.mark("top and skirt");
    wear(game, Dresses, 1);
    wear(game, Shoes, 2);
    wear(game, Hairstyles, 7);
    game.wait(3);
    game.mark("dressed");

    game.tapWhenReady("DV_Camera.png");
    game.wait(0.7);
    game.mark("photo");
    game.waitFor("StoryPopup.png");
    game.wait(1);
    game.mark("end story");
    game.waitForScene("LevelScreen");
}

}  // namespace seaglow
