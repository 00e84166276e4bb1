#include "Level1.h"

#include "Walkthroughs.h"

namespace seaglow {
namespace {

/// Brings a tool from the shelf until its working end, `reach` from the finger, is on the target.
void apply(Driver& game, const std::string& tool, Vec2 reach, const std::string& target, double working) {
    const Vec2 from = game.placeOf(tool);
    const Vec2 to = game.placeOf(target) - reach;
    // From the right, where no other target lies.
    const Vec2 beside = to + Vec2{130, 0};
    game.down(from);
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
    game.tap(game.placeOf("P1_Spray.png"));
    game.waitFor("P3_FormulaPanel.png");
    game.wait(0.4);
    game.mark("spray popup");
}

/// Pours the recipe's bottle `entry` into the bowl. A popup that was closed meanwhile is opened again, and what went
/// into the bowl before is poured anew.
void pour(Driver& game, size_t entry) {
    if (!game.sees("P3_FormulaPanel.png")) {
        openSprayPopup(game);
        for (size_t before = 0; before < entry; ++before) dropBottleInBowl(game, Recipe.at(before));
    }
    dropBottleInBowl(game, Recipe.at(entry));
    if (entry + 1 < Recipe.size()) return;
    game.waitUntil([&] { return !game.sees("P3_FormulaPanel.png"); }, "the spray popup to close", 3);
    game.wait(0.5);
}

/// A bottle that is not in the recipe goes back to the shelf.
void pourWrongBottle(Driver& game) {
    if (!game.sees("P3_FormulaPanel.png")) openSprayPopup(game);
    dropBottleInBowl(game, 5);
}

void putCapOn(Driver& game) {
    game.drag(game.placeOf("P1_SprayCap.png"), game.placeOf("P1_Spray_fullbottel.png"), 0.5);
    game.wait(0.5);
}

void lift(Driver& game, const std::string& tool) {
    game.drag(game.placeOf(tool), {384, 826}, 0.5);
    game.wait(0.5);
}

/// Along the path of the hand hint, and on to the shelf.
void sweep(Driver& game) {
    game.down({385, 811});
    game.slide({385, 811}, {385, 560}, 0.7);
    game.mark("sweep");
    game.slide({385, 560}, {385, 280}, 0.7);
    game.up();
    game.wait(1.4);
}

/// Rubs one patch of dirt away with the towel, and lets it go.
void dry(Driver& game, const std::string& dirt) {
    game.down(game.placeOf("p1_towel_box.png"));
    const Vec2 place = game.placeOf(dirt) - Vec2{0, 190};
    rub(game, place, 9);
    game.mark("towel");
    rub(game, place, 8);
    game.up();
    game.wait(0.6);  // the towel goes back to its box
}

void turnPage(Driver& game) {
    acceptReward(game);
    game.wait(2);
}

void pluck(Driver& game, const std::string& speck) { apply(game, "P1_twizzers_panel.png", {-185, 3}, speck, 3.3); }

void sew(Driver& game) { apply(game, "P1_Neddelpanel.png", {-100, 110}, "p1_injary_1.png", 3.4); }

void rubIn(Driver& game) {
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
        {"cap", "P1_SprayCap.png", putCapOn},
        {"lift spray", "P1_Sprayuse.png", [](Driver& game) { lift(game, "P1_Sprayuse.png"); }},
        {"sweep spray", nullptr, sweep},
        {"lift wand", "P2_MagicWand.png", [](Driver& game) { lift(game, "P2_MagicWand.png"); }},
        {"sweep wand", nullptr, sweep},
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
             apply(game, "P1_kinfe_penal.png", {-155, 185}, "p1_pinkdust5.png", 2.7);
         }},
        {"scissors", "P1_Scissors_Pannel.png",
         [](Driver& game) {
             apply(game, "P1_Scissors_Pannel.png", {50, 250}, "p1_pinkdust6.png", 2.6);
         }},
        {"first stitch", "P1_Neddelpanel.png", sew},
        {"second stitch", "P1_Neddelpanel.png", sew},
        {"third stitch", "P1_Neddelpanel.png", sew},
        {"tube", "P1_TubePenal_Shadow.png",
         [](Driver& game) {
             apply(game, "P1_TubePenal_Shadow.png", {-50, 270}, "p1_injary_1.png", 1.7);
         }},
        {"ointment", nullptr, rubIn},
        {"second reward", nullptr, acceptReward},
    };
    return steps;
}

void playLevel1(Driver& game) { playLevel(game, 1); }

}  // namespace seaglow
