#include "Level4.h"

#include "Walkthroughs.h"

namespace seaglow {
namespace level4 {
namespace {

void awaitHint(Driver& game, const char* step, const char* hint = Arrow) {
    game.waitFor(hint, 10);
    // Touch may still be locked.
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

}  // namespace

void begin(Driver& game) {
    hearStory(game);
    awaitHint(game, "lid");
}

void openLid(Driver& game) {
    game.tap(game.placeOf(Arrow) - Vec2{0, 80});
    awaitHint(game, "sponge");
}

void dipSponge(Driver& game) {
    carry(game, DrySponge, DipPlace, "sponge to jar");
    game.wait(1.9);
    game.mark("dip");
    awaitHint(game, "wet sponge");
}

void cleanWound(Driver& game) {
    const Vec2 shelf = game.placeOf(WetSponge);
    game.down(shelf);
    game.slide(shelf, RubPlace, 0.5);
    game.mark("rub");
    for (int stroke = 0; stroke < 20 && game.skeleton()->slotAlpha("wound") < 1; ++stroke) {
        game.slide(RubPlace - Vec2{25, 0}, RubPlace + Vec2{25, 0}, 0.2);
    }
    game.up();
    awaitHint(game, "needle");
}

void fitNeedle(Driver& game) {
    carry(game, Needle, {320, 253}, "needle to syringe");
    game.wait(0.3);
    game.mark("needle fitted");
    awaitHint(game, "medicine");
}

void liftBottle(Driver& game) {
    const Vec2 face{345, 600};
    carry(game, MedicineBottle, face, "bottle to face");
    awaitHint(game, "shake", ShakeHint);
}

void shakeBottle(Driver& game) {
    game.accel({0, 1, 0});
    awaitHint(game, "syringe");
}

void dockSyringe(Driver& game) {
    const Vec2 pointOverStopper = Vec2{384, 510} - Vec2{188, 233};
    carry(game, Syringe, pointOverStopper, "syringe to bottle");
    awaitHint(game, "draw");
}

void drawMedicine(Driver& game) {
    game.tap(game.placeOf(Syringe));
    game.wait(0.95);
    game.mark("filled");
    awaitHint(game, "inject");
}

void inject(Driver& game) {
    game.tap(game.placeOf(Syringe));
    game.wait(0.8);
    game.mark("injection");
    awaitHint(game, "bandage box");
}

void openBandages(Driver& game) {
    game.tap(game.placeOf(BandageBox));
    game.wait(1.1);
    game.mark("bandages");
}

}  // namespace level4

void playLevel4(Driver& game) { playLevel(game, 4); }

}  // namespace seaglow
