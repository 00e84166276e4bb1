#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "Driver.h"
#include "Walkthroughs.h"

// The account of a branch that the watchers share: what the player did, and what the level showed of its course.
// Each watcher looks after one concern, frame by frame, and judges by what is seen and heard.

namespace seaglow {

/// One stay in the level, from its scene's start until another scene runs.
struct Visit {
    double start = 0;
    /// When another scene took over.
    std::optional<double> end = {};
    int stories = 0;
    std::optional<double> endStoryAt = {};
    bool endStoryClosed = false;
    /// When each reward screen opened, and when it had gone.
    std::vector<double> rewards = {}, roundOverAt = {};
    /// Rounds played to their end, and rounds skipped, by number.
    int playedRounds = 0;
    std::vector<std::pair<int, double>> skippedRounds = {};
    bool skippedThisRound = false;
    std::optional<double> lastRewardAt = {};
    /// When each step of the playthrough was first seen done, by what showed.
    std::vector<std::optional<double>> stepsDoneAt = {};
    /// When the player last touched, shook, pressed the back key or answered a skip.
    std::optional<double> actedAt = {};
};

/// A press of home or back, and whether the level has answered it.
struct Leaving {
    double time;
    /// "home" or "back".
    std::string how;
    int progress;
    size_t events;
    bool answered = false;
};

class Account {
public:
    Account(Driver& game, int level);

    /// Once a frame, with what shows.
    void frame(const std::vector<Driver::Shown>& shown);

    void noteStepBegun(int step) { begun_.emplace_back(step, game_.time()); }
    /// The runner has played it to its end: a lock that the step's end sets going starts, if no look saw it done.
    void noteStepEnded(int step);
    /// The player has pressed YES on the skip question of the round that plays.
    void noteSkip();
    /// The skip that was noted brought nothing.
    void noteSkipUnanswered() {
        if (!visits_.empty()) visits_.back().skippedThisRound = false;
    }
    void notePause() { pausedAt_ = game_.time(); }
    void noteResume() {
        resumes_.emplace_back(pausedAt_.value_or(game_.time()), game_.time());
        pausedAt_.reset();
    }
    void noteLeaving(const std::string& how);
    /// The player goes on after the deviation.
    void noteGoingOn() { goingOnAt_ = game_.time(); }

    Driver& game() const { return game_; }
    int level() const { return level_; }
    const LevelKnowledge& knowledge() const { return knowledgeOf(level_); }
    bool inLevel() const { return inLevel_; }
    const std::vector<Visit>& visits() const { return visits_; }
    const Visit* visit() const { return visits_.empty() ? nullptr : &visits_.back(); }
    bool isPaused() const { return pausedAt_.has_value(); }
    /// The pauses so far, as (into the background, back).
    const std::vector<std::pair<double, double>>& resumes() const { return resumes_; }
    std::optional<Leaving>& leaving() { return leaving_; }
    const std::optional<Leaving>& leaving() const { return leaving_; }
    bool hasLeft() const { return leaving_ && leaving_->answered; }
    bool mayLeave() const { return leaving_ && !leaving_->answered; }
    bool finishedLastVisit() const { return visit() && visit()->endStoryClosed; }
    std::optional<double> goingOnAt() const { return goingOnAt_; }

    /// When the step was taken up, or played to its end, in the visit that began at `from`, before `until`.
    bool began(int step, double from, double until) const { return noted(begun_, step, from, until); }
    bool ended(int step, double from, double until) const { return noted(ended_, step, from, until); }
    /// When the step was done in this visit, by its own end or by a skip of its round (once the reward screen of the
    /// skip has gone); nothing if not yet.
    std::optional<double> doneAt(int step) const;
    std::optional<int> lastEnded() const { return ended_.empty() ? std::nullopt : std::optional(ended_.back().first); }

    /// Until when the lock that is in force keeps a touch from answering: the latest end of the level's locks, from
    /// what last set each going.
    double lockEnd(LevelKnowledge::Lock::Holds holding = LevelKnowledge::Lock::Touch) const;
    /// Whether the step was seen done in this visit, and when.
    std::optional<double> seenDoneAt(int step) const;

    /// The step of the level's playthrough of that name.
    int stepNamed(std::string_view name) const;
    /// The rule of progress: levels 1 to 4 when all rounds of one visit were played, level 5 when its reward screen
    /// opens, level 6 when its end story closes.
    int expectedProgress() const;

private:
    static bool noted(const std::vector<std::pair<int, double>>& when, int step, double from, double until);

    Driver& game_;
    int level_;
    std::vector<Visit> visits_;
    bool inLevel_ = false;
    bool sawStory_ = false;
    bool sawReward_ = false;
    std::vector<std::pair<int, double>> begun_, ended_;
    std::optional<double> pausedAt_;
    std::vector<std::pair<double, double>> resumes_;
    std::optional<Leaving> leaving_;
    std::optional<double> goingOnAt_;
    /// When what sets each lock going last came about.
    std::map<const LevelKnowledge::Lock*, double> lockStarts_;
    std::set<std::string_view> showingBefore_;
    size_t soundsSeen_ = 0;
    long shades_ = 0, actions_ = 0, lifts_ = 0;
};

/// What every watcher is: it looks at each frame, and says what a child would notice as wrong.
class Watch {
public:
    explicit Watch(Account& account) : account_(account) {}
    virtual ~Watch() = default;
    virtual void frame(const std::vector<Driver::Shown>& shown) = 0;
    /// Once the branch is over.
    virtual void end() {}
    const std::vector<std::string>& faults() const { return faults_; }

protected:
    /// Says each fault once: the first time, with `detail`.
    void complain(const std::string& what, const std::string& detail = "");
    Account& account_;

private:
    std::vector<std::string> faults_, complainedOf_;
};

}  // namespace seaglow
