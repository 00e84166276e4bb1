#include "Level4.h"

#include <cmath>

#include "Walkthroughs.h"

namespace seaglow {
namespace level4 {
namespace {

void awaitHint(Driver& game, const char* step, const char* hint = Arrow) {
    game.waitFor(hint, 10);
    // Touch may still be off, which shows nowhere: for 2 s once the start story has closed, while the lid's hint comes
    // after 1.1 s; and for 0.6 s once a tool flies home, while its hint comes again after 0.5 s.
    game.wait(1.2);
    game.mark(step);
}

void carry(Driver& game, const char* tool, Vec2 to, const char* step) {
    const Vec2 from = game.placeOf(tool);
    const Vec2 halfway = (from + to) / 2.F;
    game.down(from);
    game.slide(from, halfway, 0.4);
    game.mark(step);
    game.slide(halfway, to, 0.4);
    game.up();
}

void tapLid(Driver& game) { game.tap(game.placeOf(Lid)); }

void carrySpongeToJar(Driver& game) {
    carry(game, DrySponge, DipPlace, "sponge to jar");
    game.wait(1.9);
    game.mark("dip");
}

void rubWound(Driver& game) {
    const Vec2 shelf = game.placeOf(WetSponge);
    game.down(shelf);
    game.slide(shelf, RubPlace, 0.5);
    game.mark("rub");
    for (int stroke = 0; stroke < 20 && game.skeleton()->slotAlpha("wound") < 1; ++stroke) {
        game.slide(RubPlace - Vec2{25, 0}, RubPlace + Vec2{25, 0}, 0.2);
    }
    game.up();
}

void carryNeedle(Driver& game) {
    carry(game, Needle, {320, 253}, "needle to syringe");
    game.wait(0.3);
    game.mark("needle fitted");
}

void carryBottleToFace(Driver& game) { carry(game, MedicineBottle, {345, 600}, "bottle to face"); }

void shake(Driver& game) { game.accel({0, 1, 0}); }

void carrySyringeToBottle(Driver& game) {
    const Vec2 pointOverStopper = Vec2{384, 510} - Vec2{188, 233};
    carry(game, Syringe, pointOverStopper, "syringe to bottle");
}

void tapToDraw(Driver& game) {
    game.tap(game.placeOf(Syringe));
    game.wait(0.95);
    game.mark("filled");
}

void tapToInject(Driver& game) {
    game.tap(game.placeOf(Syringe));
    game.wait(0.8);
    game.mark("injection");
}

void tapBandageBox(Driver& game) {
    game.tap(game.placeOf(BandageBox));
    game.wait(1.1);
    game.mark("bandages");
}

void chooseThirdBandage(Driver& game) {
    game.tap(game.placeOf(ThirdBandage));
    game.wait(2);
    game.mark("bandaged");
}

}  // namespace

const std::array<Move, 11> Moves{{
    {"lid", Lid, Arrow, tapLid, Lid},
    {"sponge", DrySponge, Arrow, carrySpongeToJar, DrySponge},
    {"wet sponge", WetSponge, Arrow, rubWound, WetSponge},
    {"needle", Needle, Arrow, carryNeedle, Needle},
    {"medicine", MedicineBottle, Arrow, carryBottleToFace, MedicineBottle},
    {"shake", MedicineBottle, ShakeHint, shake},
    {"syringe", Syringe, Arrow, carrySyringeToBottle, Syringe},
    // In the bottle, which stands in the middle; then on the barrel of the slanted syringe at her arm.
    {"draw", Syringe, Arrow, tapToDraw, nullptr, 384},
    {"inject", Syringe, Arrow, tapToInject, nullptr, 462},
    {"bandage box", BandageBox, Arrow, tapBandageBox, BandageBox},
    // The tray has no hint; its bandages answer once it has faded in.
    {"bandage", ThirdBandage, ThirdBandage, chooseThirdBandage, "P4_bandage_panel.png"},
}};

namespace {

void awaitTurn(Driver& game, const Move& move) {
    game.waitFor(move.tool, 10);
    awaitHint(game, move.name, move.hint);
}

bool hasTurn(const Driver& game, const Move& move) {
    if (game.scene() != "Phase4" || director().isChangingScene()) return false;
    const auto tool = game.find(move.tool);
    const auto hint = game.find(move.hint);
    const TouchListener* touch = director().runningScene()->children().front()->listeners().touch.get();
    if (!tool || !hint || !touch || !touch->enabled) return false;
    if (move.answering) {
        const auto answering = game.find(move.answering);
        if (!answering || answering->opacity != 255) return false;
    }
    return std::abs(hint->box.centre().x - move.hintX.value_or(tool->box.centre().x)) < 40;
}

/// The first of the moves from `first` on whose turn it is, once there is one.
size_t awaitTurnFrom(Driver& game, size_t first) {
    size_t turn = first;
    game.waitUntil(
        [&] {
            for (turn = first; turn < Moves.size(); ++turn) {
                if (hasTurn(game, Moves.at(turn))) return true;
            }
            // A bandage was chosen meanwhile, and the round is over.
            return game.sees("OK");
        },
        std::string("the turn of ") + Moves.at(first).name, 10);
    return turn;
}

/// Plays the move, and waits for the next one's turn.
template <size_t Index>
void playAndAwaitNext(Driver& game) {
    Moves[Index].play(game);
    awaitTurn(game, Moves[Index + 1]);
}

}  // namespace

void playMove(Driver& game, size_t move) {
    if (awaitTurnFrom(game, move) != move) return;
    game.mark(Moves.at(move).name);
    Moves.at(move).play(game);
    if (move + 1 < Moves.size()) awaitTurnFrom(game, move + 1);
}

void begin(Driver& game) {
    hearStory(game);
    awaitTurn(game, Moves[0]);
}

void openLid(Driver& game) { playAndAwaitNext<0>(game); }
void dipSponge(Driver& game) { playAndAwaitNext<1>(game); }
void cleanWound(Driver& game) { playAndAwaitNext<2>(game); }
void fitNeedle(Driver& game) { playAndAwaitNext<3>(game); }
void liftBottle(Driver& game) { playAndAwaitNext<4>(game); }
void shakeBottle(Driver& game) { playAndAwaitNext<5>(game); }
void dockSyringe(Driver& game) { playAndAwaitNext<6>(game); }
void drawMedicine(Driver& game) { playAndAwaitNext<7>(game); }
void inject(Driver& game) { playAndAwaitNext<8>(game); }
void openBandages(Driver& game) { Moves[9].play(game); }

}  // namespace level4

void playLevel4(Driver& game) { playLevel(game, 4); }

}  // namespace seaglow
