#include "Level1.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <utility>

#include "Walkthroughs.h"

namespace seaglow {
namespace {

/// Whether the step is over already, as a tool that was let go on its way may have finished it.
using IsDone = std::function<bool()>;

/// Puts a finger on a tool once it waits, still and ready. A tool answers by leaving its place with the finger, or by
/// hiding `sign`, the picture that stands for it on the shelf. One that does not is touched again, as a patient child
/// would. Gives where the finger is, or nothing once the step is done.
std::optional<Vec2> takeUp(Driver& game, const std::string& tool, const std::string& sign = {},
                           const IsDone& isDone = {}) {
    const std::string& waiting = sign.empty() ? tool : sign;
    for (int tries = 0;; ++tries) {
        if (isDone && isDone()) return std::nullopt;
        if (tries > 0) touchAgain(game, tool);
        std::optional<Vec2> before;
        game.waitUntil(
            [&] {
                if (isDone && isDone()) return true;
                const auto shown = game.find(tool);
                const auto last = std::exchange(before, shown ? std::optional(shown->box.centre()) : std::nullopt);
                const auto standsFor = game.find(waiting);
                return shown && shown->opacity == 255 && standsFor && standsFor->opacity == 255 && last &&
                       distance(*last, shown->box.centre()) < 0.5F;
            },
            tool + " to wait on the shelf", 10);
        if (isDone && isDone()) return std::nullopt;
        const Vec2 from = *before;
        const Vec2 waitingAt = game.placeOf(waiting);
        game.down(from);
        game.move(from + Vec2{0, 1});
        const auto now = game.find(waiting);
        if (!now || distance(now->box.centre(), waitingAt) > 0.5F) return from + Vec2{0, 1};
        if (tries == 20) throw PlayError(tool + " does not answer");
        game.up();
        game.wait(0.3);
    }
}

/// Brings a tool from the shelf until its working end, `reach` from the finger, is on the target.
void apply(Driver& game, const std::string& tool, Vec2 reach, const std::string& target, double working,
           const IsDone& isDone = {}) {
    const auto taken = takeUp(game, tool, {}, isDone);
    if (!taken) return;
    const Vec2 from = *taken;
    const Vec2 to = game.placeOf(target) - reach;
    // From the right, where no other target lies.
    const Vec2 beside = to + Vec2{130, 0};
    game.slide(from, beside, 0.4);
    game.mark("holding");
    game.slide(beside, to, 0.2);
    game.up();
    game.wait(working * 0.4);
    game.mark("using");
    game.wait(working * 0.6);
}

void rub(Driver& game, Vec2 place, int strokes) {
    for (int stroke = 0; stroke < strokes; ++stroke) game.move(place + Vec2{stroke % 2 == 0 ? 10 : -10, 0});
}

/// The bottles that the recipe asks for, in its order.
constexpr std::array Recipe{6, 4, 3};

void openSprayPopup(Driver& game) {
    for (int tries = 0; !game.sees("P3_FormulaPanel.png"); ++tries) {
        if (tries == 10) throw PlayError("the spray popup does not open");
        if (tries > 0) touchAgain(game, "P1_Spray.png");
        game.tap(game.placeOf("P1_Spray.png"));
        game.wait(0.5);
    }
    game.wait(0.4);
    game.mark("spray popup");
}

bool bottleIsOnShelf(const Driver& game, int bottle) {
    // The recipe shows the same pictures, above the shelves.
    return std::ranges::any_of(game.nodes(),
                               [name = format("P3_PanelBottal_%d.png", bottle)](const Driver::Shown& thing) {
                                   return thing.name == name && thing.box.y < 800;
                               });
}

/// Pours the recipe's bottle `entry` into the bowl. A popup that was closed meanwhile is opened again, and what went
/// into the bowl before is poured anew.
void pour(Driver& game, size_t entry) {
    if (!game.sees("P3_FormulaPanel.png")) {
        openSprayPopup(game);
        for (size_t before = 0; before < entry; ++before) dropBottleInBowl(game, Recipe.at(before));
    }
    // While a bottle pours, the next can't be taken, and a bottle let go on its way to the bowl may have got there.
    for (int tries = 0; bottleIsOnShelf(game, Recipe.at(entry)); ++tries) {
        if (tries == 5) throw PlayError(format("bottle %d is not poured", Recipe.at(entry)));
        if (tries > 0) touchAgain(game, format("P3_PanelBottal_%d.png", Recipe.at(entry)));
        dropBottleInBowl(game, Recipe.at(entry));
    }
}

/// The popup closes itself once the bowl is full. If it was closed before, the spray is mixed again.
void waitForMixture(Driver& game) {
    const auto closes = [&] {
        game.waitUntil([&] { return !game.sees("P3_FormulaPanel.png"); }, "the spray popup to close", 6);
    };
    closes();
    if (!game.sees("P1_Spray_fullbottel.png")) {
        pour(game, Recipe.size() - 1);
        closes();
    }
    game.wait(0.5);
}

/// A bottle that is not in the recipe goes back to the shelf.
void pourWrongBottle(Driver& game) {
    if (!game.sees("P3_FormulaPanel.png")) openSprayPopup(game);
    dropBottleInBowl(game, 5);
}

void putCapOn(Driver& game) {
    // A cap that was let go over the bottle is on already, and the closed spray shows.
    const auto taken = takeUp(game, "P1_SprayCap.png", {}, [&] { return game.sees("P1_Sprayuse.png"); });
    if (!taken) return;
    const Vec2 from = *taken;
    game.slide(from, game.placeOf("P1_Spray_fullbottel.png"), 0.5);
    game.up();
    game.wait(0.5);
}

void lift(Driver& game, const std::string& tool) {
    // One that was let go high enough is in place already.
    if (const auto shown = game.find(tool); shown && shown->opacity == 254) return;
    game.slide(*takeUp(game, tool), {384, 826}, 0.5);
    game.up();
    game.wait(0.5);
}

/// From just above the tool's middle, down her body and on to the shelf: only a touch above the lowest point that the
/// tool has reached takes it up, and a touch on the tool where it lay makes its place that point. A sweep that was
/// broken off goes on from where the tool has got to.
void sweep(Driver& game, const std::string& tool) {
    const Vec2 at = game.placeOf(tool);
    const Vec2 from = at + Vec2{0, 15};
    const Vec2 middle{from.x, std::min(from.y, 560.0F)};
    game.down(from);
    game.slide(from, middle, 0.7 * (from.y - middle.y) / (811 - 560));
    game.mark("sweep");
    game.slide(middle, {from.x, 280}, 0.7);
    game.up();
    game.wait(1.4);
}

/// Rubs one patch of dirt away with the towel, and lets it go.
void dry(Driver& game, const std::string& dirt) {
    if (!takeUp(game, "p1_towel_box.png", "p1_towel_up.png", [&] { return !game.sees(dirt); })) return;
    const Vec2 place = game.placeOf(dirt) - Vec2{0, 190};
    rub(game, place, 9);
    game.mark("towel");
    rub(game, place, 8);
    game.up();
    game.wait(0.6);  // the towel goes back to its box
}

void turnPage(Driver& game) {
    acceptReward(game);
    // Touch is off for 5 s after the page's last rub, and the reward screen takes only about 3 s of it.
    game.wait(2);
}

void pluck(Driver& game, const std::string& speck) { apply(game, "P1_twizzers_panel.png", {-185, 3}, speck, 3.3); }

/// The stitch'th stitch.
void sew(Driver& game, int stitch) {
    const auto isSewn = [&game, stitch] {
        return game.sees("P1_TubePenal_Shadow.png") || game.sees(format("P1_neddel_cutpart%d.png", stitch));
    };
    apply(game, "P1_Neddelpanel.png", {-100, 110}, "p1_injary_1.png", 3.4, isSewn);
}

void rubIn(Driver& game) {
    // The ointment fades as it is rubbed in, and a rub that was broken off at its end has rubbed it all.
    const auto isRubbedIn = [&] { return !game.sees("P1_Tube_iodineOut.png"); };
    game.waitUntil(
        [&] {
            const auto hand = game.find("P1_Tube_Rubhand.png");
            return (hand && hand->opacity == 255) || isRubbedIn();
        },
        "the rubbing hand");
    if (isRubbedIn()) return;
    const Vec2 hand = game.placeOf("P1_Tube_Rubhand.png");
    game.down(hand);
    rub(game, hand, 20);
    game.mark("rubbing");
    rub(game, hand, 28);
    game.up();
}

}  // namespace

const std::vector<Level1Step>& level1Steps() {
    static const std::vector<Level1Step> steps{
        {"mix", nullptr, openSprayPopup},
        {"wrong bottle", nullptr, pourWrongBottle},
        {"first bottle", nullptr, [](Driver& game) { pour(game, 0); }},
        {"second bottle", nullptr, [](Driver& game) { pour(game, 1); }},
        {"third bottle", nullptr, [](Driver& game) { pour(game, 2); }},
        {"mixed", nullptr, waitForMixture},
        {"cap", "P1_SprayCap.png", putCapOn},
        {"lift spray", "P1_Sprayuse.png", [](Driver& game) { lift(game, "P1_Sprayuse.png"); }},
        {"sweep spray", nullptr, [](Driver& game) { sweep(game, "P1_Sprayuse.png"); }},
        {"lift wand", "P2_MagicWand.png", [](Driver& game) { lift(game, "P2_MagicWand.png"); }},
        {"sweep wand", nullptr, [](Driver& game) { sweep(game, "P2_MagicWand.png"); }},
        // The algae by the shelf first, for a towel that is only let go may brush it.
        {"towel", "p1_towel_box.png", [](Driver& game) { dry(game, "p1_greendust2.png"); }},
        {"first oil", "p1_towel_box.png", [](Driver& game) { dry(game, "p1_blackdust1.png"); }},
        {"second oil", "p1_towel_box.png", [](Driver& game) { dry(game, "p1_blackdust2.png"); }},
        {"last algae", "p1_towel_box.png", [](Driver& game) { dry(game, "p1_greendust1.png"); }},
        {"first reward", nullptr, turnPage},
        {"first speck", "P1_twizzers_panel.png", [](Driver& game) { pluck(game, "p1_pinkdust3.png"); }},
        {"second speck", "P1_twizzers_panel.png", [](Driver& game) { pluck(game, "p1_pinkdust1.png"); }},
        {"third speck", "P1_twizzers_panel.png",
         [](Driver& game) {
             pluck(game, "p1_pinkdust2.png");
             game.wait(1);
         }},
        {"knife", "P1_kinfe_penal.png",
         [](Driver& game) {
             apply(game, "P1_kinfe_penal.png", {-155, 185}, "p1_pinkdust5.png", 2.7,
                   [&game] { return game.sees("p1_injary_1.png"); });
         }},
        {"scissors", "P1_Scissors_Pannel.png",
         [](Driver& game) {
             apply(game, "P1_Scissors_Pannel.png", {50, 250}, "p1_pinkdust6.png", 2.6,
                   [&game] { return game.sees("P1_Neddelpanel.png"); });
         }},
        {"first stitch", "P1_Neddelpanel.png", [](Driver& game) { sew(game, 1); }},
        {"second stitch", "P1_Neddelpanel.png", [](Driver& game) { sew(game, 2); }},
        {"third stitch", "P1_Neddelpanel.png", [](Driver& game) { sew(game, 3); }},
        {"tube", "P1_TubePenal_Shadow.png",
         [](Driver& game) {
             apply(game, "P1_TubePenal_Shadow.png", {-50, 270}, "p1_injary_1.png", 1.7,
                   [&game] { return game.sees("P1_Tube_Rubhand.png"); });
         }},
        {"ointment", nullptr, rubIn},
        {"second reward", nullptr, acceptReward},
    };
    return steps;
}

void playLevel1(Driver& game) { playLevel(game, 1); }

}  // namespace seaglow
