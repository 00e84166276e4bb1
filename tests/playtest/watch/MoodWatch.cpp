/*
 * Complains when the character's current animation is one that a mood of the level forbids by now.
 * The level's knowledge lists the moods, while the visit and the account give the time from which
 * each one holds.
 */
#include <algorithm>

#include "watch/Watchers.h"

namespace seaglow {

void MoodWatch::frame(const std::vector<Driver::Shown>&) {
    const Visit* visit = account_.visit();
    const Skeleton* character = account_.game().skeleton();
    if (!visit || !account_.inLevel() || !character) return;
    const std::string acting = character->currentAnimation(1);
    for (const LevelKnowledge::Mood& mood : account_.knowledge().moods) {
        if (std::ranges::count(mood.never, acting) == 0) continue;
        // Stays empty as long as the cause has not come about, and then the mood is not judged.
        std::optional<double> since;
        switch (mood.since) {
            case LevelKnowledge::Mood::Start: since = visit->start; break;
            case LevelKnowledge::Mood::Step: since = account_.doneAt(account_.stepNamed(mood.step)); break;
            case LevelKnowledge::Mood::LastReward: since = visit->lastRewardAt; break;
            case LevelKnowledge::Mood::EndStory: since = visit->endStoryAt; break;
            case LevelKnowledge::Mood::PlayedReward:
                // If the last round was skipped, `since` stays empty and this mood asks nothing of
                // the visit.
                if (std::ranges::none_of(visit->skippedRounds, [&](const auto& skipped) {
                        return skipped.first == roundsOf(account_.level());
                    }))
                    since = visit->lastRewardAt;
                break;
        }
        if (since && account_.game().time() > *since + mood.grace)
            complain("she acts " + acting + " when she should not",
                     format(", %.1f s after she had cause to stop", account_.game().time() - *since));
    }
}

}  // namespace seaglow
