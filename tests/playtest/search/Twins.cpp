#include "search/Twins.h"

#include <cmath>
#include <utility>

namespace seaglow {
namespace {

/// The frames of a nudge, the longest touch; the others are made good with waiting, so that twins stay in step.
constexpr int NudgeFrames = 8;

/// What shows and sounds over `seconds` after the touch that `choose` makes, at the moment that `reach` brings a game
/// to; `made` is told the touch.
Watching watchOnce(const Reach& reach, const Choose& choose, double seconds, const std::vector<std::string>& unheeded,
                   Touch& made) {
    Watching watching(unheeded);
    reach([&](Driver& game) {
        made = choose ? choose(game) : Touch{};
        watching.start(game);
        game.afterFrame = [&] { watching.frame(game); };
        make(game, made);
        while (watching.frames() < NudgeFrames) game.wait(1.0 / 60);
        const auto frames = static_cast<size_t>(std::lround(seconds * 60));
        while (watching.frames() < frames) game.wait(1.0 / 60);
        game.afterFrame = nullptr;
    });
    return watching;
}

}  // namespace

std::string describe(const Touch& touch) {
    switch (touch.kind) {
        case Touch::Nothing: return "nothing";
        case Touch::BackKey: return "the back key";
        case Touch::Shake: return "a shake of the device";
        case Touch::Tap:
        case Touch::Nudge:
            return format("a %s on %s at (%.0f, %.0f)", touch.kind == Touch::Tap ? "tap" : "nudge",
                          touch.name.empty() ? "nothing" : touch.name.c_str(), touch.place.x, touch.place.y);
    }
    return "";
}

void make(Driver& game, const Touch& touch) {
    switch (touch.kind) {
        case Touch::Nothing: game.wait(NudgeFrames / 60.0); break;
        case Touch::BackKey: game.back(); break;
        case Touch::Shake: game.accel({0, 1, 0}); break;
        case Touch::Tap: game.tap(touch.place); break;
        case Touch::Nudge:
            game.down(touch.place);
            for (int frame = 1; frame < NudgeFrames - 1; ++frame) game.move(touch.place + Vec2{0, 2.F * frame});
            game.up();
            break;
    }
}

Answer whatTouchChanged(const std::string& moment, const Reach& reach, const Choose& choose, double seconds,
                        const std::vector<std::string>& unheeded) {
    Answer answer;
    const Watching touched = watchOnce(reach, choose, seconds, unheeded, answer.touch);
    if (answer.touch.kind == Touch::Nothing) return answer;
    // One untouched twin is kept, for the next question may be about the same moment and window; they are big.
    // Another window is another watch: a longer one sees what the kept one ended before, and another hearing hears
    // other sounds.
    struct Window {
        std::string moment;
        double seconds;
        std::vector<std::string> unheeded;
        bool operator==(const Window&) const = default;
    };
    static std::optional<std::pair<Window, Watching>> untouched;
    const Window window{moment, seconds, unheeded};
    if (!untouched || untouched->first != window) {
        Touch none;
        Watching watched = watchOnce(reach, {}, seconds, unheeded, none);
        untouched.emplace(window, std::move(watched));
    }
    answer.change = touched.firstDifference(untouched->second);
    return answer;
}

}  // namespace seaglow
