#include "Level5.h"

#include <utility>

#include "Toolkit.h"
#include "Walkthroughs.h"

namespace seaglow {
namespace makeup {

void press(Driver& game, const std::string& picture) {
    game.tap(game.placeOf(picture));
    game.wait(1.6);
}

void openTool(Driver& game, const Tool& tool) {
    for (const char* arrow : {"MU_next.png", "MU_previos.png"}) {
        for (size_t turn = 0; turn < Tools.size() && !game.sees(tool.picture); ++turn) {
            game.tap(game.placeOf(arrow));
            game.wait(0.6);
        }
    }
    press(game, tool.picture);
}

bool panelIsIn(const Driver& game, const Tool& tool) {
    for (int item = 1; item <= 8; ++item) {
        if (game.sees(getFormatedString(tool.thumbnail, item))) return true;
    }
    return false;
}

void pickItem(Driver& game, const Tool& tool, int item) {
    if (!panelIsIn(game, tool)) openTool(game, tool);
    const std::string thumbnail = getFormatedString(tool.thumbnail, item);
    for (int turn = 0; turn < 2 && !game.sees(thumbnail); ++turn) press(game, "MU_Down.png");
    press(game, thumbnail);
}

void paint(Driver& game, const Tool& tool, int item, const Rect& area) {
    // A brush of another colour will do, if the player has picked one meanwhile.
    const auto brush = [&] {
        for (const int colour : {item, 1, 2, 3, 4, 5, 6, 7, 8}) {
            if (const std::string picture = getFormatedString(tool.brush, colour); game.sees(picture)) return picture;
        }
        return getFormatedString(tool.brush, item);
    };
    if (!game.sees(brush())) {  // opening the tool again brings back a brush that was put away
        openTool(game, tool);
        if (!panelIsIn(game, tool)) openTool(game, tool);  // that tap closed it
    }
    Vec2 finger = game.placeOf(brush());
    const auto moveTipTo = [&](Vec2 place) {
        game.slide(std::exchange(finger, place - tool.tip), place - tool.tip, 0.25);
    };
    game.down(finger);
    for (int row = 0; row <= static_cast<int>(area.height); row += 30) {
        const float y = area.y + static_cast<float>(row);
        moveTipTo({area.x, y});
        if (row == static_cast<int>(area.height) / 60 * 30) {  // halfway, with the tip on her face
            moveTipTo({area.x + area.width / 2, y});
            game.mark(std::string("painting with the ") + tool.name);
        }
        moveTipTo({area.right(), y});
    }
    game.up();
    game.wait(1.1);
}

void useTool(Driver& game, const Tool& tool, int item) {
    openTool(game, tool);
    pickItem(game, tool, item);
    if (tool.brush) paint(game, tool, item, tool.area);
    game.wait(2);  // for the sparkles to clear
    game.mark(tool.name);
}

}  // namespace makeup

void playLevel5(Driver& game) { playLevel(game, 5); }

}  // namespace seaglow
