/*
 * Plays the dress-up level and checks the outfit, the wardrobe's pages, her answers to a pick, the
 * photo and the ways out. The fixture opens level 6 and gets past its story, so its tests start in
 * the wardrobe with the first top and skirt on; the last test instead plays from the start of the
 * game to the album. What she wears is read from the slots of her skeleton, while sounds, log
 * lines and calls to the host are read from the events the Driver has gathered. Where a test
 * clears those events, its later counts cover only what came after.
 */
#include <gmock/gmock.h>

#include <set>

#include "FileCalls.h"
#include "Level6.h"
#include "Walkthroughs.h"
#include "demoClass.h"
#include "storage/Files.h"
#include "storage/Store.h"

namespace seaglow {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::UnorderedElementsAre;
using testing::UnorderedElementsAreArray;
using Names = std::vector<std::string>;

class Level6 : public testing::Test {
protected:
    void SetUp() override { hearStory(game); }
    void TearDown() override { EXPECT_THAT(game.names("missing"), IsEmpty()); }

    /// The garments' slots are the ones named "category/item".
    Names outfit() const {
        // Garments that are off keep their slot and have an alpha of 0, so the name alone does not
        // tell what is worn.
        Names worn;
        for (const auto& slot : game.skeleton()->data().slots) {
            if (slot.name.find('/') != std::string::npos && game.skeleton()->slotAlpha(slot.name) > 0) {
                worn.push_back(slot.name);
            }
        }
        return worn;
    }
    Names thumbnailsShown() const {
        Names shown;
        for (const auto& node : game.nodes()) {
            if (node.name.starts_with("DV_Thumb")) shown.push_back(node.name);
        }
        return shown;
    }
    // A worn item's thumbnail is tinted. Looking at all eight means turning the pages, so this
    // leaves the wardrobe at the last item of the given shelf.
    std::vector<int> markedItems(const WardrobeShelf& shelf) {
        std::vector<int> marked;
        for (int item = 1; item <= 8; ++item) {
            if (game.find(turnToItem(game, shelf, item))->node->tint() != White) marked.push_back(item);
        }
        return marked;
    }
    std::string animation() const { return game.skeleton()->currentAnimation(1); }
    /// How often any of the sounds was heard.
    int countOf(const std::set<std::string>& sounds) const {
        const auto isOne = [&](const std::string& sound) { return sounds.contains(sound); };
        return static_cast<int>(std::ranges::count_if(game.names("sound"), isOne));
    }
    static Image picture(const std::filesystem::path& file) { return Image::loadPng(file).value(); }

    Driver game{{.level = 6}};
};

// The differences of the three colours are added up and alpha is ignored: 5 + 5 + 5 = 15 is alike,
// 6 + 5 + 5 = 16 is not.
bool looksAlike(Colour one, Colour other) {
    return std::abs(one.r - other.r) + std::abs(one.g - other.g) + std::abs(one.b - other.b) < 16;
}

TEST_F(Level6, EveryItemPutsOnItsOwnGarmentAndTakesOffWhatItReplaces) {
    EXPECT_THAT(outfit(), UnorderedElementsAre("Top/Dress_1", "Bottom/Paint_1"));
    const auto tryOn = [&](const WardrobeShelf& shelf, int item, const Names& expected) {
        wear(game, shelf, item);
        // The match is exact in both directions, so a garment that should have come off fails the
        // test just as a missing one does.
        EXPECT_THAT(outfit(), UnorderedElementsAreArray(expected));
        game.wait(2);  // until the sparkles have gone
        game.mark(std::filesystem::path(format(shelf.thumbnail, item)).stem());
    };
    for (int item = 1; item <= 8; ++item) {
        Names expected{format("Top/Dress_%d", item), "Bottom/Paint_1"};
        // These two tops have their sleeves in slots of their own, which must come and go with the
        // top.
        if (item == 5 || item == 6) {
            expected.insert(expected.end(), {format("Top/Dress_%d_L_Arm", item), format("Top/Dress_%d_R_Arm", item)});
        }
        tryOn(Tops, item, expected);
    }
    // The loops build on one another: the tops ended at item 8, so Dress_8 stays on beneath every
    // skirt. In the same way the shoes and hairstyles below keep the last dress.
    for (int item = 1; item <= 8; ++item) tryOn(Skirts, item, {"Top/Dress_8", format("Bottom/Paint_%d", item)});
    for (int item = 1; item <= 8; ++item) {
        // The first dress is drawn in slot 9, so item 1 expects Full_dress_9 while item 2 expects
        // Full_dress_2.
        tryOn(Dresses, item, {format("Full_dress/Full_dress_%d", item == 1 ? 9 : item)});
    }
    for (int item = 1; item <= 8; ++item) {
        tryOn(Shoes, item, {"Full_dress/Full_dress_8", format("Shose/Shoes_0%d", item)});
    }

    // Front and back hair as one pair: both must show until a hairstyle is worn and both must be
    // hidden under each one.
    const auto ownHair = [&] {
        return Vec2{game.skeleton()->slotAlpha("hair"), game.skeleton()->slotAlpha("Back_hair")};
    };
    EXPECT_EQ(ownHair(), Vec2(1, 1));
    for (int item = 1; item <= 8; ++item) {
        tryOn(Hairstyles, item, {"Full_dress/Full_dress_8", "Shose/Shoes_08", format("Hair/hair_0%d", item)});
        EXPECT_EQ(ownHair(), Vec2(0, 0));
    }
}

TEST_F(Level6, AfterADressEitherHalfBringsTheOtherBackAndTheWornSkirtIsMarked) {
    wear(game, Skirts, 3);
    wear(game, Dresses, 2);
    EXPECT_THAT(markedItems(Skirts), IsEmpty());
    EXPECT_THAT(markedItems(Dresses), ElementsAre(2));

    // A dress hides top and skirt but the choice is remembered: top 6 brings skirt 3 back. Further
    // down, skirt 7 does the same for top 6, with both its arms.
    wear(game, Tops, 6);
    EXPECT_THAT(outfit(), Contains("Bottom/Paint_3"));
    EXPECT_THAT(markedItems(Skirts), ElementsAre(3));
    EXPECT_THAT(markedItems(Tops), ElementsAre(6));
    EXPECT_THAT(markedItems(Dresses), IsEmpty());

    wear(game, Dresses, 2);
    EXPECT_THAT(markedItems(Tops), IsEmpty());
    wear(game, Skirts, 7);
    EXPECT_THAT(outfit(),
                UnorderedElementsAre("Bottom/Paint_7", "Top/Dress_6", "Top/Dress_6_L_Arm", "Top/Dress_6_R_Arm"));
}

TEST_F(Level6, PagesStopAtBothEndsAndOnlyTheShownItemsAnswer) {
    EXPECT_FALSE(game.sees("Dressup_Down.png"));
    // No shelf has been opened yet, so these places must be dead even though items or arrows stand
    // there later.
    for (const Vec2 place : {Vec2{683, 732}, {683, 565}, {683, 395}, {675, 227}}) game.tap(place);
    EXPECT_FALSE(game.heard("Tool select sound.mp3"));

    tapInWardrobe(game, Shoes.button);
    EXPECT_TRUE(game.heard("Select the nice pair of shoes.mp3"));
    tapInWardrobe(game, "Dressup_Up.png");
    EXPECT_THAT(thumbnailsShown(), ElementsAre("DV_Thumb_Shoes01.png", "DV_Thumb_Shoes02.png", "DV_Thumb_Shoes03.png"));
    // Eight items at three to a page make pages of 3, 3 and 2. Two taps reach the last page and
    // the third must change nothing.
    for (int taps = 0; taps < 3; ++taps) tapInWardrobe(game, "Dressup_Down.png");
    EXPECT_THAT(thumbnailsShown(), ElementsAre("DV_Thumb_Shoes07.png", "DV_Thumb_Shoes08.png"));
    // The lowest of the three item places tapped above, which is empty on a page of two.
    game.tap({683, 395});
    EXPECT_THAT(outfit(), UnorderedElementsAre("Top/Dress_1", "Bottom/Paint_1"));

    tapInWardrobe(game, "Dressup_Up.png");
    EXPECT_THAT(thumbnailsShown(), Contains("DV_Thumb_Shoes04.png"));
    // The shoes were left on their second page, yet the tops must open at their first.
    tapInWardrobe(game, Tops.button);
    EXPECT_THAT(thumbnailsShown(), ElementsAre("DV_Thumb_Top01.png", "DV_Thumb_Top02.png", "DV_Thumb_Top03.png"));
}

TEST_F(Level6, APickIsShownOffOrPraisedButNotWhileSheIsStillAnsweringTheLast) {
    const std::set<std::string> praises{"Beautiful.mp3", "Looks good.mp3", "Splended.mp3",
                                        "Excellent.mp3", "Fantastic.mp3",  "Good one.mp3",
                                        "perfect.mp3",   "Awesome.mp3",    "Wow.mp3"};
    tapInWardrobe(game, Shoes.button);
    int shownOff = 0;
    int praised = 0;
    for (int round = 0; round < 30; ++round) {
        // Keeps the counts to one round; otherwise a laugh or a praise from an earlier round would
        // be taken for this one's.
        game.clearEvents();
        tapInWardrobe(game, "DV_Thumb_Shoes01.png");
        const bool showsOff = animation() == "Shoes_Wear";
        const int praise = countOf(praises);
        EXPECT_FALSE(showsOff && praise > 0);

        // Comes while she still answers the first pick: the shoes change at once, but no animation
        // starts or stops and no further praise is heard.
        tapInWardrobe(game, "DV_Thumb_Shoes02.png");
        EXPECT_THAT(outfit(), Contains("Shose/Shoes_02"));
        EXPECT_EQ(animation() == "Shoes_Wear", showsOff);
        EXPECT_EQ(countOf(praises), praise);

        game.wait(3);
        EXPECT_EQ(game.heard("P_6_Laugh.mp3"), showsOff);
        EXPECT_NE(animation(), "Laugh");
        // Looked at in each round, because the next clearEvents would drop the record before
        // TearDown sees it.
        EXPECT_THAT(game.names("missing"), IsEmpty());
        shownOff += showsOff;
        praised += praise;
    }
    // Which answer she gives varies from round to round, so the bounds are loose: out of 30 picks,
    // at least 4 shown off and at least 7 praised.
    EXPECT_GT(shownOff, 3);
    EXPECT_GT(praised, 6);
}

TEST_F(Level6, TheBackKeyWaitsUntilSheHasAnsweredAPick) {
    wear(game, Shoes, 4);
    game.back();
    // Gives a scene change set going by the key time to show, so that the check below means the
    // key was ignored.
    game.wait(1);
    EXPECT_EQ(game.scene(), "DressUp");

    game.wait(1);  // past the praise's pause and the longest wear animation
    game.back();
    game.waitForScene("LevelScreen", 2);
}

TEST_F(Level6, LeftAloneSheGoesThroughAllHerIdleAnimations) {
    std::set<std::string> seen;
    // Looks after every frame, so that even a short animation is caught. The exact match below
    // also fails on one that does not belong among the idle ones.
    game.afterFrame = [&] { seen.insert(animation()); };
    game.wait(400);
    EXPECT_THAT(seen, UnorderedElementsAre("Idle", "Idle_EB", "Lookaround", "Right"));
}

TEST_F(Level6, ThePhotoHoldsHerOutfitAndNoneOfTheControls) {
    wear(game, Dresses, 5);
    game.wait(5);
    game.tap(game.placeOf("DV_Camera.png"));
    const Image photo = picture(game.saveFolder() / "Album_Photo_1.png");
    const auto inPhoto = [&](Vec2 place) {
        // Places count y from the bottom of the board, picture rows from the top.
        return photo.at(static_cast<int>(place.x), static_cast<int>(Board.top() - place.y));
    };
    const Colour gown = inPhoto({340, 330});
    EXPECT_TRUE(gown.b > 2 * gown.r && gown.b > 2 * gown.g) << "the midnight gown is dark blue";

    EXPECT_THAT(thumbnailsShown(), ElementsAre("DV_Thumb_Dress04.png", "DV_Thumb_Dress05.png", "DV_Thumb_Dress06.png"));
    EXPECT_TRUE(game.sees("setting_menu.png"));
    EXPECT_FALSE(game.sees("DV_Camera.png"));

    // Wherever a control stood, the photo shows the ballroom as the screen shows it with nothing else. None of these
    // places is in a window.
    const Node* ballroom = game.find("DV_bg.png").value().node;
    // Strips the scene down to the ballroom, which must be a grandchild of the scene for this to
    // keep it. It wrecks the level for further play, so the checks of the controls come before it.
    for (const auto& child : director().runningScene()->children()) {
        for (const auto& grandchild : child->children()) grandchild->setVisible(grandchild.get() == ballroom);
    }
    const Image screen = game.screenshot();
    const std::vector<Vec2> controls{{60, 1094}, {568, 1084}, {110, 752}, {110, 605}, {74, 362},
                                     {675, 870}, {675, 227},  {640, 732}, {640, 648}, {683, 395}};
    for (const Vec2 place : controls) {
        const Colour shown = screen.at(static_cast<int>(place.x), static_cast<int>(Board.top() - place.y));
        EXPECT_TRUE(looksAlike(inPhoto(place), shown)) << place.x << ", " << place.y;
    }
}

TEST_F(Level6, APhotoThatCannotBeSavedIsNotShownAndTheLevelStillEnds) {
    // A disk that has no room for the photo.
    std::optional<RefusedFileCalls> noRoom;
    // Only the opening of this one file is refused. The refusal is lifted right after the tap, so
    // the rest of the level can save as usual.
    noRoom.emplace(std::vector<Refusal>{{"open", ENOSPC, game.saveFolder() / "Album_Photo_1.png"}});
    game.clearEvents();
    game.tap(game.placeOf("DV_Camera.png"));
    noRoom.reset();
    const auto isAboutThePhoto = [](const std::string& line) {
        return line.find("Album_Photo_1") != std::string::npos;
    };
    EXPECT_EQ(std::ranges::count_if(game.names("log"), isAboutThePhoto), 1);
    // Looks every 0.05 s rather than once at the end, so a print or frame that shows only for a
    // moment is caught too.
    for (double time = 0; time < 1.5; time += 0.05) {
        game.wait(0.05);
        EXPECT_FALSE(game.sees("Photo_Object-1.png") || game.sees("Album_Top_Frame.png")) << time;
    }
    EXPECT_FALSE(game.heard("CAMERA CLICK.mp3") || game.heard("Camera Click.mp3"));
    EXPECT_EQ(game.count("host", "AndroidJNI.SaveImageToGallery"), 0);
    EXPECT_FALSE(exists(game.saveFolder() / "Album_Photo_1.png"));

    game.waitFor("StoryPopup.png", 3);
    game.wait(1);
    game.back();
    game.waitForScene("LevelScreen", 8);
    // The level counts as complete without its photo, while the number of photos stays at 0.
    EXPECT_EQ(store().getInt("LastCompleteLevel"), 6);
    EXPECT_EQ(store().getInt("NumberOfPhotos"), 0);
}

TEST_F(Level6, LeavingBetweenThePhotoAndTheEndStoryKeepsThePhotoButNoProgress) {
    game.tap(game.placeOf("DV_Camera.png"));
    game.wait(1.6);
    game.back();
    game.waitForScene("LevelScreen", 2);
    // Time enough for anything still pending from the level she left to do harm: the end story
    // must not come after all and record the level.
    game.wait(10);
    EXPECT_EQ(store().getInt("NumberOfPhotos"), 1);
    EXPECT_EQ(store().getInt("LastCompleteLevel"), 0);
}

TEST_F(Level6, HomeAndTheBackKeyLeaveNothingBehind) {
    const std::vector<std::function<void()>> waysOut{[&] { game.tap(game.placeOf("setting_menu.png")); },
                                                     [&] { game.back(); }};
    // The second way out starts from the level as the first left it and was opened again, so
    // anything the first visit left behind would show.
    for (const auto& leave : waysOut) {
        wear(game, Dresses, 3);
        game.wait(2);
        leave();
        game.waitForScene("LevelScreen", 3);
        EXPECT_EQ(store().getInt("NumberOfPhotos"), 0);
        EXPECT_EQ(store().getInt("LastCompleteLevel"), 0);

        game.openLevel(6);
        hearStory(game);
        EXPECT_THAT(outfit(), UnorderedElementsAre("Top/Dress_1", "Bottom/Paint_1"));
    }
}

// Not a test of the fixture, since it needs a game that begins at the start and reaches level 6 by
// way of the level selection.
TEST(Level6Playthrough, EndsWithTheAlbumRockingAndThePhotoInIt) {
    Driver game;
    reachLevelSelection(game);
    enterLevel(game, 6);
    playLevel6(game);
    EXPECT_THAT(viewData, ElementsAre(6));
    EXPECT_EQ(store().getInt("LastCompleteLevel"), 7);

    game.wait(2.1);
    game.mark("album button");
    const float tilt = game.find("Album_1.png").value().node->rotation();
    game.wait(0.2);
    // Two looks 0.2 s apart are enough to tell rocking from a button that merely stands at an
    // angle.
    EXPECT_NE(game.find("Album_1.png").value().node->rotation(), tilt);

    game.tap(game.placeOf("Album_1.png"));
    game.wait(1.5);
    game.mark("album");
    // Only the end of the name is compared, because the node is named by the whole path of the
    // photo in the save folder.
    EXPECT_THAT(game.nodes(), Contains(testing::Field(&Driver::Shown::name, testing::EndsWith("Album_Photo_1.png"))));
    EXPECT_THAT(game.names("missing"), IsEmpty());
}

}  // namespace
}  // namespace seaglow
