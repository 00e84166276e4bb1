/*
 * Keeps the record of what the player did and what the level showed, for the watchers to judge by.
 * Once a frame, what shows is compared with the frame before, and the changes go into the latest
 * visit and the locks' start times. In between, the note functions add what the runner knows, such
 * as a skip or a pause, and queries such as doneAt and lockEnd combine the two.
 */
#include "watch/Account.h"

#include <algorithm>
#include <stdexcept>

#include "storage/Store.h"

namespace seaglow {

Account::Account(Driver& game, int level) : game_(game), level_(level) {}

void Account::frame(const std::vector<Driver::Shown>& shown) {
    const double now = game_.time();
    const bool inLevel = game_.scene() == knowledge().scene;
    if (inLevel && !inLevel_) {
        visits_.push_back(
            {.start = now, .stepsDoneAt = std::vector<std::optional<double>>(playthrough(level_).size())});
        // Starts of an earlier stay must not hold touches in this one, and a picture that shows in
        // the first frame counts as newly come.
        lockStarts_.clear();
        showingBefore_.clear();
    }
    if (!inLevel && inLevel_) visits_.back().end = now;
    inLevel_ = inLevel;
    if (!inLevel || visits_.empty()) return;
    Visit& visit = visits_.back();
    const auto sees = [&](const std::string& name) { return Driver::topmostIn(shown, name).has_value(); };

    // A change in the sum is enough to tell that the player acted; which of the three it was does
    // not matter here.
    const long actions = game_.downs() + game_.shakes() + game_.backs();
    if (actions != actions_) visit.actedAt = now;
    actions_ = actions;
    const Seen seen{game_, shown};
    const auto& steps = playthrough(level_);
    for (size_t step = 0; step < steps.size(); ++step) {
        // The first sighting stays, even if the picture changes back later. This runs before the
        // locks, which read these times below.
        if (!visit.stepsDoneAt[step] && steps[step].isDone && steps[step].isDone(seen)) visit.stepsDoneAt[step] = now;
    }
    // What sets the locks going.
    const long shades = std::ranges::count(shown, std::string("PopUp_Bg.png"), &Driver::Shown::name);
    // Holds views of the locks' own names, not of the local copy `after`, because the set outlives
    // this frame.
    std::set<std::string_view> showing;
    for (const LevelKnowledge::Lock& lock : knowledge().locks) {
        const std::string after(lock.after);
        // A lock passed over here does not note its picture as showing, so one already there when
        // `during` appears still sets the lock going.
        if (!lock.during.empty() && !sees(std::string(lock.during))) continue;
        if (lock.after == LevelKnowledge::PopupClosing) {
            // Fewer shades than in the frame before, such as 1 after 2, mean that a popup has
            // closed.
            if (shades < shades_) lockStarts_[&lock] = now;
        } else if (lock.after == LevelKnowledge::FingerLifting) {
            if (game_.lifts() != lifts_) lockStarts_[&lock] = now;
        } else if (lock.after.ends_with(".mp3")) {
            // Goes through the events added since the last look; the latest match wins, with the
            // sound's own time instead of the frame's.
            for (size_t event = soundsSeen_; event < game_.events().size(); ++event) {
                if (game_.events()[event].kind == "sound" && game_.events()[event].name == after)
                    lockStarts_[&lock] = game_.events()[event].time;
            }
        } else if (const auto step = std::ranges::find(steps, after, &PlayStep::name); step != steps.end()) {
            if (const auto done = visit.stepsDoneAt.at(static_cast<size_t>(step - steps.begin())))
                lockStarts_[&lock] = *done;
        } else {
            const bool shows = sees(after), showed = showingBefore_.contains(lock.after);
            if (shows) showing.insert(lock.after);
            if (shows && !showed) lockStarts_[&lock] = now;
        }
    }
    // Replaced only after the loop, since every lock has to be compared with the same earlier
    // frame.
    showingBefore_ = std::move(showing);
    shades_ = shades;
    lifts_ = game_.lifts();
    soundsSeen_ = game_.events().size();

    const bool story = sees("StoryPopup.png");
    // Counts a story once, in the frame it opens; the second of a visit is taken as the end story.
    if (story && !sawStory_ && ++visit.stories == 2) visit.endStoryAt = game_.time();
    if (!story && sawStory_ && visit.stories >= 2) visit.endStoryClosed = true;
    sawStory_ = story;

    const bool reward = sees("OK");
    if (reward && !sawReward_) {
        visit.rewards.push_back(game_.time());
        if (std::ssize(visit.rewards) == roundsOf(level_)) visit.lastRewardAt = game_.time();
        if (visit.skippedThisRound) {
            // The reward was added just above, so the size is the number of the round that ended:
            // 1 for the first.
            visit.skippedRounds.emplace_back(static_cast<int>(visit.rewards.size()), game_.time());
        } else {
            ++visit.playedRounds;
        }
        visit.skippedThisRound = false;
    }
    sawReward_ = reward;
    // Falls one behind the rewards while a reward screen shows and catches up once it has gone, so
    // index 0 belongs to round 1.
    if (!reward && visit.roundOverAt.size() < visit.rewards.size()) visit.roundOverAt.push_back(game_.time());
}

void Account::noteSkip() {
    if (visits_.empty()) return;
    // Stays set until the next reward screen opens, which then files the round as skipped instead
    // of played.
    visits_.back().skippedThisRound = true;
    visits_.back().actedAt = game_.time();
}

void Account::noteStepEnded(int step) {
    ended_.emplace_back(step, game_.time());
    const std::string_view name = playthrough(level_).at(static_cast<size_t>(step)).name;
    // A lock that a frame has already started from the sighting keeps that earlier time.
    if (seenDoneAt(step)) return;
    for (const LevelKnowledge::Lock& lock : knowledge().locks) {
        if (lock.after == name) lockStarts_[&lock] = game_.time();
    }
}

// Yields -1 when no matching lock has been set going, which lies before any lock's end. `holds` is
// a set of bits, so a lock of Both (3) matches Touch (1) as well as BackKey (2).
double Account::lockEnd(LevelKnowledge::Lock::Holds holding) const {
    double end = -1;
    for (const LevelKnowledge::Lock& lock : knowledge().locks) {
        if ((lock.holds & holding) == 0) continue;
        const auto start = lockStarts_.find(&lock);
        if (start == lockStarts_.end()) continue;
        // The game's clock stands still while it is in the background: a lock that runs then ends that much later.
        double lockEnd = start->second + lock.seconds;
        // The pause may have begun before what set the lock going was seen, in the frame that took the game away.
        const auto shift = [&](double paused, double resumed) {
            // A lock from 10 s to 13 s with a pause from 11 to 15 ends at 17. If the pause began
            // at 9.9, only the time from 10 counts, and the end is 18. A pause from 14 on changes
            // nothing.
            if (paused < lockEnd) lockEnd += std::max(0.0, resumed - std::max(paused, start->second));
        };
        for (const auto& [paused, resumed] : resumes_) shift(paused, resumed);
        // A pause that still lasts counts up to now, so the end keeps moving with the clock.
        if (pausedAt_) shift(*pausedAt_, game_.time());
        end = std::max(end, lockEnd);
    }
    return end;
}

std::optional<double> Account::seenDoneAt(int step) const {
    const Visit* now = visit();
    return now ? now->stepsDoneAt.at(static_cast<size_t>(step)) : std::nullopt;
}

void Account::noteLeaving(const std::string& how) {
    // Progress and the number of events are taken at the press, so that LeavingWatch can tell what
    // came after it.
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
        // The list spans all visits, so ends from before this one are left out, and the earliest
        // of the rest is taken.
        if (ended == step && time >= now->start && (!done || time < *done)) done = time;
    }
    // A skipped round is over once the OK of its reward screen has laid out its end.
    const int round = playthrough(level_).at(step).round;
    // A skipped round is laid out as done by its reward screen's OK, so it is done once that screen has gone.
    for (const auto& [skipped, time] : now->skippedRounds) {
        // Until the skip's reward screen has gone, its time is not there to read and the round
        // does not count as over.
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

// One visit has to fulfil the rule by itself: rounds played in two visits are not added up, and
// skipped ones do not count for levels 1 to 4.
int Account::expectedProgress() const {
    for (const Visit& visit : visits_) {
        if (level_ <= 4 && visit.playedRounds >= roundsOf(level_)) return level_;
        if (level_ == 5 && !visit.rewards.empty()) return level_;
        if (level_ == 6 && visit.endStoryClosed) return level_;
    }
    return 0;
}

// Both ends of the span belong to it.
bool Account::noted(const std::vector<std::pair<int, double>>& when, int step, double from, double until) {
    return std::ranges::any_of(
        when, [&](const auto& noted) { return noted.first == step && noted.second >= from && noted.second <= until; });
}

void Watch::complain(const std::string& what, const std::string& detail) {
    // Only `what` decides whether a fault is new; the same one with another `detail` is dropped.
    if (std::ranges::count(complainedOf_, what) > 0) return;
    complainedOf_.push_back(what);
    faults_.push_back(format("at %.2f s: ", account_.game().time()) + what + detail);
}

}  // namespace seaglow
