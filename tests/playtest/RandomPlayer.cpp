/*
 * Plays at random, and can still find the way out of a level afterwards. Gestures aim mostly at
 * what is on screen, and their places, lengths and kinds are drawn from the one generator, so
 * adding or reordering a draw changes what a seed plays. A visit begins with proper play and goes
 * over to mashing; finishing then keeps to one way out, looking at the screen afresh after each
 * press.
 */
#include "RandomPlayer.h"

#include <algorithm>

#include "Level3.h"
#include "Walkthroughs.h"

namespace seaglow {
namespace {

// Whatever takes a level towards its end, the topmost kind of popup first.
constexpr std::array WaysOn{
    "OK", "YES", "chList_Close.png", "setting_close.png", "DV_Camera.png", "setting_skip.png", "setting_done.png"};

// Unlike WaysOn, this answers a question with NO: the player who goes for the home button does not
// skip.
constexpr std::array PopupClosers{"OK", "NO", "chList_Close.png", "setting_close.png"};

}  // namespace

Vec2 RandomPlayer::somethingShown() {
    auto shown = game_.nodes();
    // Mashing the home button would leave too little time for anything else.
    const bool avoidsHome = chance(0.95);
    std::erase_if(shown, [&](const Driver::Shown& thing) {
        return thing.box.width > 500 || (avoidsHome && thing.name == "setting_menu.png");
    });
    // Nothing may be left after the sifting, and the modulo below needs at least one thing.
    if (shown.empty() || chance(0.15)) return anywhere();
    const Rect box = shown[dice_() % shown.size()].box;
    return {between(box.x, box.right()), between(box.y, box.top())};
}

void RandomPlayer::dragAbout() {
    const std::string scene = game_.scene();
    Vec2 place = somethingShown();
    game_.down(place);
    // Cutting off the fraction gives 1 to 6 legs. The finger stays down between them, and the drag
    // ends early once the scene has changed.
    for (int leg = static_cast<int>(between(1, 7)); leg > 0 && game_.scene() == scene; --leg) {
        const Vec2 next = somethingShown() + Vec2{between(-150, 150), between(-150, 150)};
        game_.slide(place, next, between(0, 0.6));
        place = next;
        if (chance(0.1)) game_.drag(somethingShown(), somethingShown(), between(0, 0.3), 1);
        if (chance(0.005)) game_.back();
    }
    game_.up();
}

void RandomPlayer::mash() {
    // The bounds add up, so each share is the gap to the bound before: 40% taps, 38% drags, 5% two
    // fingers, 1% the back key, 3% shakes, 1% the background and 12% waiting.
    const float roll = between(0, 100);
    if (roll < 40) {
        game_.tap(somethingShown());
    } else if (roll < 78) {
        dragAbout();
    } else if (roll < 83) {
        game_.down(somethingShown(), 1);
        game_.tap(somethingShown());
        game_.up(1);
    } else if (roll < 84) {
        game_.back();
    } else if (roll < 87) {
        game_.accel({between(-1, 1), between(-1, 1), between(-1, 1)});
    } else if (roll < 88) {
        game_.background();
        game_.foreground();
    } else {
        game_.wait(between(0, 2.5));
    }
    if (chance(0.01)) Driver::drawingCost(1);
}

void RandomPlayer::visitLevel(int level, double seconds) {
    const double end = game_.time() + seconds;
    // At most 70% of the time is asked for here: of 120 seconds up to 84, which leaves 36 or more
    // for mashing if the play keeps to its time.
    playPartOfLevel(game_, level, between(0, static_cast<float>(seconds) * 0.7F));
    while (game_.time() < end && game_.scene() == Walkthroughs.at(level - 1).scene) mash();
    game_.up();
}

void RandomPlayer::finishLevel() {
    const double end = game_.time() + 240;
    const auto wayOut = static_cast<WayOut>(dice_() % 3);
    while (game_.scene() != "LevelScreen") {
        if (game_.time() > end) {
            const char* what = wayOut == WayOut::Skipping ? "finished" : "left";
            throw PlayError(format("%s can't be %s any more", game_.scene().c_str(), what));
        }
        // The back key leaves the reward screen alone, and the microscope can only be played or backed out of.
        const bool backs = wayOut == WayOut::BackKey || (wayOut == WayOut::HomeButton && game_.sees("P3_MG_panel.png"));
        // With OK showing, the back key's player falls through to WaysOn, where OK comes first,
        // and the home button's player finds it among the closers.
        if (backs && !game_.sees("OK")) {
            game_.back();
            game_.wait(0.7);
            continue;
        }
        if (wayOut == WayOut::HomeButton) {
            // A popup covers the home button until it is dealt with.
            const auto closer = std::ranges::find_if(PopupClosers, [&](const char* name) { return game_.sees(name); });
            const char* button = closer != PopupClosers.end() ? *closer : "setting_menu.png";
            if (game_.sees(button)) game_.tap(game_.placeOf(button));
            game_.wait(0.7);
            continue;
        }
        if (game_.sees("P3_MG_BlackImage.png")) searchSlide(game_);
        for (const char* way : WaysOn) {
            // One press a round, then a fresh look, since a tap may change what shows. While a
            // story is open nothing is tapped, and the round only waits.
            if (game_.sees(way) && !game_.sees("StoryPopup.png")) {
                game_.tap(game_.placeOf(way));
                break;
            }
        }
        game_.wait(0.7);
    }
}

}  // namespace seaglow
