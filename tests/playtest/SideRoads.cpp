#include "SideRoads.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <set>
#include <stdexcept>
#include <utility>

#include "Globals.h"
#include "Level3.h"
#include "Walkthroughs.h"
#include "search/Runner.h"
#include "storage/Store.h"
#include "watch/Watchers.h"

namespace seaglow {
namespace {

/// A finger down for this long is in the middle of a drag.
constexpr long DragFrames = 10;
/// How far into a flight home, a popup's opening or a fade the player breaks off.
constexpr long IntoIt = 10;
/// How long a touch has to show that it answers.
constexpr double Answering = 3;
/// The sweep's moments: every this many frames, from this long before a transition until this long after it.
constexpr long SweepFrames = 6, SweepBefore = 12, SweepAfter = 60;
/// Every frame is a moment of the sweep from this long before a step's last lift, or a round's end, until this long
/// after it: 0.3 s in all.
constexpr long CloseFrames = 9;
/// How long each leg of a press that slides on to a tool takes.
constexpr double SlideSeconds = 0.3;

/// Drawn behind the tools, or standing for nothing that answers: a tap on these is a tap where nothing is.
bool isBackdrop(const std::string& name) {
    return name.ends_with("_Bg.png") || name.ends_with("_BG.png") || name.ends_with("Background.png") ||
           name == "KtTransitionRoundFade.png";
}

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

/// The watchers of a branch, and the account that they share.
struct Watchers {
    Watchers(Driver& game, int level)
        : account(game, level), ticks(account), mood(account), leaving(account), leftovers(account), course(account) {}

    void frame() {
        // Looking walks the whole scene, so the watchers look once a frame.
        const std::vector<Driver::Shown> shown = account.game().nodes();
        account.frame(shown);
        for (Watch* watch : all()) watch->frame(shown);
    }
    std::vector<Watch*> all() { return {&ticks, &mood, &leaving, &leftovers, &course}; }
    std::vector<std::string> faults() {
        std::vector<std::string> found = general.faults();
        for (Watch* watch : all()) found.insert(found.end(), watch->faults().begin(), watch->faults().end());
        return found;
    }

    /// Once the branch is over.
    void checkEnd() {
        Driver& game = account.game();
        if (game.scene() != "LevelScreen") general.say("the branch did not end on level selection");
        if (!account.finishedLastVisit()) general.say("the last visit did not close its end story");
        int stored = store().getInt("LastCompleteLevel");
        // Level selection turns a 6 into a 7 once it shows the album.
        if (stored == 7 && account.expectedProgress() == 6) stored = 6;
        if (stored != account.expectedProgress())
            general.say(format("\"LastCompleteLevel\" is %d, and should be %d", stored, account.expectedProgress()));
        for (const std::string& missing : game.names("missing")) general.say("missing " + missing);
        for (Watch* watch : all()) watch->end();
    }

    /// What no watcher looks after: how the branch ends.
    struct General : Watch {
        using Watch::Watch;
        void frame(const std::vector<Driver::Shown>&) override {}
        void say(const std::string& what) { complain(what); }
    };

    Account account;
    TickWatch ticks;
    MoodWatch mood;
    LeavingWatch leaving;
    LeftoverWatch leftovers;
    CourseWatch course;
    General general{account};
};

void liftFingers(Driver& game) {
    for (const int finger : {0, 1}) {
        if (game.isDown(finger)) game.up(finger);
    }
}

/// The skip button, if it answers, and then YES or NO.
bool askToSkip(Driver& game, Account& account, bool yes) {
    if (!game.sees("setting_skip.png")) return false;
    // A reward screen that is open already is that of a round played to its end.
    const bool rewardWasOpen = game.sees("OK");
    // The make-up level's skip button brings its reward screen at once: the skip is the player's before it shows.
    const bool endsAtOnce = account.level() == 5 && !rewardWasOpen;
    if (endsAtOnce) account.noteSkip();
    game.tap(game.placeOf("setting_skip.png"));
    if (!comes(game, "YES", 1)) {
        // The levels of rounds ask before they skip one; one that does not ask is busy, and a reward screen that
        // comes meanwhile is that of the round that was played. The make-up level asks nothing: it ends at once, and
        // its reward screen is the only way on.
        if (account.level() <= 4 || rewardWasOpen || !comes(game, "OK", 1)) {
            if (endsAtOnce) account.noteSkipUnanswered();
            return false;
        }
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
    account.noteSkip();
    acceptReward(game);
    return true;
}

/// Whether nothing lies over the picture's middle: a popup's shade dims what is beneath it, and keeps it from the
/// finger.
bool isUncovered(const Driver& game, const std::string& name) {
    const auto shown = game.nodes();
    const auto thing = Driver::topmostIn(shown, name);
    if (!thing) return false;
    for (auto over = shown.rbegin(); over != shown.rend() && over->node != thing->node; ++over) {
        if (over->opacity > 0 && over->box.contains(thing->box.centre())) return false;
    }
    return true;
}

/// Presses home or back. A press that the level does not answer is made again once the lock in force is over, as a
/// patient child would, and one that is not answered either is reported.
void pressToLeave(Driver& game, Watchers& watchers, bool home) {
    Account& account = watchers.account;
    for (int press = 1; press <= 2; ++press) {
        if (home) {
            liftFingers(game);
            if (!isUncovered(game, "setting_menu.png")) return;
        }
        // The back key closes a story, a check list or a question that is open, and leaves the level only without.
        // A first press that closes one is made again, to leave; a press made again that closes one was answered:
        // the shade or the panel of a popup that showed before it has gone.
        static const std::set<std::string> Popups{"PopUp_Bg.png", "StoryPopup.png", "chList_Popup.png",
                                                  "SkipPopup.png"};
        const std::vector<Driver::Shown> before = press == 2 && !home ? game.nodes() : std::vector<Driver::Shown>{};
        const auto hasClosed = [&] { return hasGone(before, game.nodes(), Popups); };
        if (home && account.knowledge().homeAnswersOnLift) {
            // What comes in the frame in which the finger lands comes before home has answered.
            game.down(game.placeOf("setting_menu.png"));
            account.noteLeaving("home");
            game.up();
        } else if (home) {
            account.noteLeaving("home");
            game.tap(game.placeOf("setting_menu.png"));
        } else {
            account.noteLeaving("back");
            game.back();
        }
        const int ignored = watchers.leaving.ignored();
        const auto isOver = [&] {
            return account.hasLeft() || watchers.leaving.ignored() > ignored || !account.inLevel() ||
                   account.finishedLastVisit() || hasClosed();
        };
        game.waitUntil(isOver, "the press to be answered or forgotten", 4);
        if (account.hasLeft() || !account.inLevel() || account.finishedLastVisit()) return;
        // Answered, and not by leaving.
        if (hasClosed()) return watchers.leaving.answeredInLevel();
        if (press == 2) return watchers.leaving.reportIgnored(home ? "home" : "the back key");
        const auto held = home ? LevelKnowledge::Lock::Touch : LevelKnowledge::Lock::BackKey;
        game.wait(std::max(0.0, account.lockEnd(held) - game.time()));
    }
}

/// A player who opened the check list or the skip question by the way closes it before she goes on.
void closeWhatOpened(Driver& game, const Touch& touch) {
    const auto close = [&](const std::string& panel, const std::string& button) {
        if (!comes(game, panel, 1)) return;
        game.waitUntil(
            [&] {
                const auto shown = game.find(button);
                // A caption's button is its parent.
                return !game.sees(panel) || (shown && shown->opacity == 255 && shown->node->parent()->opacity() == 255);
            },
            button + " to be ready");
        // A round that ends meanwhile closes it with the round.
        if (!game.sees(panel)) return;
        game.tap(game.placeOf(button));
        game.waitUntil([&] { return !game.sees(panel); }, panel + " to close");
    };
    if (touch.name == "chList_icon.png") close("chList_Popup.png", "chList_Close.png");
    if (touch.name == "setting_skip.png") close("YES", "NO");
}

struct Outcome {
    /// The round is over: skipped, or its reward screen taken.
    bool skipped = false;
};

/// The make-up level asks nothing before it ends: its skip and next buttons bring its reward screen, which the player
/// accepts; whether that ended the level.
bool acceptTheEndThatATapBrought(Driver& game, Account& account, const Touch& touch, bool rewardWasOpen) {
    const bool skip = touch.name == "setting_skip.png", next = touch.name == "Common_Setting_next.png";
    if (!(skip || next) || account.level() <= 4 || rewardWasOpen || !comes(game, "OK", 2)) {
        if ((skip || next) && account.level() == 5 && !rewardWasOpen) account.noteSkipUnanswered();
        return false;
    }
    acceptReward(game);
    return true;
}

/// The make-up level's skip button ends it as the finger comes down on it, and its next button as the finger lifts on
/// it; either brings the reward screen without a question, so the level ends when the player says so.
void noteAnEndByHerWord(Account& account, const std::string& name, bool rewardWasOpen, bool liftsOnIt) {
    if (account.level() != 5 || rewardWasOpen) return;
    if (name == "setting_skip.png" || (liftsOnIt && name == "Common_Setting_next.png")) account.noteSkip();
}

/// What the player does once she has pressed a thing other than home, and lifted: she closes a check list or a
/// question that she opened, and accepts the end that a skip or next brought; whether her press ended the round.
bool followPress(Driver& game, Account& account, const Touch& touch, bool rewardWasOpen) {
    closeWhatOpened(game, touch);
    if (touch.name != "OK") return acceptTheEndThatATapBrought(game, account, touch, rewardWasOpen);
    // A reward screen that the press took has ended its round.
    for (int frame = 0; frame < 60 && game.sees("OK"); ++frame) game.wait(1.0 / 60);
    return !game.sees("OK");
}

Outcome deviate(Driver& game, Watchers& watchers, const Branch& branch) {
    Account& account = watchers.account;
    Outcome outcome;
    switch (branch.deviation) {
        case Deviation::SkipYes:
            liftFingers(game);
            outcome.skipped = askToSkip(game, account, true);
            break;
        case Deviation::SkipNo:
            liftFingers(game);
            outcome.skipped = askToSkip(game, account, false);
            break;
        case Deviation::BackKey: pressToLeave(game, watchers, false); break;
        case Deviation::HomeButton: pressToLeave(game, watchers, true); break;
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
            account.notePause();
            game.background();
            game.wait(0.5);
            game.foreground();
            account.noteResume();
            break;
        case Deviation::EarlyTool:
        case Deviation::UsedTool:
            liftFingers(game);
            if (const auto place =
                    branch.deviation == Deviation::EarlyTool ? branch.fork.earlyTool : branch.fork.usedTool)
                game.tap(*place);
            break;
        case Deviation::Touching:
            liftFingers(game);
            if (branch.touch.kind == Touch::BackKey || branch.touch.name == "setting_menu.png") {
                pressToLeave(game, watchers, branch.touch.kind != Touch::BackKey);
            } else {
                const bool rewardWasOpen = game.sees("OK");
                noteAnEndByHerWord(account, branch.touch.name, rewardWasOpen, true);
                make(game, branch.touch);
                outcome.skipped = followPress(game, account, branch.touch, rewardWasOpen);
            }
            break;
        case Deviation::Sliding: {
            liftFingers(game);
            const bool rewardWasOpen = game.sees("OK");
            // Home may answer as the finger comes down, or only as it lifts on it, when sliding away takes the press
            // back: the player waits to see which.
            const bool home = branch.touch.name == "setting_menu.png";
            const int ignored = watchers.leaving.ignored();
            const bool answersOnLift = home && account.knowledge().homeAnswersOnLift;
            if (home && !answersOnLift) account.noteLeaving("home");
            const Vec2 tool = branch.fork.turnTool.value(), drop = branch.fork.turnDrop.value();
            noteAnEndByHerWord(account, branch.touch.name, rewardWasOpen, false);
            game.down(branch.touch.place);
            game.slide(branch.touch.place, tool, SlideSeconds);
            if (drop != tool) game.slide(tool, drop, SlideSeconds);
            if (answersOnLift) account.noteLeaving("home");
            game.up();
            if (home) {
                game.waitUntil(
                    [&] {
                        return account.hasLeft() || watchers.leaving.ignored() > ignored || !account.inLevel() ||
                               account.finishedLastVisit();
                    },
                    "the press to be answered or forgotten", 4);
            } else {
                outcome.skipped = followPress(game, account, branch.touch, rewardWasOpen);
            }
            break;
        }
    }
    return outcome;
}

/// Skips through the running level as a patient player would, until level selection runs.
void skipToEnd(Driver& game, Account& account) {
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
                // The make-up level's skip button brings its reward screen without a question.
                if (std::string_view(way) == "YES" ||
                    (std::string_view(way) == "setting_skip.png" && account.level() == 5))
                    account.noteSkip();
                game.tap(game.placeOf(way));
                break;
            }
        }
        game.wait(0.7);
    }
}

void enterAgain(Driver& game, Watchers& watchers, int level) {
    game.waitForScene("LevelScreen", 10);
    game.wait(1);
    watchers.leaving.checkQuiet();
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

/// What the main road touched first in each step, and what it showed at the sweep's moments.
struct MainRoad {
    std::map<int, Touch> firstTouches;
    std::vector<Fork> sampled;
    std::map<std::pair<int, long>, std::vector<Touch>> things;
};
std::map<int, MainRoad>& mainRoads() {
    static std::map<int, MainRoad> found;
    return found;
}

/// The topmost thing at the place that a child would take for something to touch.
std::optional<Driver::Shown> thingAt(const std::vector<Driver::Shown>& shown, Vec2 place,
                                     const std::function<bool(const std::string&)>& wanted = {}) {
    for (auto thing = shown.rbegin(); thing != shown.rend(); ++thing) {
        if (thing->opacity > 0 && thing->box.contains(place) && !isBackdrop(thing->name) &&
            (!wanted || wanted(thing->name)))
            return *thing;
    }
    return std::nullopt;
}

/// Whether a popup's shade, or a whole view laid over the level such as the microscope's, lies over the picture of
/// that name at the place, and keeps it from the eye and the finger.
bool isShaded(const std::vector<Driver::Shown>& shown, Vec2 place, const std::string& name) {
    for (auto over = shown.rbegin(); over != shown.rend(); ++over) {
        if (over->opacity == 0 || !over->box.contains(place)) continue;
        if (over->name == name) return false;
        if (over->name == "PopUp_Bg.png" || isBackdrop(over->name)) return true;
    }
    return false;
}

/// Whether a child would take the picture for something to touch: a tool of the playthrough, a choice of the level,
/// or a button of the frame.
bool isTouchable(int level, const std::string& name) {
    static const std::vector<std::string_view> Buttons{
        "OK", "YES", "NO", "chList_Close.png", "chList_icon.png", "setting_skip.png", "setting_menu.png"};
    const auto starts = [&](std::string_view start) { return name.starts_with(start); };
    return std::ranges::count(Buttons, name) > 0 || std::ranges::any_of(knowledgeOf(level).choices, starts) ||
           std::ranges::any_of(playthrough(level), [&](const PlayStep& step) { return step.tool == name; });
}

/// The thing whose turn it is, and what tells the player so.
struct Turn {
    Touch touch;
    /// The step's cue; empty where nothing tells it.
    std::string cue = {};
};

/// The thing whose turn it is when the player goes on with step `from`: a popup's button if one asks, else what the
/// player touched first when she went on, `next`, if it still shows; else what the main road touched first in that
/// step or the next that touches. A step whose thing shows nowhere any more, and that shows done, was finished by the
/// deviation, such as a drag that had already reached its target: the next step's is taken. When the step does not show
/// done, its thing is still to come, such as a tool that comes in a second after the step before, or the deviation has
/// undone something; when neither shows, the same. Then the turn is not known; nor is it when the deviation tapped the
/// thing, at `tapped`.
Turn turnOf(Driver& game, int level, size_t from, const std::optional<Touch>& next, std::optional<Vec2> tapped) {
    for (const char* button : {"OK", "YES"}) {
        if (game.sees(button)) return {{Touch::Nudge, game.placeOf(button), button}};
    }
    if (game.sees("StoryPopup.png")) return {{Touch::Nudge, game.placeOf("setting_skip.png"), "setting_skip.png"}};
    // Each with the step that it belongs to.
    std::vector<std::pair<size_t, Touch>> touches;
    if (next && !next->name.empty()) touches.emplace_back(from, *next);
    const auto& firstTouches = mainRoads().at(level).firstTouches;
    const auto first = firstTouches.lower_bound(static_cast<int>(from));
    for (auto step = first; step != firstTouches.end() && std::distance(first, step) < 2; ++step)
        touches.emplace_back(static_cast<size_t>(step->first), step->second);
    const auto shown = game.nodes();
    const Seen seen{game, shown};
    const auto& steps = playthrough(level);
    // One drawn all black is a shape that waits.
    const auto isLit = [](const Driver::Shown& thing) {
        const Colour tint = thing.node->tint();
        return tint.r > 0 || tint.g > 0 || tint.b > 0;
    };
    // A thing that the deviation tapped may have done its work, or not: the turn is not known.
    const auto wasTapped = [&](const Driver::Shown& thing) { return tapped && thing.box.contains(*tapped); };
    for (auto [step, touch] : touches) {
        if (touch.kind == Touch::Shake) return {touch, steps.at(step).cue};
        touch.kind = Touch::Nudge;
        // A first touch that fell on her, or on nothing to be touched, such as a rub, names no thing to nudge.
        if (touch.name.empty()) return {};
        // Where the main road found it, unless it has gone from there: the same picture may show twice. A hint that
        // stands over it does not hide it from the finger; a popup's shade does, and the popup's own things come
        // first.
        auto thing = thingAt(shown, touch.place, [&](const std::string& name) { return name == touch.name; });
        if (!thing) thing = Driver::topmostIn(shown, touch.name);
        if (!thing && steps.at(step).isDone && !steps.at(step).isDone(seen)) return {};
        if (!thing) continue;
        if (wasTapped(*thing)) return {};
        touch.place = thing->box.contains(touch.place) ? touch.place : thing->box.centre();
        if (isLit(*thing) && !isShaded(shown, touch.place, touch.name)) return {touch, steps.at(step).cue};
    }
    return {};
}

/// A tap on every tool, choice and button on screen, once each, and the back key.
std::vector<Touch> touchesAt(const Driver& game, int level) {
    std::vector<Touch> touches;
    std::set<std::string> named;
    for (const Driver::Shown& thing : game.nodes()) {
        if (thing.opacity == 0 || !isTouchable(level, thing.name) || !named.insert(thing.name).second) continue;
        touches.push_back({Touch::Tap, thing.box.centre(), thing.name});
    }
    touches.push_back({Touch::BackKey});
    return touches;
}

}  // namespace

std::vector<Touch> touchesAt(const Fork& fork) {
    Driver game({.level = fork.level});
    StepRunner<PlayStep> runner(playthrough(fork.level));
    runner.breakOffAt({fork.step, fork.frame});
    game.afterFrame = [&] { runner.tick(); };
    try {
        runner.playFrom(game, 0);
    } catch (const ForkReached&) {
        // As planned.
    }
    game.afterFrame = nullptr;
    return touchesAt(game, fork.level);
}

const char* nameOf(Moment moment) {
    static constexpr std::array Names{"start",         "mid-drag", "lift",   "flight home",
                                      "popup opening", "fade out", "sampled"};
    return Names.at(static_cast<size_t>(moment));
}

const char* nameOf(Deviation deviation) {
    static constexpr std::array Names{"skip and YES", "skip and NO", "back key",      "home button",
                                      "lift finger",  "drop oddly",  "second finger", "background",
                                      "early tool",   "used tool",   "touch",         "slide"};
    return Names.at(static_cast<size_t>(deviation));
}

std::string describe(const Fork& fork) {
    return format("level %d, step %d \"%s\", %s (frame %ld)", fork.level, fork.step,
                  playthrough(fork.level).at(fork.step).name.c_str(), nameOf(fork.moment), fork.frame);
}

std::string describe(const Branch& branch) {
    std::string deviation = nameOf(branch.deviation);
    if (branch.deviation == Deviation::Touching) deviation = describe(branch.touch);
    if (branch.deviation == Deviation::Sliding) {
        const Fork& fork = branch.fork;
        const std::string& tool = playthrough(fork.level).at(fork.step + (fork.stepIsDone ? 1 : 0)).tool;
        const Vec2 drop = fork.turnDrop.value_or(Vec2{});
        deviation =
            format("a press on %s at (%.0f, %.0f) that slides onto %s and lifts at (%.0f, %.0f)",
                   branch.touch.name.c_str(), branch.touch.place.x, branch.touch.place.y, tool.c_str(), drop.x, drop.y);
    }
    return describe(branch.fork) + ", " + deviation + ", then " +
           (branch.goingOn == GoingOn::Playthrough ? "the playthrough" : "skipping");
}

std::vector<Fork> findForks(int level) {
    Driver game({.level = level});
    StepRunner<PlayStep> runner(playthrough(level));
    std::vector<Fork> forks;
    MainRoad road;
    struct Seen {
        long downFrames = 0;
        long lifts = 0;
        long downs = 0;
        long shakes = 0;
        bool popup = false;
        bool changing = false;
        size_t events = 0;
        std::map<Moment, long> at;
        long lastLift = -1;
        long lastDown = -1;
        std::vector<Driver::Shown> before;
    } seen;
    std::map<int, Vec2> toolPlaces;
    std::map<int, long> lastLifts, lastDowns;
    /// Where the finger lifted each step's tool for the last time, as the tool showed at the frame before; the frame
    /// of each step's last lift; and the first frame at which each step showed done.
    std::map<int, Vec2> drops;
    std::map<int, size_t> lastLiftsAt, doneAt;
    /// Each frame of the playthrough, as its step and the frame in that step; and the frames of its transitions.
    std::vector<StepMoment> frames;
    std::vector<size_t> transitions;
    runner.began = [&](int step) {
        if (const auto& tool = runner.steps().at(step).tool; !tool.empty() && game.sees(tool))
            toolPlaces.try_emplace(step, game.placeOf(tool));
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
        lastLifts[step] = seen.lastLift;
        lastDowns[step] = seen.lastDown;
    };
    game.afterFrame = [&] {
        runner.tick();
        if (runner.step() != step) {
            closeStep();
            step = runner.step();
            seen.at.clear();
            seen.lastLift = -1;
            seen.lastDown = -1;
            transitions.push_back(frames.size());
        }
        const long frame = runner.frameInStep();
        frames.push_back(runner.now());
        lastFrame = frame;
        seen.downFrames = game.isDown() ? seen.downFrames + 1 : 0;
        if (seen.downFrames == DragFrames) seen.at.try_emplace(Moment::MidDrag, frame);
        const std::string& tool = runner.steps().at(step).tool;
        if (game.lifts() != seen.lifts) {
            seen.lastLift = frame;
            lastLiftsAt[step] = frames.size() - 1;
            if (const auto held = Driver::topmostIn(seen.before, tool); held && !tool.empty())
                drops[step] = held->box.centre();
        }
        seen.lifts = game.lifts();
        if (game.downs() != seen.downs && !road.firstTouches.contains(step)) {
            // What the finger went for, as it showed before the touch took it up, rather than a hint that stands
            // over it.
            auto thing = thingAt(seen.before, game.lastDown(),
                                 [&](const std::string& name) { return isTouchable(level, name); });
            road.firstTouches[step] = {Touch::Tap, game.lastDown(), thing ? thing->name : ""};
        }
        if (game.downs() != seen.downs) seen.lastDown = frame;
        seen.downs = game.downs();
        seen.before = game.nodes();
        for (int other = 0; other <= step; ++other) {
            if (!doneAt.contains(other) && runner.steps().at(other).isDone &&
                runner.steps().at(other).isDone({game, seen.before}))
                doneAt[other] = frames.size() - 1;
        }
        if (game.shakes() != seen.shakes && !road.firstTouches.contains(step)) road.firstTouches[step] = {Touch::Shake};
        seen.shakes = game.shakes();
        for (size_t event = seen.events; event < game.events().size(); ++event) {
            if (game.events()[event].name == "Tool exit.mp3") {
                seen.at.try_emplace(Moment::FlightHome, frame + IntoIt);
                transitions.push_back(frames.size());
            }
        }
        seen.events = game.events().size();
        if (popupIsOpen() != seen.popup) {
            if (!seen.popup) seen.at.try_emplace(Moment::PopupOpening, frame + IntoIt / 2);
            transitions.push_back(frames.size());
        }
        seen.popup = popupIsOpen();
        if (director().isChangingScene() != seen.changing) {
            if (!seen.changing) seen.at.try_emplace(Moment::FadeOut, frame + IntoIt);
            transitions.push_back(frames.size());
        }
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

    // The sweep's moments, and what shows at each: a second playthrough looks at them.
    std::set<size_t> moments;
    const auto sweep = [&](size_t around, long before, long after, long every) {
        for (long frame = -before; frame <= after; frame += every) {
            const long at = static_cast<long>(around) + frame;
            if (at >= 0 && at < static_cast<long>(frames.size())) moments.insert(static_cast<size_t>(at));
        }
    };
    for (const size_t transition : transitions) sweep(transition, SweepBefore, SweepAfter, SweepFrames);
    // Frame by frame where a few frames decide: around each step's last lift, and each round's end, the first frame
    // at which the last step before its reward shows done (or, where that is not known, its last lift).
    for (const auto& [step, at] : lastLiftsAt) sweep(at, CloseFrames, CloseFrames, 1);
    for (int round = 1; round <= roundsOf(level); ++round) {
        const auto last = std::ranges::find_if(steps.rbegin(), steps.rend(), [&](const PlayStep& candidate) {
            return candidate.round == round && candidate.name.find("reward") == std::string::npos;
        });
        if (last == steps.rend()) continue;
        const int step = static_cast<int>(steps.rend() - last) - 1;
        if (doneAt.contains(step)) {
            sweep(doneAt.at(step), CloseFrames, CloseFrames, 1);
        } else if (lastLiftsAt.contains(step)) {
            sweep(lastLiftsAt.at(step), CloseFrames, CloseFrames, 1);
        }
    }
    Driver looking({.level = level});
    StepRunner<PlayStep> again(playthrough(level));
    size_t frame = 0;
    looking.afterFrame = [&] {
        again.tick();
        if (moments.contains(frame)) {
            const StepMoment at = frames.at(frame);
            const long lift = lastLifts.contains(at.step) ? lastLifts.at(at.step) : -1;
            const long down = lastDowns.contains(at.step) ? lastDowns.at(at.step) : -1;
            // The touch there lifts the finger first, which ends a tap that is half made: a step's last tap is made
            // once its finger is down.
            const bool done = lift >= 0 && (at.frame >= lift || (lift == down + 1 && at.frame >= down));
            Fork fork{level, at.step, Moment::Sampled, at.frame, done};
            const int turn = at.step + (done ? 1 : 0);
            if (toolPlaces.contains(turn) && drops.contains(turn)) {
                fork.turnTool = toolPlaces.at(turn);
                fork.turnDrop = drops.at(turn);
            }
            road.things[{at.step, at.frame}] = touchesAt(looking, level);
            road.sampled.push_back(fork);
        }
        ++frame;
    };
    again.playFrom(looking, 0);
    looking.afterFrame = nullptr;
    mainRoads()[level] = std::move(road);
    return forks;
}

std::vector<Branch> sweepOf(int level) {
    if (!mainRoads().contains(level)) findForks(level);
    const MainRoad& road = mainRoads().at(level);
    std::vector<Branch> branches;
    const auto& steps = playthrough(level);
    for (const Fork& fork : road.sampled) {
        const std::vector<Touch>& touches = road.things.at({fork.step, fork.frame});
        for (const Touch& touch : touches) branches.push_back({fork, Deviation::Touching, GoingOn::Playthrough, touch});
        // A press on the tool whose turn it is is the main road's own move.
        if (!fork.turnTool) continue;
        const std::string& tool = steps.at(fork.step + (fork.stepIsDone ? 1 : 0)).tool;
        for (const Touch& touch : touches) {
            if (touch.kind == Touch::Tap && touch.name != tool)
                branches.push_back({fork, Deviation::Sliding, GoingOn::Playthrough, touch});
        }
    }
    return branches;
}

namespace {

/// Plays the branch in a fresh game up to the end of its deviation, and hands the game to `there` once the lock in
/// force is over.
Reach afterDeviation(const Branch& branch, const std::function<Turn(Driver&)>& turn) {
    return [branch, turn](const std::function<void(Driver&)>& there) {
        const Fork& fork = branch.fork;
        Driver game({.level = fork.level});
        Watchers watchers(game, fork.level);
        StepRunner<PlayStep> runner(playthrough(fork.level));
        runner.breakOffAt({fork.step, fork.frame});
        runner.ended = [&](int step) { watchers.account.noteStepEnded(step); };
        game.afterFrame = [&] {
            // The watchers see the frame at which the branch forks too.
            watchers.frame();
            runner.tick();
        };
        try {
            runner.playFrom(game, 0);
        } catch (const ForkReached&) {
            // As planned.
        }
        game.afterFrame = [&] { watchers.frame(); };
        deviate(game, watchers, branch);
        liftFingers(game);
        // One frame more lets the watchers see what shows, and what it sets going, as a branch that forks before the
        // level's first frame has not.
        game.wait(1.0 / 60);
        const auto lockIsOver = [&] { return game.time() >= watchers.account.lockEnd(); };
        game.waitUntil(lockIsOver, "the lock in force to end");
        // A thing on its way into place answers once it is there, as a tool flying home or a syringe sliding into its
        // bottle does, and a turn that a hint tells answers once the hint shows: the player waits for both, a couple of
        // seconds at most.
        for (int frame = 0; frame < 120; ++frame) {
            const Turn next = turn(game);
            const auto before = game.find(next.touch.name);
            const auto isTold = [&] { return next.cue.empty() || game.sees(next.cue); };
            if ((next.touch.kind != Touch::Nudge && next.touch.kind != Touch::Shake) || (!before && isTold())) break;
            game.wait(1.0 / 60);
            const auto after = game.find(next.touch.name);
            const bool atRest = !before || !after || glm::distance(before->box.centre(), after->box.centre()) < 0.5F;
            if (atRest && isTold()) break;
        }
        // A lock may have begun meanwhile, as the bottle's flight home when the syringe comes to her arm.
        game.waitUntil(lockIsOver, "the lock in force to end");
        game.afterFrame = nullptr;
        there(game);
    };
}

}  // namespace

Walked walkBranch(const Branch& branch) {
    const Fork& fork = branch.fork;
    const int level = fork.level;
    if (!mainRoads().contains(level)) findForks(level);
    Walked walked;
    double deviated = 0;
    size_t goingOnFrom = 0;
    // The step in which the player first touched or shook once she went on, and that touch as what showed at the
    // frame before it: the thing whose turn she took it to be.
    std::optional<size_t> actedIn;
    std::optional<Touch> nextTouch;
    {
        Driver game({.level = level});
        Watchers watchers(game, level);
        Account& account = watchers.account;
        StepRunner<PlayStep> runner(playthrough(level));
        bool goingOn = false;
        long acts = 0, downsAtGoingOn = 0;
        std::vector<Driver::Shown> before;
        game.afterFrame = [&] {
            // The watchers see the frame at which the branch forks too.
            watchers.frame();
            runner.tick();
            if (goingOn && !actedIn) {
                retrying().allowedUntil = std::max(retrying().allowedUntil, account.lockEnd());
                if (game.downs() + game.shakes() == acts) {
                    before = game.nodes();
                } else {
                    actedIn = runner.step();
                    const auto isWanted = [&](const std::string& name) { return isTouchable(level, name); };
                    auto thing = thingAt(before, game.lastDown(), isWanted);
                    if (game.downs() > downsAtGoingOn)
                        nextTouch = {Touch::Nudge, game.lastDown(), thing ? thing->name : ""};
                }
            }
            if (goingOn && (account.hasLeft() || account.finishedLastVisit()) && game.scene() == "LevelScreen")
                throw LevelGone{};
        };
        runner.breakOffAt({fork.step, fork.frame});
        runner.began = [&](int step) { account.noteStepBegun(step); };
        runner.ended = [&](int step) { account.noteStepEnded(step); };
        try {
            try {
                runner.playFrom(game, 0);
                watchers.general.say("the playthrough ended before the fork");
                return {watchers.faults()};
            } catch (const ForkReached&) {
                // Whatever the player does there may finish the step, or what the step before set going may.
                account.noteStepBegun(fork.step);
            }
            if (runner.step() != fork.step) watchers.general.say("the fork was reached in another step");

            game.mark("fork");
            const Outcome outcome = deviate(game, watchers, branch);
            game.mark("deviated");
            liftFingers(game);
            deviated = game.time();
            // A touch may be made again while a lock that the deviation set going holds it, and not after.
            retrying() = {.allowedUntil = account.lockEnd()};

            size_t from = static_cast<size_t>(fork.step + (fork.stepIsDone ? 1 : 0));
            if (outcome.skipped) {
                const auto& steps = runner.steps();
                const int round = std::max(steps.at(fork.step).round, 1);
                from = static_cast<size_t>(
                    std::ranges::find_if(steps, [&](const PlayStep& step) { return step.round > round; }) -
                    steps.begin());
            }
            if (outcome.skipped) {
                game.wait(3);  // the next round's tools come in
            } else if (!account.leaving()) {
                game.wait(1.5);  // a tool that was let go comes home
            }
            goingOnFrom = from;
            acts = game.downs() + game.shakes();
            downsAtGoingOn = game.downs();
            before = game.nodes();
            account.noteGoingOn();
            // A player who has pressed home or back goes on at once, as if the level were still there. When it has
            // gone before its end, she comes back and plays it again.
            for (int visit = 1;; ++visit) {
                try {
                    goingOn = true;
                    if (branch.goingOn == GoingOn::Skipping) {
                        skipToEnd(game, account);
                    } else {
                        runner.playFrom(game, from);
                    }
                    goingOn = false;
                } catch (const LevelGone&) {
                    goingOn = false;
                } catch (const PlayError&) {
                    goingOn = false;
                    game.waitUntil([&] { return !account.mayLeave(); }, "the level to answer the leaving", 3);
                    if (!account.hasLeft()) throw;
                }
                if (account.finishedLastVisit()) break;
                if (visit == 3) throw PlayError("the level was left again and again");
                if (!actedIn) actedIn = goingOnFrom;
                enterAgain(game, watchers, level);
                // A level entered afresh answers the first touch.
                retrying().allowedUntil = -1;
                from = 0;
            }
            if (game.scene() == "LevelScreen") game.wait(1);
            watchers.leaving.checkQuiet();
            watchers.checkEnd();
        } catch (const PlayError& error) {
            game.mark("stuck");
            watchers.general.say(std::string("stuck: ") + error.what());
        }
        game.afterFrame = nullptr;
        walked.faults = watchers.faults();
        walked.retries = std::exchange(retrying(), {}).made;
    }
    // Once the level's locks are over, the thing whose turn it is answers a touch: asked of the same moment in two
    // more games.
    // The sweep's moments lie close together, and each one's going on makes every first touch once the locks are
    // over, so it leaves the probe to the search's.
    const bool isSweep = branch.deviation == Deviation::Touching || branch.deviation == Deviation::Sliding;
    if (branch.goingOn == GoingOn::Playthrough && !isSweep) {
        const auto turnNow = [&](Driver& game) {
            if (game.scene() != knowledgeOf(level).scene || director().isChangingScene()) return Turn{};
            const std::optional<Vec2> tapped = branch.deviation == Deviation::EarlyTool  ? fork.earlyTool
                                               : branch.deviation == Deviation::UsedTool ? fork.usedTool
                                                                                         : std::nullopt;
            return turnOf(game, level, actedIn.value_or(goingOnFrom), nextTouch, tapped);
        };
        const auto chooseTurn = [&](Driver& game) {
            game.mark("probe");
            return turnNow(game).touch;
        };
        const Answer answer =
            whatTouchChanged(describe(branch), afterDeviation(branch, turnNow), chooseTurn, Answering);
        if (answer.touch.kind != Touch::Nothing && !answer.change) {
            walked.faults.push_back(
                format("%s, %.1f s after the deviation, once its locks were over, changed nothing in %.0f s",
                       describe(answer.touch).c_str(), answer.at - deviated, Answering));
        }
    }
    return walked;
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
