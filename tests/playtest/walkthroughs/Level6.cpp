#include "Level6.h"

#include "Walkthroughs.h"

namespace seaglow {

void tapInWardrobe(Driver& game, const std::string& picture) {
    game.tap(game.placeOf(picture));
    game.wait(0.55);
}

bool isOpen(const Driver& game, const WardrobeShelf& shelf) {
    for (int item = 1; item <= 8; ++item) {
        if (game.sees(format(shelf.thumbnail, item))) return true;
    }
    return false;
}

std::string turnToItem(Driver& game, const WardrobeShelf& shelf, int item) {
    std::string thumbnail = format(shelf.thumbnail, item);
    // From its first page. A tap in the moment after a pick goes unheard, and the player taps again.
    tapInWardrobe(game, shelf.button);
    for (int taps = 1; taps < 3 && !isOpen(game, shelf); ++taps) {
        touchAgain(game, shelf.button);
        tapInWardrobe(game, shelf.button);
    }
    // Three items to a page.
    for (int turns = 0; turns < 4 && !game.sees(thumbnail); ++turns) {
        if (turns >= (item - 1) / 3) touchAgain(game, "Dressup_Down.png");
        tapInWardrobe(game, "Dressup_Down.png");
    }
    return thumbnail;
}

void wear(Driver& game, const WardrobeShelf& shelf, int item) {
    // Once the photo has been taken, there is nothing more to put on.
    if (game.sees("DV_Camera.png")) tapInWardrobe(game, turnToItem(game, shelf, item));
}

void takePhoto(Driver& game) {
    for (int taps = 0; taps < 3 && game.sees("DV_Camera.png"); ++taps) {
        if (taps > 0) touchAgain(game, "DV_Camera.png");
        game.tapWhenReady("DV_Camera.png");
        game.wait(0.7);
    }
}

void playLevel6(Driver& game) { playLevel(game, 6); }

}  // namespace seaglow
