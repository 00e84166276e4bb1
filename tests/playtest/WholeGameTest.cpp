/*
 * Plays all six levels in one game, checking the stored progress after each, then starts a second
 * game on the same save folder to see that the progress and the album photo are still there.
 */
#include <gmock/gmock.h>

#include "Walkthroughs.h"
#include "storage/Store.h"

namespace seaglow {
namespace {

using testing::IsEmpty;

TEST(WholeGame, IsPlayedFromTheSplashToThePhotoWhichOutlastsARestart) {
    const TemporaryFolder saves;
    const std::string photo = saves.path() / "Album_Photo_1.png";
    const auto openAlbum = [&](Driver& game) {
        game.wait(1.1);
        game.tapWhenReady("Album_1.png");
        game.waitFor(photo);
        game.mark("album");
    };
    {
        // This game ends with the block, before the next one is built, so what the second game
        // shows can't be left over in the first one's memory.
        Driver game({.saveFolder = saves.path()});
        reachLevelSelection(game);
        for (int level = 1; level <= 6; ++level) {
            enterLevel(game, level);
            Walkthroughs.at(level - 1).play(game);
            // The album's button turns the last level's 6 into a 7.
            ASSERT_EQ(store().getInt("LastCompleteLevel"), level == 6 ? 7 : level);
        }
        openAlbum(game);
        EXPECT_TRUE(exists(game.galleryFolder() / "Album_Photo_1.png"));
        EXPECT_THAT(game.names("missing"), IsEmpty());
    }
    Driver game({.saveFolder = saves.path()});
    reachLevelSelection(game);
    EXPECT_EQ(store().getInt("LastCompleteLevel"), 7);
    openAlbum(game);
    EXPECT_THAT(game.names("missing"), IsEmpty());
}

}  // namespace
}  // namespace seaglow
