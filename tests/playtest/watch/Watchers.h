#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "watch/Account.h"

namespace seaglow {

/// The check list and the reward screen tick exactly the items of their round that were done in this visit. An item
/// whose step was still going on when the panel opened may count either way.
class TickWatch : public Watch {
public:
    explicit TickWatch(Account& account);
    void frame(const std::vector<Driver::Shown>& shown) override;

private:
    struct Panel {
        std::string name;
        double opened;
        /// A reward screen of a round that was played to its end.
        bool played;
        int round = 0;
        int slots = 0;
        int mostTicks = 0;
        bool judged = false;
        /// The pauses taken into account so far.
        size_t resumesSeen = 0;
    };
    /// In the order of their slots.
    std::vector<int> itemSteps_;
    std::optional<Panel> panel_;
};

/// Her mood follows what has been done, a skip counting as done, at every frame.
class MoodWatch : public Watch {
public:
    using Watch::Watch;
    void frame(const std::vector<Driver::Shown>& shown) override;
};

/// A level that is left goes quiet at once: no sound but the click of the button that left it, no reward screen, no
/// stored progress. A press of home or back that no lock holds is answered within 2.5 s.
class LeavingWatch : public Watch {
public:
    using Watch::Watch;
    void frame(const std::vector<Driver::Shown>& shown) override;
    /// Once level selection runs after a leaving.
    void checkQuiet();
    /// Presses that the level did not answer in time, and were forgotten.
    int ignored() const { return ignored_; }
    /// A press made once no lock held it, which was not answered either.
    void reportIgnored(const std::string& press);
    /// The press was answered in the level, as the back key closes a popup: no leaving is to be watched.
    void answeredInLevel();

private:
    void fault(const std::string& what);
    std::vector<std::string> beforeAnswer_;
    int ignored_ = 0;
    bool sawReward_ = false;
};

/// Each step is done by the player, or by a skip of its round; a round's reward screen comes once its steps are done.
class CourseWatch : public Watch {
public:
    using Watch::Watch;
    void frame(const std::vector<Driver::Shown>& shown) override;

private:
    double visitStart_ = -1;
    double lastDone_ = -1;
    size_t rewardsJudged_ = 0;
};

/// Nothing of an ended round shows, is acted by her, or plays: neither its tools, nor its check list or question.
class LeftoverWatch : public Watch {
public:
    using Watch::Watch;
    void frame(const std::vector<Driver::Shown>& shown) override;
    void end() override;

private:
    std::vector<std::string> leftoversUntil(int round) const;
};

}  // namespace seaglow
