#include <algorithm>
#include <cstdio>

#include "watch/Watchers.h"

namespace seaglow {
namespace {

/// A tick appears this long after its check list or reward screen opens, one slot after the other.
constexpr double FirstTick = 1.2, NextTick = 0.2;
/// A panel shows a frame or two after it is made.
constexpr double TickMargin = 0.1;
/// The ticks may come this much later once the game has been in the background.
constexpr double PauseMargin = 0.5;

}  // namespace

TickWatch::TickWatch(Account& account) : Watch(account) {
    for (const std::string_view name : account.knowledge().itemSteps) itemSteps_.push_back(account.stepNamed(name));
}

void TickWatch::frame(const std::vector<Driver::Shown>& shown) {
    const Visit* visit = account_.visit();
    // A check list closes as its round's reward screen opens: at most one of them shows.
    const auto panel = std::ranges::find_if(shown.rbegin(), shown.rend(), [](const Driver::Shown& thing) {
        return thing.name == "chList_Popup.png" || thing.name == "Reward_Popup.png";
    });
    if (!visit || !account_.inLevel() || panel == shown.rend() || itemSteps_.empty() ||
        (panel_ && panel_->name != panel->name)) {
        panel_.reset();
    }
    if (!visit || !account_.inLevel() || panel == shown.rend() || itemSteps_.empty()) return;
    const double now = account_.game().time();
    if (!panel_) {
        const bool reward = panel->name == "Reward_Popup.png";
        // The account has taken in this frame's reward screen already.
        const bool skipped = !visit->skippedRounds.empty() &&
                             visit->skippedRounds.back().first == static_cast<int>(visit->rewards.size());
        panel_ = Panel{.name = panel->name,
                       .opened = now,
                       .played = reward && !skipped && account_.level() <= 4,
                       .resumesSeen = account_.resumes().size()};
    }
    // The ticks that are still to come wait while the game is in the background. A pause is noted once the game is
    // back, after the frame that brought it back.
    const auto& resumes = account_.resumes();
    for (; panel_->resumesSeen < resumes.size(); ++panel_->resumesSeen) {
        const auto& [paused, resumed] = resumes[panel_->resumesSeen];
        panel_->opened += resumed - std::max(paused, panel_->opened) + PauseMargin;
    }
    const std::string tick = panel->name == "chList_Popup.png" ? "chList_Right.png" : "Reward_Right.png";
    std::set<std::string> icons;
    int ticks = 0;
    for (const Driver::Shown& thing : shown) {
        int level = 0, round = 0, slot = 0;
        if (std::sscanf(thing.name.c_str(), "P%d_R%d_Tool_%d.png", &level, &round, &slot) == 3) {
            icons.insert(thing.name);
            panel_->round = round;
        }
        if (thing.name == tick && thing.opacity == 255) ++ticks;
    }
    panel_->slots = std::max(panel_->slots, static_cast<int>(icons.size()));
    panel_->mostTicks = std::max(panel_->mostTicks, ticks);
    if (panel_->round == 0 || panel_->judged || account_.isPaused()) return;
    // Items tick in their slots, each slot a little after the one before.
    const double open = now - panel_->opened;
    const auto isDue = [&](int slot) { return FirstTick + NextTick * slot + TickMargin <= open; };
    int done = 0, going = 0, due = 0, slot = 0;
    for (const int step : itemSteps_) {
        if (playthrough(account_.level()).at(step).round != panel_->round) continue;
        // A step that says what shows once it is done counts once it was seen done, in a round played to its end by
        // the frame that shows the panel. The make-up level ticks every tool that was used, whenever; a skipped round
        // of the others ticks as many as its count had reached, which a step's sign may show before. A round played
        // to its end counts the steps without a sign too, and any round those that were played.
        const std::optional<double> seen = account_.seenDoneAt(step);
        const bool hasSign = static_cast<bool>(playthrough(account_.level()).at(step).isDone);
        const bool seenDone =
            seen && (panel_->played ? *seen <= panel_->opened : account_.level() == 5 && *seen < panel_->opened);
        if (seenDone || (panel_->played && !hasSign) || account_.ended(step, visit->start, panel_->opened)) {
            ++done;
            if (isDue(slot)) ++due;
        } else if (account_.began(step, visit->start, panel_->opened)) {
            ++going;
        }
        ++slot;
    }
    // A level that is left stops the ticks that are still to come.
    if (panel_->mostTicks > done + going || (panel_->mostTicks < due && !account_.leaving())) {
        complain(format("%s of round %d ticks %d of %d items, and %d to %d were done", panel->name.c_str(),
                        panel_->round, panel_->mostTicks, panel_->slots, done, done + going));
        panel_->judged = true;
    }
}

}  // namespace seaglow
