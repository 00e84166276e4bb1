#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Driver.h"

// How the game is played, by touch alone. A step that does not come about throws PlayError.

namespace seaglow {

/// Waits a little for a picture; whether it came.
bool comes(Driver& game, const std::string& name, double seconds);

// The level frame.

/// Listens to the story that is open, or about to open, until it closes.
void hearStory(Driver& game);
/// Presses the reward screen's OK as soon as it answers.
void acceptReward(Driver& game);
/// The skip button, YES and OK.
void skipRound(Driver& game);
/// From the splash to a level selection that answers, past its story.
void reachLevelSelection(Driver& game);
/// From a level selection that answers to the level's start story.
void enterLevel(Driver& game, int level);

// The spray popup.

/// Drags a bottle, 1 to 8, from its shelf to the bowl, and waits until the next can be taken.
void dropBottleInBowl(Driver& game, int bottle);
/// From a spray popup that is open, or about to open, until it has closed with the spray mixed.
void mixSpray(Driver& game);

// Each plays its level from the start story until the level selection is the running scene.

void playLevel(Driver& game, int level);
void playLevel1(Driver& game);
void playLevel2(Driver& game);
void playLevel3(Driver& game);
void playLevel4(Driver& game);
void playLevel5(Driver& game);
void playLevel6(Driver& game);

/// Opens a level, plays it, and breaks off after `seconds`, perhaps with a finger still down.
void playPartOfLevel(Driver& game, int level, double seconds);

/// What shows at one frame, as the tables ask for it.
struct Seen {
    const Driver& game;
    const std::vector<Driver::Shown>& shown;
    std::optional<Driver::Shown> find(const std::string& name) const { return Driver::topmostIn(shown, name); }
    bool sees(const std::string& name) const { return find(name).has_value(); }
};
/// Whether something has come about, by what shows.
using Shows = std::function<bool(const Seen&)>;
/// Whether the step's thing, such as a tool or a button, is no longer there.
Shows gone(std::string name);
/// Whether it is there.
Shows showing(std::string name);

/// One move of a playthrough, such as a tool's use or a reward screen's OK. It begins and ends with no finger down,
/// and a player who broke it off can play it again from its start.
struct PlayStep {
    std::string name;
    /// Counts from 1. The start story is in round 0, and the end story in the round after the last.
    int round;
    std::function<void(Driver&)> play;
    /// The pictures and the sounds of its tools, and the character's animations that they bring about, which have no
    /// business on screen or in the ear once its round is over.
    std::vector<std::string> leftovers = {};
    /// The picture of the tool that the step takes up, if it takes one.
    std::string tool = {};
    /// What shows once it is done, by play or by the skip of its round, and until the step after it is done. The
    /// runner passes over a step that is done when its turn comes; a watcher fails one that was done though the player
    /// did nothing to it.
    Shows isDone = {};
    /// What shows once it is the step's turn, such as the hint that points at its tool; none where nothing tells it.
    /// A player who goes on after doing something else waits for it before she touches.
    std::string cue = {};
};

/// Whether the step is done, by what shows now.
bool isDone(const PlayStep& step, const Driver& game);

/// A level's playthrough as a table: from the start story, still to open, until level selection is the running
/// scene. Playing its steps in order is playing the level.
const std::vector<PlayStep>& playthrough(int level);
/// Rounds that a player finishes, by play or by skipping.
int roundsOf(int level);

/// What a level is, as the searches need to know it: beside its playthrough's table.
struct LevelKnowledge {
    /// The class of the level's layer.
    const char* scene;
    /// The click of its home button: the one sound that a leaving may make.
    std::string homeClick;
    /// Its home button answers as the finger lifts from it, as a menu button does, and not as the finger lands.
    bool homeAnswersOnLift = false;
    /// What a child would touch besides the tools of the playthrough and the buttons of the frame: pictures of these
    /// names, or beginning with them.
    std::vector<std::string_view> choices;
    /// The steps whose end ticks an item of the check list, in the order of the items' slots; none where it is not
    /// watched.
    std::vector<std::string_view> itemSteps;
    /// From when on she no longer acts a mood: from the start, once a step is done (by play, or by skipping its
    /// round), once the last round's reward screen or the end story has opened, or once the last round's reward
    /// screen has opened after that round was played to its end.
    struct Mood {
        enum Since { Start, Step, LastReward, EndStory, PlayedReward } since;
        std::string_view step;  // for Since::Step
        std::vector<std::string_view> never;
        /// A pass of the mood before that may still be under way.
        double grace;
    };
    std::vector<Mood> moods;
    /// A time for which the level keeps a touch from answering on purpose: a decision about the game, with the rule
    /// that asks for it.
    struct Lock {
        /// What sets it going, as the player meets it: a sound that plays ("….mp3"), a picture or a text that comes
        /// ("….png", or a caption), the end of the step of that name, `PopupClosing`, or `FingerLifting`.
        std::string_view after;
        double seconds;
        /// What the player meets, and the rule of the game that asks for it.
        std::string_view behaviour, rule;
        /// What it keeps from answering: the touch (and with it the home button), the back key, or both.
        enum Holds { Touch = 1, BackKey = 2, Both = 3 } holds = Touch;
        /// If set, it is set going only while a picture of this name shows, as a popup's own lock is.
        std::string_view during = {};
    };
    static constexpr std::string_view PopupClosing = "a popup's closing";
    static constexpr std::string_view FingerLifting = "a finger's lift";
    std::vector<Lock> locks;
    double longestLock() const;
};
const LevelKnowledge& knowledgeOf(int level);

/// A touch made again because the one before, the last finger put down, did not answer. The main road makes every
/// touch once, and there a retry throws PlayError. A player who has just done something else may find the level still
/// busy, and tries again: the searches allow it of a touch that a lock which her deviation set going held, and count
/// it.
void touchAgain(Driver& game, const std::string& what);
struct Retrying {
    /// A touch made until then, in game seconds, may go unanswered.
    double allowedUntil = -1;
    /// Those that were made, as "what at time".
    std::vector<std::string> made = {};
};
Retrying& retrying();

struct LevelWalkthrough {
    const char* scene;
    void (*play)(Driver&);
};

inline constexpr std::array<LevelWalkthrough, 6> Walkthroughs{{
    {"Phase1", playLevel1},
    {"Phase2", playLevel2},
    {"Phase3", playLevel3},
    {"Phase4", playLevel4},
    {"Makeup_View", playLevel5},
    {"DressUp", playLevel6},
}};

}  // namespace seaglow
