#include "SideRoads.h"

#include <algorithm>
#include <map>
#include <utility>

#include "Globals.h"
#include "Level3.h"
#include "Walkthroughs.h"
#include "storage/Store.h"

namespace seaglow {
namespace {

constexpr double Frame = 1.0 / 60;
/// A finger down for this long is in the middle of a drag.
constexpr long DragFrames = 10;
/// How far into a flight home, a popup's opening or a fade the player breaks off.
constexpr long IntoIt = 10;
/// What a round leaves behind may take this long to go.
constexpr double ClearingSeconds = 1.0;
/// Sounds that the level is allowed once it has been left: those of the button that left it.
const std::vector<std::string> LeavingSounds{"Other button.mp3", "otherbutton.mp3", "Tap sound.mp3",
                                             "Tool select sound.mp3", "Tap Button.mp3"};

/// Thrown from a frame to break off the playthrough.
struct ForkReached {};
/// Thrown from a frame once level selection runs after the player left or the level ended, for what she did meanwhile
/// is over.
struct LevelGone {};

Node* levelLayer() {
    Scene* scene = director().runningScene();
    return scene && !scene->children().empty() ? scene->children().front().get() : nullptr;
}

bool popupIsOpen() {
    Node* layer = levelLayer();
    return layer && (layer->childByTag(PopupLayerTag) || layer->childByTag(RewardPopupTag));
}

/// Plays a level's steps, and knows at every frame which step is playing and for how long.
class StepRunner {
public:
    explicit StepRunner(int level) : steps_(playthrough(level)) {}

    /// Plays from `first` to the end.
    void playFrom(Driver& game, size_t first) {
        for (step_ = first; step_ < steps_.size(); ++step_) {
            frameInStep_ = 0;
            if (stopBefore_ && stopBefore_(static_cast<int>(step_))) throw ForkReached{};
            steps_[step_].play(game);
        }
    }
    void tick() { ++frameInStep_; }

    int step() const { return static_cast<int>(step_); }
    long frameInStep() const { return frameInStep_; }
    const std::vector<PlayStep>& steps() const { return steps_; }
    std::function<bool(int)> stopBefore_;

private:
    const std::vector<PlayStep>& steps_;
    size_t step_ = 0;
    long frameInStep_ = 0;
};

/// Watches a branch frame by frame for what a child would notice.
class Watcher {
public:
    Watcher(Driver& game, int level) : game_(game), level_(level), scene_(Walkthroughs.at(level - 1).scene) {}

    void frame() {
        followLeaving();
        const bool inLevel = game_.scene() == scene_;
        if (inLevel && !wasInLevel_) {
            visits_.emplace_back();
            visits_.back().start = game_.time();
        }
        if (!inLevel && wasInLevel_) visits_.back().end = game_.time();
        wasInLevel_ = inLevel;
        if (!inLevel || visits_.empty()) return;
        Visit& visit = visits_.back();
        // Looking walks the whole scene, so the watcher looks once a frame.
        shown_ = game_.nodes();

        const bool story = sees("StoryPopup.png");
        if (story && !sawStory_) ++visit.stories;
        if (!story && sawStory_ && visit.stories >= 2) visit.endStoryClosed = true;
        sawStory_ = story;

        const bool reward = sees("OK");
        if (reward && !sawReward_) {
            visit.rewards.push_back(game_.time());
            if (!visit.skippedThisRound) ++visit.playedRounds;
            visit.skippedThisRound = false;
            if (leaving_) leavingFault("a reward screen opened after the level was left");
        }
        sawReward_ = reward;
        if (!reward && !visit.rewards.empty() && visit.roundsOver < static_cast<int>(visit.rewards.size())) {
            visit.roundOverAt.push_back(game_.time());
            visit.roundsOver = static_cast<int>(visit.rewards.size());
        }
        lookForLeftovers(visit);

        if (leaving_ && store().getInt("LastCompleteLevel") != leaving_->progress)
            leavingFault("progress was stored after the level was left");
    }

    /// Keeps up with a leaving that the player asked for: it counts once the level answers, and is forgotten if the
    /// level does not answer in time.
    void followLeaving() {
        if (!leaving_ || leaving_->answered) return;
        if (director().isChangingScene() || game_.scene() != scene_) {
            leaving_->answered = true;
            for (const std::string& fault : std::exchange(leaving_->faults, {})) complain(fault);
        } else if (game_.time() > leaving_->time + 2.5) {
            leaving_.reset();
        }
    }

    /// The player has pressed YES on the skip question.
    void noteSkip() {
        if (!visits_.empty()) visits_.back().skippedThisRound = true;
    }
    /// The player has done something that leaves the level, if it answers.
    void noteLeaving() {
        leaving_ = Leaving{
            .time = game_.time(), .progress = store().getInt("LastCompleteLevel"), .events = game_.events().size()};
    }
    /// Whether the player has left the level, or is on the way out.
    bool hasLeft() const { return leaving_ && leaving_->answered; }
    /// Whether the player has asked to leave and the level may still answer.
    bool mayLeave() const { return leaving_ && !leaving_->answered; }
    /// Whether the last visit ended with its end story.
    bool finishedLastVisit() const { return !visits_.empty() && visits_.back().endStoryClosed; }

    /// Once the level selection runs after a leaving.
    void checkLeaving() {
        if (!hasLeft()) return;
        for (size_t event = leaving_->events; event < game_.events().size(); ++event) {
            const Driver::Event& heard = game_.events()[event];
            if (heard.kind == "scene" && heard.name == "LevelScreen") break;
            if (heard.kind == "sound" && std::ranges::count(LeavingSounds, heard.name) == 0)
                complain("\"" + heard.name + "\" played after the level was left");
        }
        leaving_.reset();
    }

    /// Once the branch is over.
    void checkEnd() {
        if (game_.scene() != "LevelScreen") complain("the branch did not end on level selection");
        if (visits_.empty() || !visits_.back().endStoryClosed) complain("the last visit did not close its end story");
        int stored = store().getInt("LastCompleteLevel");
        // Level selection turns a 6 into a 7 once it shows the album.
        if (stored == 7 && expectedProgress() == 6) stored = 6;
        if (stored != expectedProgress())
            complain(format("\"LastCompleteLevel\" is %d, and should be %d", stored, expectedProgress()));
        for (const std::string& missing : game_.names("missing")) complain("missing " + missing);
        checkLeftoverSounds();
    }

    /// Says each fault once: the first time, with `detail`.
    void complain(const std::string& what, const std::string& detail = "") {
        if (std::ranges::count(complainedOf_, what) > 0) return;
        complainedOf_.push_back(what);
        faults_.push_back(format("at %.2f s: ", game_.time()) + what + detail);
    }
    const std::vector<std::string>& faults() const { return faults_; }

private:
    struct Visit {
        int stories = 0;
        bool endStoryClosed = false;
        std::vector<double> rewards;
        std::vector<double> roundOverAt;
        int roundsOver = 0;
        int playedRounds = 0;
        bool skippedThisRound = false;
        double start = 0;
        /// When another scene took over.
        std::optional<double> end = {};
    };

    /// The rule of progress: levels 1 to 4 when all rounds of one visit were played, level 5 when its reward
    /// screen opens, level 6 when its end story closes.
    int expectedProgress() const {
        for (const Visit& visit : visits_) {
            if (level_ <= 4 && visit.playedRounds >= roundsOf(level_)) return level_;
            if (level_ == 5 && !visit.rewards.empty()) return level_;
            if (level_ == 6 && visit.endStoryClosed) return level_;
        }
        return 0;
    }

    std::vector<std::string> leftoversUntil(int round) const {
        std::vector<std::string> found;
        for (const PlayStep& step : playthrough(level_)) {
            if (step.round >= 1 && step.round <= round)
                found.insert(found.end(), step.leftovers.begin(), step.leftovers.end());
        }
        return found;
    }

    void lookForLeftovers(const Visit& visit) {
        if (visit.roundOverAt.empty() || game_.time() < visit.roundOverAt.back() + ClearingSeconds) return;
        for (const std::string& thing : leftoversUntil(visit.roundsOver)) {
            if (thing.ends_with(".mp3")) continue;
            if (!thing.ends_with(".png")) {
                const Skeleton* character = game_.skeleton();
                if (character && character->currentAnimation(1) == thing)
                    complain(thing + " of an ended round is still acted");
                continue;
            }
            if (const auto shown = find(thing)) {
                complain(thing + " of an ended round shows",
                         format(" at (%.0f, %.0f)", shown->box.centre().x, shown->box.centre().y));
            }
        }
    }

    void checkLeftoverSounds() {
        // Visits follow one another; each one's rounds end at their own times, and what is heard after a visit is
        // not its own.
        for (const Visit& visit : visits_) {
            for (size_t round = 0; round < visit.roundOverAt.size(); ++round) {
                const double over = visit.roundOverAt[round] + ClearingSeconds;
                const double until = visit.end.value_or(game_.time() + 1);
                for (const std::string& thing : leftoversUntil(static_cast<int>(round) + 1)) {
                    if (!thing.ends_with(".mp3")) continue;
                    for (const Driver::Event& event : game_.events()) {
                        if (event.kind == "sound" && event.name == thing && event.time > over && event.time < until)
                            complain("\"" + thing + "\" of an ended round played");
                    }
                }
            }
        }
    }

    /// The topmost of that name in this frame's look that is not fully transparent.
    std::optional<Driver::Shown> find(const std::string& name) const {
        const auto found = std::ranges::find_if(shown_.rbegin(), shown_.rend(), [&](const Driver::Shown& shown) {
            return shown.name == name && shown.opacity > 0;
        });
        return found == shown_.rend() ? std::nullopt : std::optional(*found);
    }
    bool sees(const std::string& name) const { return find(name).has_value(); }

    Driver& game_;
    int level_;
    std::vector<Driver::Shown> shown_;
    std::string scene_;
    std::vector<Visit> visits_;
    bool wasInLevel_ = false;
    bool sawStory_ = false;
    bool sawReward_ = false;
    struct Leaving {
        double time;
        int progress;
        size_t events;
        bool answered = false;
        /// Found before the level answered.
        std::vector<std::string> faults = {};
    };
    void leavingFault(const std::string& what) {
        if (leaving_->answered) {
            complain(what);
        } else {
            leaving_->faults.push_back(what);
        }
    }

    std::optional<Leaving> leaving_;
    std::vector<std::string> faults_;
    std::vector<std::string> complainedOf_;
};

void liftFingers(Driver& game) {
    for (const int finger : {0, 1}) {
        if (game.isDown(finger)) game.up(finger);
    }
}

/// Waits a little for a picture; whether it came.
bool comes(Driver& game, const std::string& name, double seconds) {
    try {
        game.waitFor(name, seconds);
        return true;
    } catch (const PlayError&) {
        return false;
    }
}

/// The skip button, if it answers, and then YES or NO.
bool askToSkip(Driver& game, Watcher& watcher, int level, bool yes) {
    if (!game.sees("setting_skip.png")) return false;
    // A reward screen that is open already is that of a round played to its end.
    const bool rewardWasOpen = game.sees("OK");
    game.tap(game.placeOf("setting_skip.png"));
    if (!comes(game, "YES", 1)) {
        // The levels of rounds ask before they skip one; one that does not ask is busy, and a reward screen that
        // comes meanwhile is that of the round that was played. The make-up level asks nothing: it ends at once, and
        // its reward screen is the only way on.
        if (level <= 4 || rewardWasOpen || !comes(game, "OK", 1)) return false;
        watcher.noteSkip();
        acceptReward(game);
        return true;
    }
    // A round that ends meanwhile may put its reward screen in place of the question.
    const char* answer = yes ? "YES" : "NO";
    game.waitUntil(
        [&] {
            const auto shown = game.find(answer);
            return !shown || (shown->opacity == 255 && shown->node->parent()->opacity() == 255);
        },
        std::string(answer) + " to be ready or gone");
    if (!game.sees(answer)) return false;
    game.tapWhenReady(answer);
    if (!yes) return false;
    watcher.noteSkip();
    acceptReward(game);
    return true;
}

struct Outcome {
    bool skipped = false;
};

Outcome deviate(Driver& game, Watcher& watcher, const Branch& branch) {
    Outcome outcome;
    switch (branch.deviation) {
        case Deviation::SkipYes:
            liftFingers(game);
            outcome.skipped = askToSkip(game, watcher, branch.fork.level, true);
            break;
        case Deviation::SkipNo:
            liftFingers(game);
            outcome.skipped = askToSkip(game, watcher, branch.fork.level, false);
            break;
        case Deviation::BackKey:
            watcher.noteLeaving();
            game.back();
            break;
        case Deviation::HomeButton:
            liftFingers(game);
            if (game.sees("setting_menu.png")) {
                watcher.noteLeaving();
                game.tap(game.placeOf("setting_menu.png"));
            }
            break;
        case Deviation::LiftFinger: liftFingers(game); break;
        case Deviation::DropOddly:
            if (game.isDown()) {
                game.move({600, 560});
                game.move({740, 560});
                game.up();
            }
            break;
        case Deviation::SecondFinger: game.drag({384, 620}, {330, 560}, 0.3, 1); break;
        case Deviation::Background:
            game.background();
            game.wait(0.5);
            game.foreground();
            break;
        case Deviation::EarlyTool:
        case Deviation::UsedTool:
            liftFingers(game);
            if (const auto place =
                    branch.deviation == Deviation::EarlyTool ? branch.fork.earlyTool : branch.fork.usedTool)
                game.tap(*place);
            break;
    }
    return outcome;
}

/// Skips through the running level as a patient player would, until level selection runs.
void skipToEnd(Driver& game, Watcher& watcher) {
    const double end = game.time() + 240;
    while (game.scene() != "LevelScreen") {
        if (game.time() > end) throw PlayError(game.scene() + " can't be finished by skipping");
        if (game.sees("P3_MG_BlackImage.png")) {
            try {
                searchSlide(game);
            } catch (const PlayError&) {
                // The microscope may be closing already, by a tap on its arrow just before.
                if (game.sees("P3_MG_BlackImage.png")) throw;
            }
        }
        for (const char* way : {"OK", "YES", "chList_Close.png", "setting_close.png", "DV_Camera.png",
                                "setting_skip.png", "setting_done.png"}) {
            if (game.sees(way) && !game.sees("StoryPopup.png")) {
                game.mark(std::string("skipping: ") + way);
                if (std::string_view(way) == "YES") watcher.noteSkip();
                game.tap(game.placeOf(way));
                break;
            }
        }
        game.wait(0.7);
    }
}

void enterAgain(Driver& game, Watcher& watcher, int level) {
    game.waitForScene("LevelScreen", 10);
    game.wait(1);
    watcher.checkLeaving();
    // The first visit to level selection tells its story.
    if (comes(game, "StoryPopup.png", 1.5)) {
        for (int page = 1; page <= 4 && game.sees("StoryPopup.png"); ++page) {
            game.wait(2.1);
            game.tapWhenReady("setting_skip.png");
        }
        game.waitUntil([&] { return !game.sees("StoryPopup.png"); }, "the level story to close");
    }
    enterLevel(game, level);
}

}  // namespace

const char* nameOf(Moment moment) {
    static constexpr std::array Names{"start", "mid-drag", "lift", "flight home", "popup opening", "fade out"};
    return Names.at(static_cast<size_t>(moment));
}

const char* nameOf(Deviation deviation) {
    static constexpr std::array Names{"skip and YES", "skip and NO",   "back key",   "home button", "lift finger",
                                      "drop oddly",   "second finger", "background", "early tool",  "used tool"};
    return Names.at(static_cast<size_t>(deviation));
}

std::string describe(const Fork& fork) {
    return format("level %d, step %d \"%s\", %s (frame %ld)", fork.level, fork.step,
                  playthrough(fork.level).at(fork.step).name.c_str(), nameOf(fork.moment), fork.frame);
}

std::string describe(const Branch& branch) {
    return describe(branch.fork) + ", " + nameOf(branch.deviation) + ", then " +
           (branch.goingOn == GoingOn::Playthrough ? "the playthrough" : "skipping");
}

std::vector<Fork> findForks(int level) {
    Driver game({.level = level});
    StepRunner runner(level);
    std::vector<Fork> forks;
    struct Seen {
        long downFrames = 0;
        long lifts = 0;
        bool popup = false;
        bool changing = false;
        size_t events = 0;
        std::map<Moment, long> at;
        long lastLift = -1;
    } seen;
    std::map<int, Vec2> toolPlaces;
    runner.stopBefore_ = [&](int step) {
        if (const auto& tool = runner.steps().at(step).tool; !tool.empty() && game.sees(tool))
            toolPlaces.try_emplace(step, game.placeOf(tool));
        return false;
    };
    int step = -1;
    long lastFrame = 0;
    const auto closeStep = [&] {
        if (step < 0) return;
        forks.push_back({level, step, Moment::StepStart, 0, false});
        for (const auto& [moment, frame] : seen.at) {
            if (frame < lastFrame)
                forks.push_back({level, step, moment, frame, seen.lastLift >= 0 && frame >= seen.lastLift});
        }
        if (seen.lastLift >= 0) forks.push_back({level, step, Moment::Lift, seen.lastLift, true});
    };
    game.afterFrame = [&] {
        runner.tick();
        if (runner.step() != step) {
            closeStep();
            step = runner.step();
            seen.at.clear();
            seen.lastLift = -1;
        }
        const long frame = runner.frameInStep();
        lastFrame = frame;
        seen.downFrames = game.isDown() ? seen.downFrames + 1 : 0;
        if (seen.downFrames == DragFrames) seen.at.try_emplace(Moment::MidDrag, frame);
        if (game.lifts() != seen.lifts) seen.lastLift = frame;
        seen.lifts = game.lifts();
        for (size_t event = seen.events; event < game.events().size(); ++event) {
            if (game.events()[event].name == "Tool exit.mp3") seen.at.try_emplace(Moment::FlightHome, frame + IntoIt);
        }
        seen.events = game.events().size();
        if (popupIsOpen() && !seen.popup) seen.at.try_emplace(Moment::PopupOpening, frame + IntoIt / 2);
        seen.popup = popupIsOpen();
        if (director().isChangingScene() && !seen.changing) seen.at.try_emplace(Moment::FadeOut, frame + IntoIt);
        seen.changing = director().isChangingScene();
    };
    runner.playFrom(game, 0);
    closeStep();
    game.afterFrame = nullptr;
    const auto& steps = playthrough(level);
    for (Fork& fork : forks) {
        const std::string& own = steps.at(fork.step).tool;
        for (const auto& [other, place] : toolPlaces) {
            if (other < fork.step) fork.usedTool = place;
            if (other > fork.step && steps.at(other).tool != own && !fork.earlyTool) fork.earlyTool = place;
        }
    }
    return forks;
}

std::vector<std::string> walkBranch(const Branch& branch) {
    const Fork& fork = branch.fork;
    const int level = fork.level;
    Driver game({.level = level});
    Watcher watcher(game, level);
    StepRunner runner(level);
    bool forked = false;
    bool goingOn = false;
    game.afterFrame = [&] {
        runner.tick();
        watcher.frame();
        if (goingOn && (watcher.hasLeft() || watcher.finishedLastVisit()) && game.scene() == "LevelScreen")
            throw LevelGone{};
        if (!forked && runner.step() == fork.step && fork.moment != Moment::StepStart &&
            runner.frameInStep() >= fork.frame)
            throw ForkReached{};
    };
    runner.stopBefore_ = [&](int step) { return !forked && step == fork.step && fork.moment == Moment::StepStart; };

    try {
        try {
            runner.playFrom(game, 0);
            watcher.complain("the playthrough ended before the fork");
            return watcher.faults();
        } catch (const ForkReached&) {
            forked = true;
        }
        if (runner.step() != fork.step) watcher.complain("the fork was reached in another step");
        runner.stopBefore_ = nullptr;

        game.mark("fork");
        const Outcome outcome = deviate(game, watcher, branch);
        game.mark("deviated");
        liftFingers(game);

        size_t from = static_cast<size_t>(fork.step + (fork.stepIsDone ? 1 : 0));
        if (outcome.skipped) {
            const auto& steps = runner.steps();
            const int round = std::max(steps.at(fork.step).round, 1);
            from = static_cast<size_t>(
                std::ranges::find_if(steps, [&](const PlayStep& step) { return step.round > round; }) - steps.begin());
            game.wait(3);  // the next round's tools come in
        } else if (branch.deviation != Deviation::HomeButton && branch.deviation != Deviation::BackKey) {
            game.wait(1.5);  // a tool that was let go comes home
        }
        // A player who has pressed home or back goes on at once, as if the level were still there. When it has gone
        // before its end, she comes back and plays it again.
        for (int visit = 1;; ++visit) {
            try {
                goingOn = true;
                if (branch.goingOn == GoingOn::Skipping) {
                    skipToEnd(game, watcher);
                } else {
                    runner.playFrom(game, from);
                }
                goingOn = false;
            } catch (const LevelGone&) {
                goingOn = false;
            } catch (const PlayError&) {
                goingOn = false;
                game.waitUntil([&] { return !watcher.mayLeave(); }, "the level to answer the leaving", 3);
                if (!watcher.hasLeft()) throw;
            }
            if (watcher.finishedLastVisit()) break;
            if (visit == 3) throw PlayError("the level was left again and again");
            enterAgain(game, watcher, level);
            from = 0;
        }
        if (game.scene() == "LevelScreen") game.wait(1);
        watcher.checkLeaving();
        watcher.checkEnd();
    } catch (const PlayError& error) {
        game.mark("stuck");
        watcher.complain(std::string("stuck: ") + error.what());
    }
    game.afterFrame = nullptr;
    return watcher.faults();
}

std::vector<Branch> branchesAt(const std::vector<Fork>& forks, Deviation deviation) {
    std::vector<Branch> branches;
    for (const Fork& fork : forks) {
        for (const GoingOn goingOn : {GoingOn::Playthrough, GoingOn::Skipping})
            branches.push_back({fork, deviation, goingOn});
    }
    return branches;
}

}  // namespace seaglow
