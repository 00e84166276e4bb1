#include <gmock/gmock.h>

#include <iostream>

#include "SideRoads.h"
#include "Walkthroughs.h"
#include "search/Share.h"

namespace seaglow {
namespace {

/// A different share of the branches for each deviation, so that every fork is tried in some way.
bool isChosen(const Branch& branch, size_t index) {
    return isChosenByName(describe(branch))
        .value_or(searchShare() > 0 && (index / 2 + static_cast<size_t>(branch.deviation)) % searchShare() == 0);
}

const std::vector<Fork>& forksOf(int level) {
    static std::array<std::optional<std::vector<Fork>>, 6> found;
    auto& forks = found.at(level - 1);
    if (!forks) forks = findForks(level);
    return *forks;
}

/// Walks the branch, and says which touches had to be made again after its deviation.
void expectToLeadOn(const Branch& branch) {
    const Walked walked = walkBranch(branch);
    for (const std::string& fault : walked.faults) ADD_FAILURE() << describe(branch) << ": " << fault;
    for (const std::string& retry : walked.retries)
        std::cout << describe(branch) << ": touched again: " << retry << "\n";
}

class SideRoads : public testing::TestWithParam<std::tuple<int, Deviation>> {};

TEST_P(SideRoads, AllLeadToTheEndOfTheLevel) {
    if (searchShare() == 0 && !std::getenv("SEAGLOW_BRANCH")) GTEST_SKIP() << "the plain build walks this search";
    const auto [level, deviation] = GetParam();
    const auto branches = branchesAt(forksOf(level), deviation);
    size_t walked = 0;
    for (size_t index = 0; index < branches.size(); ++index) {
        if (!isChosen(branches[index], index)) continue;
        ++walked;
        expectToLeadOn(branches[index]);
    }
    RecordProperty("branches", static_cast<int>(walked));
}

[[maybe_unused]] std::string nameOfCase(const testing::TestParamInfo<std::tuple<int, Deviation>>& info) {
    std::string name = format("Level%d_%s", std::get<0>(info.param), nameOf(std::get<1>(info.param)));
    std::ranges::replace_if(
        name, [](char letter) { return !std::isalnum(static_cast<unsigned char>(letter)); }, '_');
    return name;
}

const auto Deviations = testing::Values(
    Deviation::SkipYes, Deviation::SkipNo, Deviation::BackKey, Deviation::HomeButton, Deviation::LiftFinger,
    Deviation::DropOddly, Deviation::SecondFinger, Deviation::Background, Deviation::EarlyTool, Deviation::UsedTool);

INSTANTIATE_TEST_SUITE_P(Level1, SideRoads, testing::Combine(testing::Values(1), Deviations), nameOfCase);
INSTANTIATE_TEST_SUITE_P(Level2, SideRoads, testing::Combine(testing::Values(2), Deviations), nameOfCase);
INSTANTIATE_TEST_SUITE_P(Level3, SideRoads, testing::Combine(testing::Values(3), Deviations), nameOfCase);
INSTANTIATE_TEST_SUITE_P(Level4, SideRoads, testing::Combine(testing::Values(4), Deviations), nameOfCase);
INSTANTIATE_TEST_SUITE_P(Level5, SideRoads, testing::Combine(testing::Values(5), Deviations), nameOfCase);
INSTANTIATE_TEST_SUITE_P(Level6, SideRoads, testing::Combine(testing::Values(6), Deviations), nameOfCase);

/// The sweep walks each level in parts, a part a test, so that they run side by side.
constexpr int SweepParts = 6;

class Sweep : public testing::TestWithParam<std::tuple<int, int>> {};

TEST_P(Sweep, EveryTouchAcrossEveryTransitionLeadsOn) {
    if (sweepShare() == 0 && !std::getenv("SEAGLOW_BRANCH")) GTEST_SKIP() << "the plain build walks this search";
    const auto [level, part] = GetParam();
    static std::array<std::optional<std::vector<Branch>>, 6> found;
    auto& branches = found.at(level - 1);
    if (!branches) branches = sweepOf(level);
    size_t walked = 0;
    for (size_t index = static_cast<size_t>(part); index < branches->size(); index += SweepParts) {
        const Branch& branch = branches->at(index);
        if (!isChosenByName(describe(branch)).value_or(sweepShare() > 0 && index / SweepParts % sweepShare() == 0))
            continue;
        ++walked;
        expectToLeadOn(branch);
    }
    RecordProperty("branches", static_cast<int>(branches->size()));
    RecordProperty("walked", static_cast<int>(walked));
}

INSTANTIATE_TEST_SUITE_P(Levels, Sweep, testing::Combine(testing::Range(1, 7), testing::Range(0, SweepParts)),
                         [](const testing::TestParamInfo<std::tuple<int, int>>& info) {
                             return format("Level%d_Part%d", std::get<0>(info.param), std::get<1>(info.param));
                         });

/// The branches that once went wrong. They run whatever share of the search is chosen.
struct KnownSideRoad {
    int level;
    const char* step;
    Moment moment;
    Deviation deviation;
    GoingOn goingOn;
    /// For Deviation::Touching: the picture tapped, this many frames after the moment.
    const char* touch = nullptr;
    long later = 0;
};

constexpr std::array KnownSideRoads{
    // The level went on after it was left: sounds, bursts, a reward screen, stored progress.
    KnownSideRoad{1, "knife", Moment::Lift, Deviation::HomeButton, GoingOn::Playthrough},
    KnownSideRoad{2, "second mark", Moment::FlightHome, Deviation::BackKey, GoingOn::Skipping},
    KnownSideRoad{2, "fourth light", Moment::Lift, Deviation::BackKey, GoingOn::Playthrough},
    KnownSideRoad{3, "reward 2", Moment::FlightHome, Deviation::BackKey, GoingOn::Skipping},
    KnownSideRoad{3, "drip 3", Moment::Lift, Deviation::BackKey, GoingOn::Playthrough},
    KnownSideRoad{4, "reward", Moment::StepStart, Deviation::BackKey, GoingOn::Skipping},
    KnownSideRoad{4, "bandage", Moment::Lift, Deviation::HomeButton, GoingOn::Playthrough},
    KnownSideRoad{5, "paint liner", Moment::Lift, Deviation::BackKey, GoingOn::Playthrough},
    // A skip while she held out her arm for the injection: she kept wincing through the end story.
    KnownSideRoad{4, "inject", Moment::StepStart, Deviation::SkipYes, GoingOn::Skipping},
    // Home, then Next at once: Next's timer still ended the level during Home's fade, with its reward, its sound and
    // its progress.
    KnownSideRoad{5, "next", Moment::StepStart, Deviation::HomeButton, GoingOn::Playthrough},
    // The round was skipped while the last dab waited: the parked rubbing hand jiggled back onto her chin, where
    // rubbing it finished the skipped round inside the next one.
    KnownSideRoad{2, "rub 8", Moment::StepStart, Deviation::SkipYes, GoingOn::Playthrough},
    // Round 1 skipped before the towel was done: her face was clean, but she stayed sad through round 2 and the end
    // story.
    KnownSideRoad{2, "towel", Moment::StepStart, Deviation::SkipYes, GoingOn::Playthrough},
    // The same after the towel: she kept her restless idles through round 2, where the ointment calms her.
    KnownSideRoad{2, "first mark", Moment::StepStart, Deviation::SkipYes, GoingOn::Skipping},
    // Level 3's check list never ticked the dropper: a skip after the drops showed one of four items done.
    KnownSideRoad{3, "ExamineSlide", Moment::StepStart, Deviation::LiftFinger, GoingOn::Skipping},
    // The check list opened just before the round's end outlived the round: the reward screen, the end story and the
    // final burst came over it.
    KnownSideRoad{4, "bandage", Moment::Lift, Deviation::Touching, GoingOn::Playthrough, "chList_icon.png", 56},
    KnownSideRoad{2, "rub 8", Moment::Lift, Deviation::Touching, GoingOn::Playthrough, "chList_icon.png", -21},
    KnownSideRoad{2, "rub 8", Moment::Lift, Deviation::Touching, GoingOn::Playthrough, "setting_skip.png", -21},
    // The make-up level's home answers as the finger lifts: the reward screen that Next opened in the frame in which
    // the finger landed on home came before home answered, not after.
    KnownSideRoad{5, "reward", Moment::StepStart, Deviation::Touching, GoingOn::Playthrough, "setting_menu.png", 58},
    // The probe nudged before the turn had come and its hint showed: the syringe while it still drew the medicine, the
    // device while the bottle still glided before her, the needle as it settled on the shelf.
    KnownSideRoad{4, "draw", Moment::Lift, Deviation::LiftFinger, GoingOn::Playthrough},
    KnownSideRoad{4, "medicine", Moment::Lift, Deviation::LiftFinger, GoingOn::Playthrough},
    KnownSideRoad{4, "wet sponge", Moment::Lift, Deviation::SkipNo, GoingOn::Playthrough},
};

TEST(SideRoads, ThatOnceWentWrongNowLeadToTheEnd) {
    for (const KnownSideRoad& road : KnownSideRoads) {
        const auto& forks = forksOf(road.level);
        const auto fork = std::ranges::find_if(forks, [&](const Fork& candidate) {
            return playthrough(road.level).at(candidate.step).name == road.step && candidate.moment == road.moment;
        });
        ASSERT_NE(fork, forks.end()) << "level " << road.level << " has no fork at " << road.step;
        Branch branch{*fork, road.deviation, road.goingOn};
        if (road.touch) {
            branch.fork.frame += road.later;
            branch.fork.moment = Moment::Sampled;
            const std::vector<Touch> looked = touchesAt(branch.fork);
            const auto thing = std::ranges::find(looked, road.touch, &Touch::name);
            ASSERT_NE(thing, looked.end()) << road.touch << " does not show at " << describe(branch.fork);
            branch.touch = *thing;
        }
        EXPECT_THAT(walkBranch(branch).faults, testing::IsEmpty()) << describe(branch);
    }
}

}  // namespace
}  // namespace seaglow
