/*
 * Walks side branches off the menus' playthrough and turns every fault they give into a test
 * failure. Forks are found by playing the playthrough for one album size, each fork yields its
 * branches, and a share of those is walked. The search is split by album size and by the screen
 * that a fork shows, and its cases draw on one cache of forks. A second test looks up a fixed list
 * of branches by step, moment and place, and walks them without asking for the share.
 */
#include <gmock/gmock.h>

#include "MenuRoads.h"
#include "search/Share.h"

namespace seaglow {
namespace {

/// Every fork is tried in some way.
bool isChosen(const MenuBranch& branch, size_t index) {
    // A decision by name wins, and the share counts only without one. A share of 10 takes indexes
    // 0, 10, 20 and so on, and 1 takes them all. 0 takes none, and has to be ruled out first, as
    // the modulo would divide by zero.
    return isChosenByName(describe(branch)).value_or(searchShare() > 0 && index % searchShare() == 0);
}

const std::vector<MenuFork>& forksOf(int photos) {
    // Kept for the whole run, so that each album size is played through only once. The references
    // handed out stay valid when another size is added, since a map does not move its elements.
    static std::map<int, std::vector<MenuFork>> found;
    if (!found.contains(photos)) found[photos] = findMenuForks(photos);
    return found.at(photos);
}

/// The screens that the forks show, searched apart.
enum class Part { MainMenu, LevelStory, LevelSelection, Album, Languages };

bool isIn(Part part, Showing screen) {
    switch (part) {
        case Part::MainMenu: return screen == Showing::Splash || screen == Showing::MainMenu;
        case Part::LevelStory: return screen == Showing::LevelStory;
        case Part::LevelSelection: return screen == Showing::LevelSelection;
        case Part::Album: return screen == Showing::Album;
        case Part::Languages: return screen == Showing::Languages;
    }
    // Showing::Level belongs to no part, so the search passes over a fork that shows a level.
    return false;
}

class MenuRoads : public testing::TestWithParam<std::tuple<int, Part>> {};

TEST_P(MenuRoads, AllLeadToALevelAndNothingUnseenAnswers) {
    if (searchShare() == 0 && !std::getenv("SEAGLOW_BRANCH")) GTEST_SKIP() << "the plain build walks this search";
    const auto [photos, part] = GetParam();
    size_t index = 0;
    size_t walked = 0;
    size_t forks = 0;
    for (const MenuFork& fork : forksOf(photos)) {
        if (!isIn(part, fork.screen)) continue;
        ++forks;
        for (const MenuBranch& branch : menuBranchesAt(fork)) {
            // The index counts on across forks, walked or not, so the share is spread over the
            // whole part instead of taking the first branch of each fork.
            if (!isChosen(branch, index++)) continue;
            ++walked;
            for (const std::string& fault : walkMenuBranch(branch)) ADD_FAILURE() << describe(branch) << ": " << fault;
        }
    }
    RecordProperty("forks", static_cast<int>(forks));
    RecordProperty("branches", static_cast<int>(index));
    RecordProperty("walked", static_cast<int>(walked));
}

std::string nameOfCase(const testing::TestParamInfo<std::tuple<int, Part>>& info) {
    // In the order of Part, whose value is the index here: 3 photos with Part::Album give
    // "3Photos_Album".
    static constexpr std::array Parts{"MainMenu", "LevelStory", "LevelSelection", "Album", "Languages"};
    return format("%dPhotos_%s", std::get<0>(info.param), Parts.at(static_cast<size_t>(std::get<1>(info.param))));
}

// The main menu is the same whatever the album holds.
INSTANTIATE_TEST_SUITE_P(NoPhoto, MenuRoads,
                         testing::Combine(testing::Values(0), testing::Values(Part::MainMenu, Part::LevelStory,
                                                                              Part::LevelSelection, Part::Languages)),
                         nameOfCase);
INSTANTIATE_TEST_SUITE_P(Photos, MenuRoads,
                         testing::Combine(testing::Values(1, 3),
                                          testing::Values(Part::LevelStory, Part::LevelSelection, Part::Album)),
                         nameOfCase);

/// The branches that once went wrong. They run whatever share of the search is chosen.
struct KnownMenuRoad {
    int photos;
    const char* step;
    MenuMoment moment;
    const char* place;
};

constexpr std::array KnownMenuRoads{
    // A button shrunk away answered a tap on its anchor: level 1, hidden on page 2, or the arrow of a lone photo.
    KnownMenuRoad{0, "page 3", MenuMoment::StepStart, "upper level's anchor"},
    KnownMenuRoad{0, "page 1", MenuMoment::StepStart, "lower level's anchor"},
    KnownMenuRoad{1, "album closed", MenuMoment::StepStart, "album next"},
    KnownMenuRoad{1, "album closed", MenuMoment::StepStart, "album previous"},
};

TEST(MenuRoads, ThatOnceWentWrongNowLeadToALevel) {
    for (const KnownMenuRoad& road : KnownMenuRoads) {
        const auto& forks = forksOf(road.photos);
        const auto fork = std::ranges::find_if(forks, [&](const MenuFork& candidate) {
            return menuPlaythrough(road.photos).at(candidate.step).name == road.step && candidate.moment == road.moment;
        });
        // A step that was renamed fails here, rather than letting its road drop out unnoticed, and
        // the iterator is not read past the end.
        ASSERT_NE(fork, forks.end()) << "no fork at " << road.step;
        const auto branches = menuBranchesAt(*fork);
        const auto branch = std::ranges::find_if(branches, [&](const MenuBranch& candidate) {
            return candidate.deviation.kind == MenuDeviation::Tap &&
                   std::string_view(candidate.deviation.place.name) == road.place;
        });
        ASSERT_NE(branch, branches.end()) << "no place " << road.place << " at " << describe(*fork);
        EXPECT_THAT(walkMenuBranch(*branch), testing::IsEmpty()) << describe(*branch);
    }
}

}  // namespace
}  // namespace seaglow
