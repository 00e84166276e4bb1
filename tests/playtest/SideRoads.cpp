#include "SideRoads.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <set>
#include <stdexcept>
#include <utility>

#include "Globals.h"
#include "Level3.h"
#include "Level4.h"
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

/// What answers a touch in each level besides the tools that its playthrough takes up: pictures of these names, or
/// beginning with them, once they show ready, at full opacity.
const std::array<std::vector<std::string_view>, 6> AnsweringPictures{{
    {"P1_Spray.png", "P3_PanelBottal_", "P1_Tube_Rubhand.png", "p1_towel_up.png"},
    {"Tool_Hand.png", "MaskPanel"},
    {"P3_PanelBottal_", "P3_MG_BlackImage.png"},
    {level4::Arrow, level4::ShakeHint, "P4_bandage_panel"},
    {"MU_", "lipstick.png"},
    {"DV_Thumb", "DV_tool", "DV_Camera.png", "Dressup_"},
}};
/// Tools that answer a tap while they wait at opacity 254: level 3's capped medicine bottle, whose cap comes off.
const std::vector<std::string_view> AnsweringWhileWaiting{"P3_bottel.png"};
/// The buttons of the level frame's popups. A story's skip button looks like the level's own, which only asks.
const std::vector<std::string_view> PopupButtons{"OK", "YES", "NO", "chList_Close.png"};
constexpr std::string_view StorySkip = "setting_skip.png";
/// Touch may be on this long while nothing on screen answers it.
constexpr double LongestDeadTouch = 3;

/// The steps whose end ticks an item of the check list, in each level's playthrough and in the order of the items'
/// slots; none where it is not watched.
const std::array<std::vector<std::string_view>, 6> ItemSteps{{
    {"third bottle", "cap", "sweep wand", "last algae", "third speck", "knife", "scissors", "third stitch", "ointment"},
    {"towel", "right seaweed", "second mark", "second pimple", "rub 8", "fourth light", "mask"},
    {"third bottle", "SoakCotton", "CleanOtherWounds", "TakeTemperature", "CoolFever", "Listen", "LayBelt",
     "OpenAlcohol", "SwabArm", "SetNeedle", "FillTube", "ChooseBandage", "drip 3", "ExamineSlide", "LeaveMicroscope",
     "Pour", "GiveSpoon"},
    {"lid", "wet sponge", "needle", "shake", "inject", "bandage"},
    {"pick lenses", "paint liner", "paint shadow", "pick lashes", "paint blusher", "paint lipstick"},
    {},
}};
/// A tick appears this long after its check list or reward screen opens, one slot after the other.
constexpr double FirstTick = 1.2, NextTick = 0.2;
/// A panel shows a frame or two after it is made.
constexpr double TickMargin = 0.1;
/// The ticks may come this much later once the game has been in the background.
constexpr double PauseMargin = 0.5;

/// From when on she no longer acts a mood.
enum class Since { Start, Step, PlayedLastReward, EndStory };
struct MoodRule {
    int level;
    Since since;
    std::string_view step;  // for Since::Step
    std::vector<std::string_view> never;
    /// Animations of the mood before that were queued already, and may still start.
    int queued;
};
const std::vector<MoodRule> MoodRules{
    // Sad until the towel has cleaned her face, then happy; from the first dab of ointment on, calm.
    {2, Since::Step, "towel", {"P_2_Idle_Sad", "P_2_Idle_Sad_EB"}, 2},
    {2, Since::Step, "dab 1", {"P_2_Left", "P_2_LookAround", "P_2_Right"}, 2},
    // Sad until her wounds are clean.
    {3, Since::Step, "CleanOtherWounds", {"P_3_Idle_Sad", "P_3_Idle_Sad_EB"}, 2},
    // Once she has been treated she no longer idles sadly or in pain.
    {4, Since::PlayedLastReward, {}, {"P_4_Idle_Sad_EB", "P_4_Idle_Pain_EB", "P_4_Idle_Pain"}, 0},
    {4, Since::EndStory, {}, {"P_4_Idle_Sad_EB", "P_4_Idle_Pain_EB", "P_4_Idle_Pain"}, 0},
    // Happy all through the dressing.
    {6, Since::Start, {}, {"Sad", "Sad_EB"}, 0},
};

int stepNamed(int level, std::string_view name) {
    const auto& steps = playthrough(level);
    const auto found = std::ranges::find_if(steps, [&](const PlayStep& step) { return step.name == name; });
    if (found == steps.end()) throw std::logic_error(format("level %d has no step \"%s\"", level, name.data()));
    return static_cast<int>(found - steps.begin());
}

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
            if (began_) began_(static_cast<int>(step_));
            steps_[step_].play(game);
            if (ended_) ended_(static_cast<int>(step_));
        }
    }
    void tick() { ++frameInStep_; }

    int step() const { return static_cast<int>(step_); }
    long frameInStep() const { return frameInStep_; }
    const std::vector<PlayStep>& steps() const { return steps_; }
    std::function<bool(int)> stopBefore_;
    /// Told of each step that is taken up, and of each that is played to its end.
    std::function<void(int)> began_, ended_;

private:
    const std::vector<PlayStep>& steps_;
    size_t step_ = 0;
    long frameInStep_ = 0;
};

/// Watches a branch frame by frame for what a child would notice.
class Watcher {
public:
    Watcher(Driver& game, int level) : game_(game), level_(level), scene_(Walkthroughs.at(level - 1).scene) {
        for (const PlayStep& step : playthrough(level)) {
            if (!step.tool.empty()) tools_.insert(step.tool);
        }
        for (const std::string_view name : ItemSteps.at(level - 1)) itemSteps_.push_back(stepNamed(level, name));
        for (const MoodRule& rule : MoodRules) {
            if (rule.since == Since::Step) stepNamed(rule.level, rule.step);
        }
    }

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

        watchTicks(visit);
        watchMood(visit);
        watchTouch(visit);

        const bool story = sees("StoryPopup.png");
        if (story && !sawStory_ && ++visit.stories == 2) visit.endStoryAt = game_.time();
        if (!story && sawStory_ && visit.stories >= 2) visit.endStoryClosed = true;
        sawStory_ = story;

        const bool reward = sees("OK");
        if (reward && !sawReward_) {
            visit.rewards.push_back(game_.time());
            if (!visit.skippedThisRound && std::ssize(visit.rewards) == roundsOf(level_))
                visit.playedLastRewardAt = game_.time();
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

    /// The playthrough takes up a step, or has played it to its end.
    void noteStepBegun(int step) { begun_.emplace_back(step, game_.time()); }
    void noteStepEnded(int step) {
        ended_.emplace_back(step, game_.time());
        lastEnded_ = step;
    }

    /// The game goes into the background, and the ticks of a panel that is open wait.
    void notePause() { pausedAt_ = game_.time(); }
    /// It has come back.
    void noteResume() {
        if (panel_ && pausedAt_) panel_->opened += game_.time() - *pausedAt_ + PauseMargin;
        pausedAt_.reset();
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
        std::optional<double> endStoryAt = {}, playedLastRewardAt = {};
        /// What she acts on the skeleton's first track, and how often she has acted each mood rule's mood since.
        std::string acting = {};
        std::map<size_t, int> moodSlips = {};
    };

    /// A check list or reward screen that is open, with its ticks.
    struct TickedPanel {
        double opened;
        /// A reward screen of a round that was played to its end.
        bool played;
        int round = 0;
        int slots = 0;
        int mostTicks = 0;
        bool judged = false;
    };

    /// The check list and the reward screen tick exactly the items of their round that were done in this visit. An
    /// item whose step was still going on when the panel opened may count either way.
    void watchTicks(const Visit& visit) {
        const auto panel = std::ranges::find_if(shown_, [](const Driver::Shown& thing) {
            return thing.name == "chList_Popup.png" || thing.name == "Reward_Popup.png";
        });
        if (panel == shown_.end() || itemSteps_.empty()) {
            panel_.reset();
            return;
        }
        if (!panel_) {
            const bool reward = panel->name == "Reward_Popup.png";
            panel_ = TickedPanel{.opened = game_.time(), .played = reward && !visit.skippedThisRound && level_ <= 4};
        }
        std::set<std::string> icons;
        int ticks = 0;
        for (const Driver::Shown& thing : shown_) {
            int level = 0, round = 0, slot = 0;
            if (std::sscanf(thing.name.c_str(), "P%d_R%d_Tool_%d.png", &level, &round, &slot) == 3) {
                icons.insert(thing.name);
                panel_->round = round;
            }
            if ((thing.name == "chList_Right.png" || thing.name == "Reward_Right.png") && thing.opacity == 255) ++ticks;
        }
        panel_->slots = std::max(panel_->slots, static_cast<int>(icons.size()));
        panel_->mostTicks = std::max(panel_->mostTicks, ticks);
        if (panel_->round == 0 || panel_->judged || pausedAt_) return;
        // Items tick in their slots, each slot a little after the one before.
        const double open = game_.time() - panel_->opened;
        const auto isDue = [&](int slot) { return FirstTick + NextTick * slot + TickMargin <= open; };
        int done = 0, going = 0, due = 0, slot = 0;
        for (const int step : itemSteps_) {
            if (playthrough(level_).at(step).round != panel_->round) continue;
            if (panel_->played || stepWas(ended_, step, visit.start, panel_->opened)) {
                ++done;
                if (isDue(slot)) ++due;
            } else if (stepWas(begun_, step, visit.start, panel_->opened)) {
                ++going;
            }
            ++slot;
        }
        const auto say = [&] {
            complain(format("%s of round %d ticks %d of %d items, and %d to %d were done", panel->name.c_str(),
                            panel_->round, panel_->mostTicks, panel_->slots, done, done + going));
        };
        // A level that is left stops the ticks that are still to come.
        if (panel_->mostTicks > done + going || (panel_->mostTicks < due && !leaving_)) {
            say();
            panel_->judged = true;
        }
    }

    /// Whether the step was taken up or ended, as `when` says, in this visit before `until`.
    static bool stepWas(const std::vector<std::pair<int, double>>& when, int step, double from, double until) {
        return std::ranges::any_of(when, [&](const auto& noted) {
            return noted.first == step && noted.second >= from && noted.second <= until;
        });
    }

    /// Her mood follows what has been done, as the mood rules say.
    void watchMood(Visit& visit) {
        const Skeleton* character = game_.skeleton();
        std::string acting = character ? character->currentAnimation(1) : "";
        if (acting == visit.acting) return;
        visit.acting = acting;
        for (size_t index = 0; index < MoodRules.size(); ++index) {
            const MoodRule& rule = MoodRules[index];
            if (rule.level != level_ || std::ranges::count(rule.never, acting) == 0) continue;
            std::optional<double> since;
            switch (rule.since) {
                case Since::Start: since = visit.start; break;
                case Since::Step:
                    if (const auto ended = std::ranges::find_if(ended_,
                                                                [&](const auto& noted) {
                                                                    return noted.second >= visit.start &&
                                                                           playthrough(level_).at(noted.first).name ==
                                                                               rule.step;
                                                                });
                        ended != ended_.end())
                        since = ended->second;
                    break;
                case Since::PlayedLastReward: since = visit.playedLastRewardAt; break;
                case Since::EndStory: since = visit.endStoryAt; break;
            }
            if (since && ++visit.moodSlips[index] > rule.queued)
                complain("she acts " + acting + " when she should not");
        }
    }

    /// Touch is on when input is, no scene change runs, and the level or one of its popups listens.
    bool touchIsOn() const {
        if (!input().isEnabled() || director().isChangingScene()) return false;
        const Node* layer = levelLayer();
        if (!layer) return false;
        const auto listens = [](const Node& node) { return node.listeners().touch && node.listeners().touch->enabled; };
        return listens(*layer) ||
               std::ranges::any_of(layer->children(), [&](const auto& child) { return listens(*child); });
    }

    bool answers(const std::string& name, bool popup) const {
        const auto starts = [&](std::string_view start) { return name.starts_with(start); };
        return tools_.contains(name) || std::ranges::any_of(AnsweringPictures.at(level_ - 1), starts) ||
               std::ranges::count(PopupButtons, name) > 0 || (popup && name == StorySkip);
    }

    /// Once the level's own locks have run out, touch is never on for long while nothing on screen answers it: no tool
    /// whose turn it is, no popup button, no choice. The top buttons, which only ask or leave, do not count.
    void watchTouch(const Visit& visit) {
        if (visit.endStoryClosed || leaving_ || pausedAt_ || game_.isDown(0) || game_.isDown(1) || !touchIsOn()) {
            deadFrames_ = 0;
            return;
        }
        const bool popup = popupIsOpen();
        const bool answered = std::ranges::any_of(shown_, [&](const Driver::Shown& thing) {
            const bool ready = thing.opacity == 255 ||
                               (thing.opacity == 254 && std::ranges::count(AnsweringWhileWaiting, thing.name) > 0);
            return ready && answers(thing.name, popup);
        });
        deadFrames_ = answered ? 0 : deadFrames_ + 1;
        if (deadFrames_ == static_cast<long>(LongestDeadTouch * 60) + 1) {
            const std::string after = lastEnded_ ? playthrough(level_).at(*lastEnded_).name : "nothing";
            complain(format("touch was on for %.0f s while nothing answered it, after \"%s\"", LongestDeadTouch,
                            after.c_str()));
        }
    }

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

    /// In this frame's look.
    std::optional<Driver::Shown> find(const std::string& name) const { return Driver::topmostIn(shown_, name); }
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
    std::set<std::string> tools_;
    /// In the order of their slots.
    std::vector<int> itemSteps_;
    std::vector<std::pair<int, double>> begun_, ended_;
    std::optional<int> lastEnded_;
    std::optional<TickedPanel> panel_;
    long deadFrames_ = 0;
    std::optional<double> pausedAt_;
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
            watcher.notePause();
            game.background();
            game.wait(0.5);
            game.foreground();
            watcher.noteResume();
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
    runner.began_ = [&](int step) { watcher.noteStepBegun(step); };
    runner.ended_ = [&](int step) { watcher.noteStepEnded(step); };

    try {
        try {
            runner.playFrom(game, 0);
            watcher.complain("the playthrough ended before the fork");
            return watcher.faults();
        } catch (const ForkReached&) {
            forked = true;
            // Whatever the player does there may finish the step, or what the step before set going may.
            watcher.noteStepBegun(fork.step);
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
