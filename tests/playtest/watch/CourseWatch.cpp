#include <algorithm>

#include "watch/Watchers.h"

namespace seaglow {

namespace {

/// A round's reward step ("reward", "first reward", "reward 2") is done by its screen's OK.
bool isRewardStep(std::string_view name) { return name.starts_with("reward") || name.ends_with("reward"); }

}  // namespace

void CourseWatch::frame(const std::vector<Driver::Shown>&) {
    const Visit* visit = account_.visit();
    if (!visit || !account_.inLevel()) return;
    const double now = account_.game().time();
    if (visit->start != visitStart_) {
        // A visit made again starts the level afresh.
        lastDone_ = -1;
        rewardsJudged_ = 0;
        visitStart_ = visit->start;
    }
    const auto& steps = playthrough(account_.level());
    const auto skipped = [&](int round) {
        return (visit->skippedThisRound && round == std::ssize(visit->rewards) + 1) ||
               std::ranges::count(visit->skippedRounds, round, &std::pair<int, double>::first) > 0;
    };
    // A step is done by something the player did since the step before it was done; the frame in which one touch
    // does two counts for both.
    for (size_t step = 0; step < steps.size(); ++step) {
        if (visit->stepsDoneAt.at(step) != now) continue;  // seen done in this very frame, once a visit
        const int round = steps[step].round;
        const bool judged = round >= 1 && round <= roundsOf(account_.level()) && !skipped(round);
        const bool acted = visit->actedAt && *visit->actedAt > lastDone_;
        if (judged && !acted && lastDone_ < now)
            complain("\"" + steps[step].name + "\" was done though the player did nothing");
        lastDone_ = now;
    }
    // A round played to its end shows its reward screen once all its steps are done.
    if (visit->rewards.size() > rewardsJudged_) {
        rewardsJudged_ = visit->rewards.size();
        const int round = static_cast<int>(rewardsJudged_);
        if (skipped(round)) return;
        for (size_t step = 0; step < steps.size(); ++step) {
            if (steps[step].round == round && steps[step].isDone && !visit->stepsDoneAt.at(step) &&
                !isRewardStep(steps[step].name)) {
                complain(format("the reward screen of round %d opened before \"%s\" was done", round,
                                steps[step].name.c_str()));
            }
        }
    }
}

}  // namespace seaglow
