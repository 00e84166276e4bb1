#include "watch/Watchers.h"

namespace seaglow {
namespace {

/// What a round leaves behind may take this long to go.
constexpr double ClearingSeconds = 1.0;

}  // namespace

std::vector<std::string> LeftoverWatch::leftoversUntil(int round) const {
    std::vector<std::string> found;
    for (const PlayStep& step : playthrough(account_.level())) {
        if (step.round >= 1 && step.round <= round)
            found.insert(found.end(), step.leftovers.begin(), step.leftovers.end());
    }
    return found;
}

void LeftoverWatch::frame(const std::vector<Driver::Shown>& shown) {
    const Visit* visit = account_.visit();
    Driver& game = account_.game();
    // A check list or a question belongs to its round, and goes once the round's reward screen has come.
    if (Driver::topmostIn(shown, "Reward_Popup.png")) {
        for (const char* panel : {"chList_Popup.png", "SkipPopup.png"}) {
            if (Driver::topmostIn(shown, panel))
                complain(std::string(panel) + " of an ended round shows with its reward");
        }
    }
    if (!visit || !account_.inLevel() || visit->roundOverAt.empty() ||
        game.time() < visit->roundOverAt.back() + ClearingSeconds)
        return;
    for (const std::string& thing : leftoversUntil(static_cast<int>(visit->roundOverAt.size()))) {
        if (thing.ends_with(".mp3")) continue;
        if (!thing.ends_with(".png")) {
            const Skeleton* character = game.skeleton();
            if (character && character->currentAnimation(1) == thing)
                complain(thing + " of an ended round is still acted");
            continue;
        }
        if (const auto there = Driver::topmostIn(shown, thing)) {
            complain(thing + " of an ended round shows",
                     format(" at (%.0f, %.0f)", there->box.centre().x, there->box.centre().y));
        }
    }
}

void LeftoverWatch::end() {
    // Visits follow one another; each one's rounds end at their own times, and what is heard after a visit is not
    // its own.
    Driver& game = account_.game();
    for (const Visit& visit : account_.visits()) {
        for (size_t round = 0; round < visit.roundOverAt.size(); ++round) {
            const double over = visit.roundOverAt[round] + ClearingSeconds;
            const double until = visit.end.value_or(game.time() + 1);
            for (const std::string& thing : leftoversUntil(static_cast<int>(round) + 1)) {
                if (!thing.ends_with(".mp3")) continue;
                for (const Driver::Event& event : game.events()) {
                    if (event.kind == "sound" && event.name == thing && event.time > over && event.time < until)
                        complain("\"" + thing + "\" of an ended round played");
                }
            }
        }
    }
}

}  // namespace seaglow
