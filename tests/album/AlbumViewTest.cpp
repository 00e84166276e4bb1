/*
 * Drives a whole game through Driver and checks what taking a photo leaves behind: numbered PNG
 * files in the save folder, copies in the gallery, entries in the store, and the album pages made
 * from them. Photos are told apart by the colour that pose puts in their upper half, so one that
 * is overwritten or mixed up shows a wrong colour. To restart the game, a test ends one Driver and
 * makes another on the same TemporaryFolder. The tests with two copies of the game run their own
 * body again in the second process.
 */
#include <fcntl.h>
#include <gmock/gmock.h>
#include <sys/wait.h>
#include <unistd.h>
#include <zlib.h>

#include <climits>
#include <ctime>
#include <functional>
#include <glm/geometric.hpp>
#include <set>
#include <tuple>

#include "CopyOfTheGame.h"
#include "FileCalls.h"
#include "Progress.h"
#include "Shortcuts.h"
#include "Walkthroughs.h"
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
    // White comes first, at y = 256, and fills 0 to 512; the colour follows at y = 768 and fills
    // 512 to 1024. Each sprite is a single pixel stretched to 768 × 512.
    for (int half = 0; const Colour fill : {White, colour}) {
        auto* sprite = layer->addChild(std::make_unique<Sprite>(std::make_shared<Texture>(Image{1, 1, {fill}})));
        sprite->setPosition({384, 256 + 512 * half++});
        sprite->setScale({768, 512});
    }
    director().replaceScene(std::move(scene));
    game.wait(0.1);
    // The scene has been moved into the director, so it is fetched back from there once the wait
    // has let the change take place.
    return *director().runningScene();
}

void takePhotos(Driver& game, std::initializer_list<Colour> colours) {
    // Each photo gets a scene of its own, which also replaces whatever screen the game was on
    // before.
    for (const Colour colour : colours) {
        pose(game, colour);
        capturePhotoNow(game);
    }
}

/// The PNG with the data of its last part of that type changed, and that part's checksum made right again.
std::string withPart(std::string png, std::string_view type, const std::function<void(std::string&)>& change) {
    // A PNG part is a length of 4 bytes, a type of 4, the data, and a checksum of 4. The type must
    // occur in the file, or rfind finds nothing to count from.
    const size_t start = png.rfind(type) - 4;  // at its length
    const auto bigEndian = [&](size_t at) {
        std::uint32_t value = 0;
        // The cast keeps a byte of 128 or more from being extended with its sign, which would set
        // all the higher bits of the value.
        for (int byte = 0; byte < 4; ++byte) value = value << 8 | static_cast<std::uint8_t>(png[at + byte]);
        return value;
    };
    const std::uint32_t length = bigEndian(start);
    std::string data = png.substr(start + 8, length);
    // The change must keep the size of the data: the length in the file is not rewritten, and the
    // checksum is put where the old length says.
    change(data);
    png.replace(start + 8, length, data);
    // The checksum covers the type and the data but not the length, hence the start 4 bytes in and
    // the 4 bytes more.
    const std::uint32_t sum = crc32(0, reinterpret_cast<const Bytef*>(png.data() + start + 4), length + 4);
    for (int byte = 0; byte < 4; ++byte) png[start + 8 + length + byte] = static_cast<char>(sum >> (24 - 8 * byte));
    return png;
}

// The point lies in the upper half of a posed photo, where its colour is. A photo that can't be
// loaded throws here and so fails the test.
Colour colourOf(const fs::path& photo) { return Image::loadPng(photo).value().at(384, 100); }

// This point of the screen lies in the coloured half of the photo that the album has open.
Colour colourShown(const Driver& game) { return game.screenshot().at(384, 400); }

std::string today() {
    const std::time_t now = std::time(nullptr);
    const std::tm* local = std::localtime(&now);
    // tm_mon counts from 0 and tm_year from 1900, so 2 and 126 give the 3 and 2026 of "5/3/2026".
    // Nothing is padded with zeros.
    return format("%d/%d/%d", local->tm_mday, local->tm_mon + 1, local->tm_year + 1900);
}

/// Its width over its height, as it is seen on the board.
float shownShape(const Node* photo) {
    // Measures from corner to corner after all the scales above the node have been applied, so
    // that a squeezed layer counts and a tilt does not.
    const auto shownLength = [&](Vec2 side) {
        return glm::distance(worldToBoard(photo->toWorld({0, 0})), worldToBoard(photo->toWorld(side)));
    };
    return shownLength({photo->size().width, 0}) / shownLength({0, photo->size().height});
}

std::pair<Rect, const Node*> placeOfPhoto(const Driver& game, int number) {
    // The photo's node is found by the path of its file. If it isn't on the screen, value()
    // throws.
    const Driver::Shown shown = game.find(photoPath(game.saveFolder(), number)).value();
    return {shown.box, shown.node};
}

TEST(Camera, SavesTheScreenAsSeenUprightAndHandsItToTheGallery) {
    Driver game;
    Scene& scene = pose(game, Red);
    // A square on a layer squeezed as every screen's is, so that it looks square.
    auto* layer = scene.addChild(std::make_unique<Layer>());
    layer->setScaleY(TallSqueeze);
    auto* square = layer->addChild(std::make_unique<Sprite>(std::make_shared<Texture>(Image{1, 1, {Blue}})));
    square->setPosition({384, 512});
    square->setScale(300);
    const Image screen = game.screenshot();

    // Squeezed only after the reference screenshot. The photo must equal that screenshot all the
    // same, and the scene must have its 0.5 back afterwards.
    scene.setScaleY(0.5);
    // Midnight may pass during the capture, so the date from before it is accepted as well as the
    // one after.
    const std::string dayBefore = today();
    EXPECT_TRUE(AlbumView::CapturePhoto());
    EXPECT_EQ(scene.scale().y, 0.5);

    const Image photo = Image::loadPng(photoPath(game.saveFolder(), 1)).value();
    ASSERT_EQ(std::pair(photo.width, photo.height), std::pair(768, 1280)) << "the tall screen's 3:5";
    EXPECT_TRUE(photo.pixels == screen.pixels) << "the photo shows what the screen showed";
    const auto blueRun = [&](Vec2 from, Vec2 step) {
        int length = 0;
        // Walks from the given pixel in steps of one until the colour ends, and counts the first
        // pixel too.
        for (Vec2 place = from; photo.at(static_cast<int>(place.x), static_cast<int>(place.y)) == Blue; place += step) {
            ++length;
        }
        return length;
    };
    // Both runs count the pixel they start from, hence the − 1: 150 to the right and 151 to the
    // left make 300.
    EXPECT_EQ(blueRun({384, 640}, {1, 0}) + blueRun({384, 640}, {-1, 0}) - 1, 300);
    EXPECT_EQ(blueRun({384, 640}, {0, 1}) + blueRun({384, 640}, {0, -1}) - 1, 300);
    EXPECT_EQ(photo.at(0, 0), Red);
    EXPECT_EQ(photo.at(767, 1279), White);
    const std::string bytes = readFile(photoPath(game.saveFolder(), 1)).value();
    // The signature takes 8 bytes, the header part's length and type 8, width and height 8, and
    // the bit depth 1, so the colour type is at index 25.
    EXPECT_EQ(bytes.at(25), 2) << "the PNG colour type of RGB without alpha";
    EXPECT_TRUE(readFile(photoPath(game.galleryFolder(), 1)) == bytes);

    // A second Store reads the file itself, so these values are known to be on the disk and not
    // just in the running game.
    const Store written(game.saveFolder() / "store.json");
    EXPECT_EQ(written.getInt("NumberOfPhotos"), 1);
    EXPECT_EQ(written.getString("Album_Photo_1"), "Album_Photo_1.png");
    EXPECT_THAT(written.getString("Album_Photo_1_Date"), testing::AnyOf(dayBefore, today()));
}

TEST(Camera, KeepsEveryNameItGivesThroughAPowerCutBeforeThePrintShows) {
    Driver game;
    takePhotos(game, {Red});
    // Recording starts after the first photo, so that the trace holds only what belongs to the
    // second.
    fileCallTrace.emplace();
    pose(game, Green);
    EXPECT_TRUE(AlbumView::CapturePhoto());
    // Takes the trace and ends the recording in one step, before the checks. No frame runs after
    // CapturePhoto, so all that the trace holds was done by the time it returned.
    const std::vector<FileCall> trace = *std::exchange(fileCallTrace, std::nullopt);
    // Matches a trace in which some call whose name starts with "rename" succeeded for this file.
    // A failed attempt does not count.
    const auto givesName = [](const fs::path& file) {
        return testing::Contains(testing::AllOf(testing::Field(&FileCall::path, file.string()),
                                                testing::Field(&FileCall::result, 0),
                                                testing::Field(&FileCall::call, testing::StartsWith("rename"))));
    };
    EXPECT_THAT(trace, givesName(photoPath(game.saveFolder(), 2)));
    EXPECT_THAT(trace, givesName(photoPath(game.galleryFolder(), 2)));
    EXPECT_THAT(trace, givesName(game.saveFolder() / "store.json"));
    // A rename outlasts a power cut only once its folder has been synced, so no name may be left
    // waiting for that.
    EXPECT_THAT(namesLeftUnsynced(trace), testing::IsEmpty());
}

TEST(Camera, HoldsAllInputWhileThePrintShows) {
    Driver game;
    openLevelSelection(game);
    AlbumView::CapturePhoto();
    // After 1.3 seconds the print is still up and the back key must do nothing. After 0.15 more it
    // is gone, and the same key must work again.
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
    // Each call is one run of the game: the Driver ends with the call, and the saves stay for the
    // next one.
    const auto restartAndTake = [&](std::initializer_list<Colour> colours) {
        Driver game({.saveFolder = saves.path()});
        takePhotos(game, colours);
        return AlbumView::getNumberOfPhotos();
    };
    restartAndTake({Red, Green});
    fs::remove(saves.path() / "store.json");
    // With the store gone the count starts from nothing, yet the new photo must get 3, as the
    // files of 1 and 2 are still there.
    EXPECT_EQ(restartAndTake({Blue}), 3);
    for (int number = 1; const Colour colour : {Red, Green, Blue}) {
        // The two older photos must be entered in the new store as well, not only the one just
        // taken.
        EXPECT_EQ(Store(saves.path() / "store.json").getString(format("Album_Photo_%d", number)),
                  photoPath("", number));
        EXPECT_EQ(colourOf(photoPath(saves.path(), number++)), colour);
    }

    // Now only the gallery has the first photo. The new one goes after the others, and no copy is overwritten.
    fs::remove(saves.path() / "store.json");
    fs::remove(photoPath(saves.path(), 1));
    EXPECT_EQ(restartAndTake({Green}), 4);
    EXPECT_EQ(colourOf(photoPath(saves.path(), 4)), Green);
    // The gallery still has Red as number 1, though the save folder has lost it.
    for (int number = 1; const Colour colour : {Red, Green, Blue, Green}) {
        EXPECT_EQ(colourOf(photoPath(saves.path() / "gallery", number++)), colour);
    }
}

TEST(Camera, KeepsTheNextPhotoWhateverStandsInItsWay) {
    const auto write = [](const std::string& content) {
        return [content](const fs::path& file) { writeFileSafely(file, content); };
    };
    const auto copyOfTheFirst = [](const fs::path& file) { fs::copy(photoPath(file.parent_path(), 1), file); };
    // Each row puts one obstacle before the second photo: either a file that `make` creates under
    // `number`, or a value that is `stored`. With the last number, 999'999'999, taken, the next
    // photo gets 2; with 2 itself taken, it gets 3.
    const struct {
        const char* obstacle;
        std::optional<int> number;  // of the file put in the way
        std::function<void(const fs::path&)> make;
        std::optional<std::pair<const char*, int>> stored;
        int kept;           // the number that the next photo gets
        bool isPassedOver;  // the file in the way, with a line that says so
    } cases[] = {
        {"a stray file of the last number", 999'999'999, write("not a picture"), {}, 2, true},
        {"a whole photo of the last number", 999'999'999, copyOfTheFirst, {}, 2, false},
        {"a count of the last number", {}, {}, std::pair{"NumberOfPhotos", 999'999'999}, 2, false},
        {"the highest count", {}, {}, std::pair{"NumberOfPhotos", INT_MAX}, 2, false},
        {"a gallery past the last number", {}, {}, std::pair{"PhotosInGallery", INT_MAX}, 2, false},
        {"a gallery ahead of the photos", {}, {}, std::pair{"PhotosInGallery", 7}, 2, false},
        {"a folder named like the next photo",
         2,
         [](const fs::path& file) { fs::create_directory(file); },
         {},
         3,
         true},
        {"a link to a device named so",
         2,
         [](const fs::path& file) { fs::create_symlink("/dev/zero", file); },
         {},
         3,
         true},
        {"a cut photo named so", 2, write("\x89PNG\r\n\x1a\n"), {}, 3, true},
    };
    for (const auto& [obstacle, number, make, stored, kept, isPassedOver] : cases) {
        for (const bool isRefused : {false, true}) {
            SCOPED_TRACE(obstacle);
            SCOPED_TRACE(isRefused ? "neither a rename that refuses to replace nor a second link" : "any file system");
            // Made before the Driver and so destroyed after it: the refusals hold for the whole
            // run of the game.
            const RefusedFileCalls refused(isRefused ? NoRenameNoReplaceNorLink : std::vector<Refusal>{});
            Driver game;
            takePhotos(game, {Red});
            if (number) make(photoPath(game.saveFolder(), *number));
            if (stored) store().save(stored->first, stored->second);
            pose(game, Green);
            // Clears the log just before the capture, so that the lines checked below come from it
            // alone.
            game.clearEvents();
            ASSERT_TRUE(AlbumView::CapturePhoto());
            EXPECT_EQ(colourOf(photoPath(game.saveFolder(), kept)), Green);
            // A stored PhotosInGallery of 7 or INT_MAX must not make the game take photo 2 for one
            // that the gallery already has.
            EXPECT_EQ(colourOf(photoPath(game.galleryFolder(), kept)), Green);
            EXPECT_EQ(AlbumView::getNumberOfPhotos(), kept);
            if (isPassedOver) {
                // Exactly one line, which names the file in the way. The other obstacles must pass
                // without any.
                EXPECT_THAT(game.names("log"), testing::ElementsAre(testing::HasSubstr(photoPath("", *number))));
            } else {
                EXPECT_THAT(game.names("log"), testing::IsEmpty());
            }
            // The first photo must come through unharmed in every case, above all where the
            // numbers start again from the low end.
            EXPECT_EQ(colourOf(photoPath(game.saveFolder(), 1)), Red);
        }
    }
}

/// Two copies of the game take photos into one folder at the same moments, as often as they can: on a file system that
/// can refuse to replace in a rename, and on one that can neither do that nor link a file twice.
TEST(Camera, TwoCopiesOfTheGameOnOneFolderLoseAndOverwriteNoPhoto) {
    constexpr int Tries = 20;
    constexpr const char* Role = "SEAGLOW_COPY_OF_THE_GAME";  // in a copy: its number, its file system, the folder
    const auto colourFor = [](int copy, int attempt) {
        // Gives each photo a colour of its own: red is 0 or 255 by copy, and green runs from 5 to
        // 195 over the 20 attempts. More than 26 attempts would overflow green and repeat colours.
        return Colour{static_cast<std::uint8_t>(copy * 255), static_cast<std::uint8_t>(10 * attempt + 5), 100};
    };
    // Only a process started as a copy has a part; it takes its photos and returns before the
    // checks, which belong to the first process.
    if (const auto part = CopyOfTheGame::part(Role)) {
        int copy = 0;
        int isRefused = 0;
        int folderStart = 0;
        // %n stores where the folder starts and does not count towards the 2 values read. Taking
        // the rest of the text from there keeps a folder with spaces whole.
        ASSERT_EQ(std::sscanf(part->role.c_str(), "%d %d %n", &copy, &isRefused, &folderStart), 2);
        if (isRefused) fileCallRefusals = NoRenameNoReplaceNorLink;
        Driver game({.saveFolder = part->role.substr(folderStart)});
        for (int attempt = 0; attempt < Tries; ++attempt) {
            pose(game, colourFor(copy, attempt));
            // The scene is ready before the copy says so, which leaves nothing but the capture
            // between the go and the photo and makes the two captures overlap as closely as
            // possible.
            ASSERT_TRUE(part->sayReady());
            ASSERT_TRUE(part->waitForGo());
            ASSERT_TRUE(AlbumView::CapturePhoto());
        }
        return;
    }

    for (const int isRefused : {0, 1}) {
        SCOPED_TRACE(isRefused ? "neither a rename that refuses to replace nor a second link" : "any file system");
        const TemporaryFolder saves;
        std::array<std::optional<CopyOfTheGame>, 2> copies;
        for (int number = 0; auto& copy : copies) {
            copy.emplace(Role, format("%d %d %s", number++, isRefused, saves.path().c_str()));
        }
        for (int attempt = 0; attempt < Tries; ++attempt) {
            // Both must be ready before either is let go. In a single loop the first copy would
            // get a head start.
            for (const auto& copy : copies) ASSERT_TRUE(copy->isReady()) << "a copy has stopped";
            for (const auto& copy : copies) ASSERT_TRUE(copy->letGo()) << "a copy has stopped";
        }
        for (auto& copy : copies) EXPECT_TRUE(copy->passed());

        // Which copy gets which number is left to chance, so only the colours are compared. A
        // photo that was overwritten is missing from `kept`, and one saved twice is in it twice.
        std::multiset<std::tuple<int, int, int>> kept, taken;
        for (int copy = 0; copy < 2; ++copy) {
            for (int attempt = 0; attempt < Tries; ++attempt) {
                const Colour colour = colourFor(copy, attempt);
                taken.emplace(colour.r, colour.g, colour.b);
            }
        }
        for (int number = 1; const auto& file : fs::directory_iterator(saves.path())) {
            // Passes over the store, the gallery folder and whatever else has no photo's name. For
            // a photo, `number` receives the number in its name.
            if (std::sscanf(file.path().filename().c_str(), "Album_Photo_%d.png", &number) != 1) continue;
            // 2 copies with 20 photos each may use no number above 40, so none may be skipped when
            // the two collide.
            EXPECT_LE(number, 2 * Tries);
            const auto photo = Image::loadPng(file.path());
            ASSERT_TRUE(photo) << file;
            const Colour colour = photo->at(384, 100);
            kept.emplace(colour.r, colour.g, colour.b);
        }
        EXPECT_EQ(kept.size(), taken.size());
        EXPECT_EQ(kept, taken) << "each photo once, under a number of its own";
        EXPECT_THAT(galleryCopies(saves.path()), testing::Each(testing::Pair(testing::_, 1)));
        EXPECT_EQ(Store(saves.path() / "store.json").getInt("NumberOfPhotos"), 2 * Tries);
    }
}

/// One copy of the game waits on the main menu while another finishes level 6 with its photo, and then plays on.
TEST(Camera, TwoCopiesOfTheGameOnOneFolderKeepEachOthersPhotosAndProgress) {
    constexpr const char* Role = "SEAGLOW_WAITING_COPY";  // in the copy: the folder
    using Copies = std::map<int, int>;
    // The waiting copy starts up while the store knows of one photo, and goes on from that old
    // state once it is let go.
    if (const auto part = CopyOfTheGame::part(Role)) {
        Driver game({.saveFolder = part->role});
        game.waitForScene("MainScreen");
        ASSERT_TRUE(part->sayReady());
        ASSERT_TRUE(part->waitForGo());
        saveLastCompleteLevel(4);  // a level finished before it has seen the other's progress
        takePhotos(game, {Blue});
        return;
    }

    const TemporaryFolder saves;
    Driver game({.saveFolder = saves.path()});
    saveLastCompleteLevel(3);
    // This is photo 1, taken before the other copy starts. Photo 2 comes from playing level 6
    // while the other waits.
    capturePhotoNow(game);
    CopyOfTheGame waiting(Role, saves.path());
    ASSERT_TRUE(waiting.isReady());
    reachLevelSelection(game);
    enterLevel(game, 6);
    playLevel6(game);
    ASSERT_EQ(galleryCopies(saves.path()), (Copies{{1, 1}, {2, 1}}));
    // The waiting copy has not seen photo 2 reach the gallery. It must learn this from the store,
    // or it would bring the deleted copy back.
    fs::remove(photoPath(game.galleryFolder(), 2));  // as the user may
    ASSERT_TRUE(waiting.letGo());
    ASSERT_TRUE(waiting.passed());

    const Store written(saves.path() / "store.json");
    // The waiting copy saves 4 after this one has reached 7, and the higher number has to stay.
    EXPECT_EQ(written.getInt("LastCompleteLevel"), 7) << "level 6 done, and its album shown";
    // The waiting copy must give its photo the number 3, though only photo 1 was there when it
    // started.
    EXPECT_EQ(written.getInt("NumberOfPhotos"), 3);
    for (int number = 1; number <= 3; ++number) {
        EXPECT_EQ(written.getString(format("Album_Photo_%d", number)), photoPath("", number));
        EXPECT_EQ(written.getString(format("Album_Photo_%d_Date", number)), today());
    }
    EXPECT_EQ(colourOf(photoPath(saves.path(), 3)), Blue);
    EXPECT_EQ(galleryCopies(saves.path()), (Copies{{1, 1}, {2, 0}, {3, 1}}));

    // This copy plays on too.
    takePhotos(game, {Green});
    // Now this copy has the older state: it must take in photo 3 from the other before it numbers
    // its own 4.
    EXPECT_EQ(galleryCopies(saves.path()), (Copies{{1, 1}, {2, 0}, {3, 1}, {4, 1}}));
    EXPECT_EQ(Store(saves.path() / "store.json").getInt("NumberOfPhotos"), 4);
    openAlbum(game);
    EXPECT_TRUE(game.sees("1 / 4"));
}

TEST(Album, PassesOverWhatIsNoPhotoAndSaysSoOnce) {
    Driver game;
    takePhotos(game, {Red, Green});
    const std::string whole = readFile(photoPath(game.saveFolder(), 1)).value();
    std::string damaged = whole;
    // Overwrites the first 4 bytes of the compressed pixels and leaves the part's checksum as it
    // was.
    damaged.replace(damaged.find("IDAT") + 4, 4, "junk");  // its start and its end are whole
    // Each part's checksum right, but the pixels' own sum wrong, or fewer pixels than the header says.
    const std::string wrongSum = withPart(whole, "IDAT", [](std::string& data) { data.back() ^= 1; });
    // Bytes 4 to 7 of the header's data are the height, highest first. Raising the last one turns
    // 1280 into 1281, one row more than there are pixels for.
    const std::string tooFew = withPart(whole, "IHDR", [](std::string& data) { ++data[7]; });
    const std::string large =
        Image{9000, 1, std::vector<Colour>(9000, Red)}.encodePng(Image::Alpha::Drop, damaged).value();
    const auto write = [](const std::string& content) {
        return [content](const fs::path& file) { writeFileSafely(file, content); };
    };
    // Each row is a file that must not be shown, with the reason that the log has to give for it.
    const struct {
        const char* name;
        std::function<void(const fs::path&)> make;
        const char* why;
    } others[] = {
        {"Album_Photo_3.png", write(damaged), "it is damaged inside"},
        {"Album_Photo_4.png", write(whole.substr(0, whole.size() / 2)), "it is not a whole PNG picture"},
        {"Album_Photo_5.png", write("a note"), "it is not a whole PNG picture"},
        {"Album_Photo_6.png", [](const fs::path& file) { fs::create_directory(file); }, "it is a folder"},
        {"Album_Photo_7.png", [](const fs::path& file) { fs::create_symlink("/dev/zero", file); },
         "it is not a plain file"},
        {"Album_Photo_08.png", write(whole), "its number is not one that the album gives"},
        {"Album_Photo_9.png", write(wrongSum), "it is damaged inside"},
        {"Album_Photo_10.png", write(tooFew), "it is damaged inside"},
        {"Album_Photo_11.png", write(large), "it is too large a picture to show"},
    };
    for (const auto& other : others) other.make(game.saveFolder() / other.name);
    game.clearEvents();

    // The second round opens the album again on the same files and must add no line to the log:
    // below, each reason is expected once for both rounds.
    for (int time = 0; time < 2; ++time) {
        openLevelSelection(game);
        EXPECT_TRUE(game.sees("2")) << "on the album button";
        openAlbum(game);
        EXPECT_TRUE(game.sees("1 / 2"));
        game.tap(game.placeOf("Album_Next.png"));
        EXPECT_TRUE(game.sees("2 / 2"));
    }
    std::vector<std::string> expected;
    for (const auto& other : others) {
        expected.push_back(format("The album passes over %s: %s", other.name, other.why));
    }
    std::vector<std::string> said = game.names("log");
    // Other lines may be in the log too; only those about the album are compared, and in any
    // order, as a folder lists its files in none that is fixed.
    std::erase_if(said, [](const std::string& line) { return !line.starts_with("The album"); });
    EXPECT_THAT(said, testing::UnorderedElementsAreArray(expected));

    takePhotos(game, {Blue});
    // Numbers 3 to 7 and 9 to 11 are taken. Album_Photo_08.png is not the name of number 8, so 8
    // is the first one free.
    EXPECT_EQ(colourOf(photoPath(game.saveFolder(), 8)), Blue) << "past the numbers that the others have";
}

TEST(Gallery, GetsEachPhotoOnceEvenAfterAFailedCopyAndNeverOneDeletedThere) {
    const TemporaryFolder saves;
    const fs::path gallery = saves.path() / "gallery";
    const auto copies = [&] { return galleryCopies(saves.path()); };
    using Copies = std::map<int, int>;
    {
        Driver game({.saveFolder = saves.path()});
        takePhotos(game, {Red});
        // Puts a plain file where the gallery folder was, so that writing a copy fails while the
        // photo itself can still be saved.
        fs::rename(gallery, saves.path() / "away");
        writeFileSafely(gallery, "in the gallery's way");
        game.clearEvents();
        takePhotos(game, {Green});
        EXPECT_THAT(game.names("log"), testing::ElementsAre(testing::HasSubstr("Can't write")));
        // Both photos are in the save folder, and neither has a copy where the gallery should be.
        EXPECT_EQ(copies(), (Copies{{1, 0}, {2, 0}}));

        fs::remove(gallery);
        fs::rename(saves.path() / "away", gallery);
        // With the folder back, this one capture has to deliver both photo 2, which failed before,
        // and photo 3.
        takePhotos(game, {Blue});
        EXPECT_EQ(copies(), (Copies{{1, 1}, {2, 1}, {3, 1}})) << "the next capture makes the copy that failed";
        fs::remove(photoPath(gallery, 2));  // as the user may
    }
    {
        Driver game({.saveFolder = saves.path()});
        takePhotos(game, {White});
        // Photo 2 was delivered and then deleted, so neither the restart nor the new photo may
        // bring it back.
        EXPECT_EQ(copies(), (Copies{{1, 1}, {2, 0}, {3, 1}, {4, 1}}));
        // A store from before the gallery was noted in it.
        store().erase("PhotosInGallery");
        // Written out here, so that the next run finds a store without the note.
        store().flush();
    }
    fs::remove(photoPath(gallery, 4));
    Driver game({.saveFolder = saves.path()});
    // Without a note, the photos already there at the start count as delivered: nothing is sent,
    // and photo 4 stays deleted.
    EXPECT_EQ(game.count("host", "AndroidJNI.SaveImageToGallery"), 0);
    takePhotos(game, {Red});
    // Only photo 5 is new. 2 and 4, deleted from the gallery, stay away.
    EXPECT_EQ(copies(), (Copies{{1, 1}, {2, 0}, {3, 1}, {4, 0}, {5, 1}}));
}

TEST(Gallery, TakesANoteThatIsNoWholeNumberForNoNote) {
    using Copies = std::map<int, int>;
    // None of these is held as an int, so getInt would read 0 from each, as if no photo had been
    // delivered yet. Even 1.F comes back from the file as a float.
    const std::pair<const char*, Store::Value> notes[] = {
        {"a number as text", "1"}, {"a fraction", 1.F}, {"a yes", true}, {"a word", "abc"}};
    for (const auto& [kind, note] : notes) {
        SCOPED_TRACE(kind);
        const TemporaryFolder saves;
        {
            Driver game({.saveFolder = saves.path()});
            takePhotos(game, {Red, Green});
            // Saved after the photos, in place of the note that the game itself keeps.
            store().save("PhotosInGallery", note);
        }
        fs::remove(photoPath(saves.path() / "gallery", 1));  // as the user may
        Driver game({.saveFolder = saves.path()});
        EXPECT_EQ(game.count("host", "AndroidJNI.SaveImageToGallery"), 0) << "the photos there are in the gallery";
        takePhotos(game, {Blue});
        // Photo 1 was deleted from the gallery before the restart and must not return; photo 3
        // must still be delivered.
        EXPECT_EQ(galleryCopies(saves.path()), (Copies{{1, 0}, {2, 1}, {3, 1}}));
    }
}

TEST(Gallery, NeverGetsAPhotoOfTheLastNumberAgainOnceTheNumbersHaveWrapped) {
    using Copies = std::map<int, int>;
    constexpr int Last = 999'999'999;
    const TemporaryFolder saves;
    {
        Driver game({.saveFolder = saves.path()});
        takePhotos(game, {Red});
        // Stands in for a photo with the highest number, so that the next one has to wrap round
        // and gets 2.
        fs::copy(photoPath(saves.path(), 1), photoPath(saves.path(), Last));
        takePhotos(game, {Green});
        // The capture of photo 2 delivers the one with the last number too, as the gallery did not
        // have it yet.
        EXPECT_EQ(galleryCopies(saves.path()), (Copies{{1, 1}, {2, 1}, {Last, 1}}));
        fs::remove(photoPath(game.galleryFolder(), Last));  // as the user may
        // Numbers 3 and 4 are far below Last, which must still count as delivered and not be sent
        // again.
        takePhotos(game, {Blue, White});
        EXPECT_EQ(galleryCopies(saves.path()), (Copies{{1, 1}, {2, 1}, {3, 1}, {4, 1}, {Last, 0}}));
        EXPECT_EQ(colourOf(photoPath(game.galleryFolder(), 4)), White);
    }
    // The same has to hold after a restart, when only the store can tell what was delivered.
    Driver game({.saveFolder = saves.path()});
    EXPECT_EQ(game.count("host", "AndroidJNI.SaveImageToGallery"), 0);
    EXPECT_EQ(galleryCopies(saves.path())[Last], 0);
}

TEST(Album, PagesRoundThePhotosAfterARestart) {
    const TemporaryFolder saves;
    {
        Driver game({.saveFolder = saves.path()});
        takePhotos(game, {Red, Green, Blue});
        // A date that the photo would not get by itself, to show that the album reads it from the
        // store.
        store().save("Album_Photo_2_Date", "5/3/2026");
    }
    Driver game({.saveFolder = saves.path()});
    openAlbum(game);
    EXPECT_EQ(colourShown(game), Red);
    // The album opens at photo 1. Going back from there wraps to 3, going on wraps to 1 again, and
    // the last step ends on photo 2, whose date is checked next.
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
    // Paging must leave only the open photo in the scene, with none of the earlier ones
    // underneath.
    EXPECT_EQ(std::ranges::count_if(game.nodes(), isPhoto), 1);

    game.tap(game.placeOf("setting_menu.png"));  // it lies over the level selection's own home button
    game.wait(2);
    EXPECT_FALSE(game.sees("Album_Frame.png"));
    // The tap must close the album and go no further: had it reached the button below as well, the
    // scene would have changed.
    EXPECT_EQ(game.scene(), "LevelScreen");
    EXPECT_THAT(game.names("missing"), testing::IsEmpty());
}

TEST(Album, ShowsASinglePhotoInTheShapeOfTheScreenWithoutArrows) {
    Driver game;
    takePhotos(game, {Red});
    openAlbum(game);
    // With one photo there is nowhere to page to, so the arrows and the counter are left out.
    EXPECT_FALSE(game.sees("Album_Next.png") || game.sees("Album_Previous.png") || game.sees("1 / 1"));
    EXPECT_NEAR(shownShape(game.find(photoPath(game.saveFolder(), 1)).value().node), Board.width / Board.height, 0.001);
}

TEST(Album, ShowsAPhotoOfTheOldShapeAsItDid) {
    const TemporaryFolder saves;
    // Before, a photo was the window, 768 × 1024, which the tall screen shows stretched by 1.25.
    Image{768, 1024, std::vector<Colour>(768 * 1024, Blue)}.savePng(photoPath(saves.path(), 1));
    Driver game({.saveFolder = saves.path()});
    takePhotos(game, {Red});
    openAlbum(game);
    // The old photo was only put into the folder as a file. The game must find it there as number
    // 1 and give the new one 2.
    const auto [old, oldPhoto] = placeOfPhoto(game, 1);
    EXPECT_NEAR(shownShape(oldPhoto), Board.width / Board.height, 0.001);
    game.tap(game.placeOf("Album_Next.png"));
    const Rect now = placeOfPhoto(game, 2).first;
    // Place and size must both agree, so that paging from an old photo to a new one moves nothing.
    for (const auto& [oldSide, newSide] :
         {std::pair{old.x, now.x}, {old.y, now.y}, {old.width, now.width}, {old.height, now.height}}) {
        EXPECT_NEAR(oldSide, newSide, 0.01);
    }
}

TEST(Album, ShowsEveryWholePhotoOnceWhateverTheStoreSays) {
    Driver game;
    takePhotos(game, {Red, Green, Blue, White, Red});
    store().save("Album_Photo_4_Date", "5/3/2026");
    // Names that are not the game's own photos, then a lost photo and a cut one.
    for (const char* other : {"Album_Photo_04.png", "Album_Photo_6.png.txt", "Album_Photo_-7.png"}) {
        fs::copy(photoPath(game.saveFolder(), 1), game.saveFolder() / other);
    }
    fs::remove(photoPath(game.saveFolder(), 1));
    const std::string third = readFile(photoPath(game.saveFolder(), 3)).value();
    writeFileSafely(photoPath(game.saveFolder(), 3), third.substr(0, third.size() / 2));
    // From here on the store is wrong on purpose: two entries name other files, and the count says
    // 9. Photos 2, 4 and 5 are the whole ones left, hence the 3 below.
    store().set("Album_Photo_5", "../store.json");
    store().set("Album_Photo_2", (game.saveFolder() / "Album_Photo_04.png").string());
    store().set("NumberOfPhotos", 9);

    openLevelSelection(game);
    EXPECT_TRUE(game.sees("3")) << "the album button counts the photos shown";
    openAlbum(game);
    // The last row goes on from the third photo and must come round to the first.
    for (const auto& [counter, colour, date] : {std::tuple{"1 / 3", Green, today()},
                                                {"2 / 3", White, "5/3/2026"},
                                                {"3 / 3", Red, today()},
                                                {"1 / 3", Green, today()}}) {
        EXPECT_TRUE(game.sees(counter) && game.sees(date)) << counter;
        EXPECT_EQ(colourShown(game), colour) << counter;
        game.tap(game.placeOf("Album_Next.png"));
    }
}

TEST(Album, IsNotOfferedWithoutAPhotoFileWhateverTheCount) {
    Driver game;
    // A count without files must not bring up the album button, not even the highest int.
    for (const int count : {2, INT_MAX}) {
        store().set("NumberOfPhotos", count);
        openLevelSelection(game);
        EXPECT_FALSE(game.sees("Album_1.png"));
    }
}

TEST(Album, ComesBackWithEveryPhotoWhateverBecameOfTheStore) {
    const TemporaryFolder saves;
    {
        Driver game({.saveFolder = saves.path()});
        takePhotos(game, {Red, Green, Blue});
    }
    const std::string whole = readFile(saves.path() / "store.json").value();
    // No content means that the store's file stays deleted. The wrong-typed one is valid JSON but
    // a list, which the store can't read as its values.
    const std::pair<const char*, std::optional<std::string>> damages[] = {
        {"truncated", whole.substr(0, whole.size() / 2)},
        {"empty", ""},
        {"wrong-typed", R"(["NumberOfPhotos", 3])"},
        {"deleted", std::nullopt},
    };
    for (const auto& [damage, content] : damages) {
        SCOPED_TRACE(damage);
        // Each round starts from the same photos and puts its own damage in place of the store
        // that the last run left.
        fs::remove(saves.path() / "store.json");
        if (content) writeFileSafely(saves.path() / "store.json", *content);
        Driver game({.saveFolder = saves.path()});
        openLevelSelection(game);
        ASSERT_TRUE(game.sees("Album_1.png") && game.sees("3"));
        openAlbum(game);
        for (const auto& [counter, colour] : {std::pair{"1 / 3", Red}, {"2 / 3", Green}, {"3 / 3", Blue}}) {
            // The stored dates are gone with the store, and the album still has to show the day on
            // which the photos were taken.
            EXPECT_TRUE(game.sees(counter) && game.sees(today())) << counter;
            EXPECT_EQ(colourShown(game), colour) << counter;
            game.tap(game.placeOf("Album_Next.png"));
        }
    }
}

TEST(Album, ANewPhotoMendsADamagedCount) {
    Driver game;
    takePhotos(game, {Red});
    // The next photo has to put the count right: after INT_MAX it must be 2, and after −5 it must
    // be 3.
    for (int photos = 1; const int damaged : {INT_MAX, -5}) {
        store().set("NumberOfPhotos", damaged);
        takePhotos(game, {Green});
        EXPECT_EQ(AlbumView::getNumberOfPhotos(), ++photos);
    }
    // Neither count may lead the game to give out number 1 again.
    EXPECT_EQ(colourOf(photoPath(game.saveFolder(), 1)), Red);
}

}  // namespace
}  // namespace seaglow
