#include <algorithm>
#include <utility>

#include "storage/Store.h"
#include "watch/Watchers.h"

namespace seaglow {
namespace {

/// A press of home or back that the level answers starts its way out within this time.
constexpr double Answering = 2.5;
/// A popup shows a frame after it is made: one that shows within this time after the press was made before it.
constexpr double MadeBefore = 1.5 / 60;

}  // namespace

void LeavingWatch::frame(const std::vector<Driver::Shown>& shown) {
    auto& leaving = account_.leaving();
    const bool reward = Driver::topmostIn(shown, "OK").has_value();
    const bool rewardOpened = reward && !sawReward_;
    sawReward_ = reward;
    if (!leaving) return;
    Driver& game = account_.game();
    if (!leaving->answered) {
        if (director().isChangingScene() || game.scene() != account_.knowledge().scene) {
            leaving->answered = true;
            for (const std::string& fault : std::exchange(beforeAnswer_, {})) complain(fault);
        } else if (game.time() > leaving->time + Answering) {
            // Not answered: the player may press again once the level's lock is over, and what went wrong before
            // the answer counts for nothing.
            beforeAnswer_.clear();
            leaving.reset();
            ++ignored_;
            return;
        }
    }
    if (rewardOpened && game.time() > leaving->time + MadeBefore)
        fault("a reward screen opened after the level was left");
    // The dress-up level stores its progress as its end story closes, which the back key may do on the way out.
    if (store().getInt("LastCompleteLevel") != leaving->progress && !account_.finishedLastVisit())
        fault("progress was stored after the level was left");
}

void LeavingWatch::fault(const std::string& what) {
    if (account_.hasLeft()) {
        complain(what);
    } else {
        beforeAnswer_.push_back(what);
    }
}

void LeavingWatch::reportIgnored(const std::string& press) {
    complain(format("a press of %s did nothing for %.1f s, once the lock in force was over", press.c_str(), Answering));
}

void LeavingWatch::answeredInLevel() {
    account_.leaving().reset();
    beforeAnswer_.clear();
}

void LeavingWatch::checkQuiet() {
    if (!account_.hasLeft()) return;
    Driver& game = account_.game();
    const Leaving& leaving = *account_.leaving();
    for (size_t index = leaving.events; index < game.events().size(); ++index) {
        const Driver::Event& heard = game.events()[index];
        if (heard.kind == "scene" && heard.name == "LevelScreen") break;
        const bool isClick = leaving.how == "home" && heard.name == account_.knowledge().homeClick;
        if (heard.kind == "sound" && !isClick)
            complain("\"" + heard.name + "\" played after the level was left by " + leaving.how);
    }
    account_.leaving().reset();
}

}  // namespace seaglow
