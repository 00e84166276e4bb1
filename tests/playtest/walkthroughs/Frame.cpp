/*
 * Carries the game through what surrounds a level's own steps: stories, rewards, the skip button,
 * the level pages, and a level broken off after a set time. The helpers wait for what the screen
 * shows before they act on it, so each expects the game to be at its screen already. A touch that
 * has to be repeated goes through `touchAgain`, which either records it in the state that
 * `retrying` shares or ends the playthrough with a PlayError.
 */
#include "Walkthroughs.h"

namespace seaglow {

/// Waits a little for a picture; whether it came.
bool comes(Driver& game, const std::string& name, double seconds) {
    try {
        game.waitFor(name, seconds);
        return true;
    } catch (const PlayError&) {
        return false;
    }
}

void hearStory(Driver& game) {
    game.waitFor("StoryPopup.png");
    game.wait(1);
    game.mark("story");
    game.waitUntil([&] { return !game.sees("StoryPopup.png"); }, "the story to close");
}

void acceptReward(Driver& game) {
    game.waitFor("OK");
    game.wait(2.3);
    game.mark("reward");
    game.tapWhenReady("OK");
    game.waitUntil([&] { return !game.sees("OK"); }, "the reward screen to close");
}

void skipRound(Driver& game) {
    // The level may have touch locked for a while.
    for (int tries = 0; tries < 40 && !game.sees("YES"); ++tries) {
        if (tries > 0) touchAgain(game, "the skip button");
        game.tapWhenReady("setting_skip.png");
        game.wait(0.5);
    }
    game.tapWhenReady("YES");
    acceptReward(game);
}

void reachLevelSelection(Driver& game) {
    game.mark("splash");
    game.waitForScene("MainScreen");
    game.wait(3);
    game.mark("main menu");
    game.tapWhenReady("MainScreen_Play.png");
    game.waitFor("StoryPopup.png");
    for (int page = 1; page <= 4; ++page) {
        game.wait(2.1);
        game.mark("level story");
        game.tapWhenReady("setting_skip.png");
    }
    game.waitUntil([&] { return !game.sees("StoryPopup.png"); }, "the level story to close");
}

void enterLevel(Driver& game, int level) {
    const auto button = [](int number) { return format("LevelScreen_Level_%d.png", number); };
    game.wait(1.1);
    for (int turns = 0; turns < 2 && !game.sees(button(level)); ++turns) {
        // For level 5, a page with button 1 or 3 but not 5 lies before it, so the turn is forward;
        // for level 2, a page with button 3 but not 1 turns it back.
        const bool isAhead = game.sees(button(1)) || (game.sees(button(3)) && level > 4);
        game.tapWhenReady(isAhead ? "Level_Next.png" : "Level_Previous.png");
        game.wait(1.1);
    }
    game.mark("level selection");
    game.tap(game.placeOf(button(level)));
    game.waitForScene(Walkthroughs.at(level - 1).scene);
}

Retrying& retrying() {
    static Retrying state;
    return state;
}

// Call it before the new touch goes down, while `lastDownAt` still tells of the unanswered one.
// With `allowedUntil` at 12, a touch at 11.5 is recorded and one at 12.1 throws.
void touchAgain(Driver& game, const std::string& what) {
    Retrying& state = retrying();
    // The touch that went unanswered is the last one; once a lock has kept it from being answered, the one after it
    // comes only when the lock is over.
    if (game.lastDownAt() > state.allowedUntil)
        throw PlayError(format("at %.1f s, %s did not answer the first touch", game.time(), what.c_str()));
    state.made.push_back(format("%s at %.1f s", what.c_str(), game.time()));
}

void playPartOfLevel(Driver& game, int level, double seconds) {
    struct TimeIsUp {};
    game.openLevel(level);
    // `end` is fixed once, after the level has been opened, so opening it takes nothing from
    // `seconds`.
    game.afterFrame = [&game, end = game.time() + seconds] {
        if (game.time() >= end) throw TimeIsUp{};
    };
    try {
        Walkthroughs.at(level - 1).play(game);
    } catch (const TimeIsUp&) {
        // As planned.
    }
    // Left in place, the hook would throw again on the next frame, outside the try.
    game.afterFrame = nullptr;
}

}  // namespace seaglow
