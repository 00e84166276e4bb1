#include <gmock/gmock.h>

#include <climits>
#include <ctime>
#include <glm/geometric.hpp>

#include "Shortcuts.h"
#include "storage/Files.h"
#include "storage/Store.h"

namespace seaglow {
namespace {

namespace fs = std::filesystem;

constexpr Colour Red{255, 0, 0};
constexpr Colour Green{0, 255, 0};
constexpr Colour Blue{0, 0, 255};

/// Runs a scene whose upper half has the colour, and whose lower half is white.
Scene& pose(Driver& game, Colour colour) {
    auto scene = std::make_unique<Scene>();
    auto* layer = scene->addChild(std::make_unique<Layer>());
    for (int half = 0; const Colour fill : {White, colour}) {
        auto* sprite = layer->addChild(std::make_unique<Sprite>(std::make_shared<Texture>(Image{1, 1, {fill}})));
        sprite->setPosition({384, 256 + 512 * half++});
        sprite->setScale({768, 512});
    }
    director().replaceScene(std::move(scene));
    game.wait(0.1);
    return *director().runningScene();
}

void takePhotos(Driver& game, std::initializer_list<Colour> colours) {
    for (const Colour colour : colours) {
        pose(game, colour);
        takePhoto(game);
    }
}

Colour colourOf(const fs::path& photo) { return Image::loadPng(photo).value().at(384, 100); }

Colour colourShown(const Driver& game) { return game.screenshot().at(384, 400); }

std::string today() {
    const std::time_t now = std::time(nullptr);
    const std::tm* local = std::localtime(&now);
    return format("%d/%d/%d", local->tm_mday, local->tm_mon + 1, local->tm_year + 1900);
}

TEST(Camera, SavesTheWholeWindowUprightAndHandsItToTheGallery) {
    Driver game;
    Scene& scene = pose(game, Red);
    scene.setScaleY(0.5);
    const std::string dayBefore = today();
    AlbumView::CapturePhoto();
    EXPECT_EQ(scene.scale().y, 0.5);

    const Image photo = Image::loadPng(photoPath(game.saveFolder(), 1)).value();
    ASSERT_EQ(std::pair(photo.width, photo.height), std::pair(768, 1024));
    EXPECT_EQ(photo.at(0, 0), Red);
    EXPECT_EQ(photo.at(767, 1023), White);
    const std::string bytes = readFile(photoPath(game.saveFolder(), 1)).value();
    EXPECT_EQ(bytes.at(25), 2) << "the PNG colour type of RGB without alpha";
    EXPECT_TRUE(readFile(photoPath(game.galleryFolder(), 1)) == bytes);

    const Store written(game.saveFolder() / "store.json");
    EXPECT_EQ(written.getInt("NumberOfPhotos"), 1);
    EXPECT_EQ(written.getString("Album_Photo_1"), "Album_Photo_1.png");
    EXPECT_THAT(written.getString("Album_Photo_1_Date"), testing::AnyOf(dayBefore, today()));
}

TEST(Camera, HoldsAllInputWhileThePrintShows) {
    Driver game;
    openLevelSelection(game);
    AlbumView::CapturePhoto();
    game.wait(1.3);
    EXPECT_TRUE(game.sees("Album_Top_Frame.png") && game.heard("Camera Click.mp3"));
    game.back();
    EXPECT_FALSE(director().isChangingScene());
    game.wait(0.15);
    EXPECT_FALSE(game.sees("Album_Top_Frame.png"));
    game.back();
    EXPECT_TRUE(director().isChangingScene());
}

TEST(Camera, OverwritesNoPhotoAfterTheSavesAreLost) {
    const TemporaryFolder saves;
    const auto restartAndTake = [&](std::initializer_list<Colour> colours) {
        Driver game({.saveFolder = saves.path()});
        takePhotos(game, colours);
        return AlbumView::getNumberOfPhotos();
    };
    restartAndTake({Red, Green});
    fs::remove(saves.path() / "store.json");
    EXPECT_EQ(restartAndTake({Blue}), 3);
    for (int number = 1; const Colour colour : {Red, Green, Blue}) {
        EXPECT_EQ(Store(saves.path() / "store.json").getString(format("Album_Photo_%d", number)),
                  photoPath("", number));
        EXPECT_EQ(colourOf(photoPath(saves.path(), number++)), colour);
    }

    // Now only the gallery has the first photo.
    fs::remove(saves.path() / "store.json");
    fs::remove(photoPath(saves.path(), 1));
    restartAndTake({Blue});
    EXPECT_EQ(colourOf(saves.path() / "gallery/Album_Photo_1.png"), Red);
    EXPECT_EQ(colourOf(saves.path() / "gallery/Album_Photo_1 (2).png"), Blue);
}

TEST(Album, PagesRoundThePhotosAfterARestart) {
    const TemporaryFolder saves;
    {
        Driver game({.saveFolder = saves.path()});
        takePhotos(game, {Red, Green, Blue});
        store().save("Album_Photo_2_Date", "5/3/2026");
    }
    Driver game({.saveFolder = saves.path()});
    openAlbum(game);
    EXPECT_EQ(colourShown(game), Red);
    for (const auto& [arrow, counter, colour] :
         {std::tuple{"Album_Previous.png", "3 / 3", Blue}, std::tuple{"Album_Next.png", "1 / 3", Red},
          std::tuple{"Album_Next.png", "2 / 3", Green}}) {
        game.tap(game.placeOf(arrow));
        EXPECT_TRUE(game.sees(counter)) << counter;
        EXPECT_EQ(colourShown(game), colour) << counter;
    }
    EXPECT_TRUE(game.sees("5/3/2026"));
    const auto isPhoto = [](const Driver::Shown& shown) {
        return shown.name.find("Album_Photo_") != std::string::npos;
    };
    EXPECT_EQ(std::ranges::count_if(game.nodes(), isPhoto), 1);

    game.tap(game.placeOf("setting_menu.png"));  // it lies over the level selection's own home button
    game.wait(2);
    EXPECT_FALSE(game.sees("Album_Frame.png"));
    EXPECT_EQ(game.scene(), "LevelScreen");
    EXPECT_THAT(game.names("missing"), testing::IsEmpty());
}

TEST(Album, ShowsASinglePhotoInTheShapeOfTheScreenWithoutArrows) {
    Driver game;
    takePhotos(game, {Red});
    openAlbum(game);
    EXPECT_FALSE(game.sees("Album_Next.png") || game.sees("Album_Previous.png") || game.sees("1 / 1"));
    const Node* photo = game.find(photoPath(game.saveFolder(), 1)).value().node;
    const auto shownLength = [&](Vec2 side) {
        return glm::distance(worldToBoard(photo->toWorld({0, 0})), worldToBoard(photo->toWorld(side)));
    };
    EXPECT_NEAR(shownLength({768, 0}) / shownLength({0, 1024}), Board.width / Board.height, 0.001);
}

TEST(Album, PassesOverPhotosThatAreLostOrNotPlainFileNames) {
    Driver game;
    takePhotos(game, {Red, Green, Blue});
    fs::remove(photoPath(game.saveFolder(), 1));
    for (const std::string& name :
         {std::string("gallery/Album_Photo_3.png"), photoPath(game.saveFolder(), 3).string(),
          (".." / photoPath(game.saveFolder().filename(), 3)).string(), std::string("store.json")}) {
        store().set("Album_Photo_3", name);
        openAlbum(game);
        game.tap(game.placeOf("Album_Previous.png"));
        EXPECT_TRUE(game.sees("3 / 3"));
        EXPECT_EQ(colourShown(game), Green) << name;
    }
}

TEST(Album, OpensPagesAndClosesWithoutAnyFile) {
    Driver game;
    for (const int count : {2, INT_MAX}) {
        store().set("NumberOfPhotos", count);
        openAlbum(game);
        EXPECT_FALSE(game.sees("Album_Top_Frame.png"));
        game.tap(game.placeOf("Album_Previous.png"));
        EXPECT_TRUE(game.sees(format("%d / %d", count, count)));
        game.tap(game.placeOf("Album_Next.png"));
        EXPECT_TRUE(game.sees(format("1 / %d", count)));
        game.back();
        EXPECT_FALSE(game.sees("Album_Frame.png"));
    }
}

TEST(Album, ANewPhotoMendsADamagedCount) {
    Driver game;
    takePhotos(game, {Red});
    for (int photos = 1; const int damaged : {INT_MAX, -5}) {
        store().set("NumberOfPhotos", damaged);
        takePhotos(game, {Green});
        EXPECT_EQ(AlbumView::getNumberOfPhotos(), ++photos);
    }
    EXPECT_EQ(colourOf(photoPath(game.saveFolder(), 1)), Red);
}

}  // namespace
}  // namespace seaglow
