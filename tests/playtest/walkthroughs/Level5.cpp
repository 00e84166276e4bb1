#include "Level5.h"

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

#include "Toolkit.h"
#include "Walkthroughs.h"

namespace seaglow {
namespace makeup {

void press(Driver& game, const std::string& picture) {
    game.tap(game.placeOf(picture));
    game.wait(1.6);
}

namespace {

/// Whether the picture is the tool's, or that of one of its brushes.
bool shows(const std::string& picture, const Tool& tool) {
    if (picture == tool.picture) return true;
    for (int item = 1; tool.brush && item <= 8; ++item) {
        if (picture == getFormatedString(tool.brush, item)) return true;
    }
    return false;
}

/// Which of the carousel's tools shows; it shows one at a time, in the order of Tools, standing at the foot of the
/// board. A tool whose brush has been picked shows the brush in its place, and a brush that waits elsewhere stands
/// higher.
std::optional<size_t> toolShown(const Driver& game) {
    for (const Driver::Shown& thing : game.nodes()) {
        if (thing.opacity == 0 || thing.box.y >= 80) continue;
        const auto tool = std::ranges::find_if(Tools, [&](const Tool& one) { return shows(thing.name, one); });
        if (tool != Tools.end()) return static_cast<size_t>(tool - Tools.begin());
    }
    return std::nullopt;
}

/// The thumbnails of the tool's side panel that show.
std::vector<int> itemsShown(const Driver& game, const Tool& tool) {
    std::vector<int> items;
    for (int item = 1; item <= 8; ++item) {
        if (game.sees(getFormatedString(tool.thumbnail, item))) items.push_back(item);
    }
    return items;
}

}  // namespace

void openTool(Driver& game, const Tool& tool) {
    const auto wanted =
        static_cast<size_t>(std::ranges::find(Tools, std::string_view(tool.picture),
                                              [](const Tool& one) { return std::string_view(one.picture); }) -
                            Tools.begin());
    for (size_t turn = 0; !game.sees(tool.picture); ++turn) {
        const auto shown = toolShown(game);
        if (!shown || turn == 2 * Tools.size())
            throw PlayError(std::string("the carousel does not turn to ") + tool.picture);
        const char* arrow = wanted > *shown ? "MU_next.png" : "MU_previos.png";
        game.tap(game.placeOf(arrow));
        game.wait(0.6);
        if (toolShown(game) == shown) touchAgain(game, arrow);
    }
    press(game, tool.picture);
}

bool panelIsIn(const Driver& game, const Tool& tool) { return !itemsShown(game, tool).empty(); }

void pickItem(Driver& game, const Tool& tool, int item) {
    if (!panelIsIn(game, tool)) openTool(game, tool);
    const std::string thumbnail = getFormatedString(tool.thumbnail, item);
    // Up if the player has paged past it already.
    for (int turn = 0; turn < 4 && !game.sees(thumbnail); ++turn) {
        const std::vector<int> before = itemsShown(game, tool);
        const char* arrow = !before.empty() && before.front() > item ? "MU_Up.png" : "MU_Down.png";
        press(game, arrow);
        if (itemsShown(game, tool) == before) touchAgain(game, arrow);
    }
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
