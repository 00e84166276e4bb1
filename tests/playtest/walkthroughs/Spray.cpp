/*
 * Mixes the spray by dragging bottles 6, 4 and 3 to the bowl, one after another, and then expects
 * the popup to close without a further touch.
 */
#include <algorithm>

#include "Walkthroughs.h"

namespace seaglow {

void dropBottleInBowl(Driver& game, int bottle) {
    // The recipe shows the same pictures, above the shelves.
    const std::string picture = format("P3_PanelBottal_%d.png", bottle);
    const auto shown = game.nodes();
    const auto onShelf = std::ranges::find_if(
        shown, [&](const Driver::Shown& thing) { return thing.name == picture && thing.box.y < 800; });
    if (onShelf == shown.end()) throw PlayError(picture + " is not on the shelf");
    game.drag(onShelf->box.centre(), game.placeOf("P3_Bowl_1.png"), 0.5);
    // The two waits hold the next drag back for 3.1 s in all, with the mark between them.
    game.wait(1.6);
    game.mark(format("bottle %d", bottle));
    game.wait(1.5);
}

void mixSpray(Driver& game) {
    game.waitFor("P3_FormulaPanel.png");
    game.wait(0.4);
    game.mark("spray popup");
    for (const int bottle : {6, 4, 3}) dropBottleInBowl(game, bottle);
    game.waitUntil([&] { return !game.sees("P3_FormulaPanel.png"); }, "the spray popup to close", 3);
}

}  // namespace seaglow
