#include "watch/Account.h"

#include <algorithm>
#include <stdexcept>

#include "storage/Store.h"

namespace seaglow {

Account::Account(Driver& game, int level) : game_(game), level_(level) {}

void Account::frame(const std::vector<Driver::Shown>& shown) {
    const bool inLevel = game_.scene() == knowledge().scene;
    if (inLevel && !inLevel_) visits_.push_back({.start = game_.time()});
    if (!inLevel && inLevel_) visits_.back().end = game_.time();
    inLevel_ = inLevel;
    if (!inLevel || visits_.empty()) return;
    Visit& visit = visits_.back();
    const auto sees = [&](const std::string& name) { return Driver::topmostIn(shown, name).has_value(); };

    const bool story = sees("StoryPopup.png");
    if (story && !sawStory_ && ++visit.stories == 2) visit.endStoryAt = game_.time();
    if (!story && sawStory_ && visit.stories >= 2) visit.endStoryClosed = true;
    sawStory_ = story;

    const bool reward = sees("OK");
    if (reward && !sawReward_) {
        visit.rewards.push_back(game_.time());
        if (std::ssize(visit.rewards) == roundsOf(level_)) visit.lastRewardAt = game_.time();
        if (visit.skippedThisRound) {
            visit.skippedRounds.emplace_back(static_cast<int>(visit.rewards.size()), game_.time());
        } else {
            ++visit.playedRounds;
        }
        visit.skippedThisRound = false;
    }
    sawReward_ = reward;
    if (!reward && visit.roundOverAt.size() < visit.rewards.size()) visit.roundOverAt.push_back(game_.time());
}

void Account::noteSkip() {
    if (!visits_.empty()) visits_.back().skippedThisRound = true;
}

void Account::noteLeaving(const std::string& how) {
    leaving_ = Leaving{.time = game_.time(),
                       .how = how,
                       .progress = store().getInt("LastCompleteLevel"),
                       .events = game_.events().size()};
}

std::optional<double> Account::doneAt(int step) const {
    const Visit* now = visit();
    if (!now) return std::nullopt;
    std::optional<double> done;
    for (const auto& [ended, time] : ended_) {
        if (ended == step && time >= now->start && (!done || time < *done)) done = time;
    }
    // A skipped round is over once the OK of its reward screen has laid out its end.
    const int round = playthrough(level_).at(step).round;
    // A skipped round is laid out as done by its reward screen's OK, so it is done once that screen has gone.
    for (const auto& [skipped, time] : now->skippedRounds) {
        if (skipped != round || std::ssize(now->roundOverAt) < skipped) continue;
        const double over = now->roundOverAt.at(static_cast<size_t>(skipped - 1));
        if (!done || over < *done) done = over;
    }
    return done;
}

int Account::stepNamed(std::string_view name) const {
    const auto& steps = playthrough(level_);
    const auto found = std::ranges::find_if(steps, [&](const PlayStep& step) { return step.name == name; });
    if (found == steps.end()) throw std::logic_error(format("level %d has no step \"%s\"", level_, name.data()));
    return static_cast<int>(found - steps.begin());
}

int Account::expectedProgress() const {
    for (const Visit& visit : visits_) {
        if (level_ <= 4 && visit.playedRounds >= roundsOf(level_)) return level_;
        if (level_ == 5 && !visit.rewards.empty()) return level_;
        if (level_ == 6 && visit.endStoryClosed) return level_;
    }
    return 0;
}

bool Account::noted(const std::vector<std::pair<int, double>>& when, int step, double from, double until) {
    return std::ranges::any_of(
        when, [&](const auto& noted) { return noted.first == step && noted.second >= from && noted.second <= until; });
}

void Watch::complain(const std::string& what, const std::string& detail) {
    if (std::ranges::count(complainedOf_, what) > 0) return;
    complainedOf_.push_back(what);
    faults_.push_back(format("at %.2f s: ", account_.game().time()) + what + detail);
}

}  // namespace seaglow
