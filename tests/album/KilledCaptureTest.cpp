// The game is killed at one of many moments spread over a capture and its copy to the gallery, and then started again:
// half of them by the clock rather than at a chosen call, half at each call in turn of the writing, which is too quick
// for a clock.

#include <gmock/gmock.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <csignal>
#include <thread>

#include "FileCalls.h"
#include "Shortcuts.h"
#include "storage/Files.h"
#include "storage/Store.h"

namespace seaglow {
namespace {

namespace fs = std::filesystem;

/// The moments of the file system's calls that the third photo passes: before and after each of its calls.
constexpr int CaptureMoments = 48;
/// Moments taken by the clock, and those of the calls with one past the last, which is the end of the capture.
constexpr int ClockMoments = 25;
constexpr int Moments = ClockMoments + CaptureMoments + 1;

/// The second of them is taken after the gallery's copy of the first has been deleted, as the user may.
void takeTwoPhotos(Driver& game) {
    AlbumView::CapturePhoto();
    fs::remove(photoPath(game.galleryFolder(), 1));
    AlbumView::CapturePhoto();
}

/// The digits between a head and an end, or nothing if the name has any other form.
std::optional<std::string> digitsBetween(const std::string& name, std::string_view head, std::string_view end) {
    if (name.size() <= head.size() + end.size() || !name.starts_with(head) || !name.ends_with(end)) return {};
    std::string digits = name.substr(head.size(), name.size() - head.size() - end.size());
    if (!std::ranges::all_of(digits, [](char c) { return std::isdigit(static_cast<unsigned char>(c)); })) return {};
    return digits;
}

/// As the game's writes name them.
bool isTemporary(const std::string& name) { return name.ends_with(".tmp"); }

class KilledCapture : public testing::TestWithParam<int> {
protected:
    // A death test runs the whole test again in a process of its own, which must use the same folder.
    static constexpr const char* FolderVariable = "SEAGLOW_KILLED_CAPTURE_FOLDER";

    KilledCapture() {
        if (!std::getenv(FolderVariable)) setenv(FolderVariable, ownFolder.emplace().path().c_str(), 1);
        folder = std::getenv(FolderVariable);
    }
    ~KilledCapture() override { unsetenv(FolderVariable); }

    /// Takes two photos, timed, and is killed during the third. Some moments share out a little more than a capture
    /// took. The others come one after the other in its writing, which is too quick for a clock to hit: before and
    /// after each call of the file system, the photo's, the gallery copy's, the store's and their folders'. A moment
    /// past the last call is the end of the capture.
    void captureUntilKilled() const {
        setenv("TMPDIR", folder.c_str(), 1);  // a killed process does not tidy up
        Driver game({.saveFolder = folder});
        game.wait(1);
        const auto start = std::chrono::steady_clock::now();
        takeTwoPhotos(game);
        const auto length = (std::chrono::steady_clock::now() - start) / 2;

        if (GetParam() < ClockMoments) {
            std::thread([moment = length * 1.2 * GetParam() / (ClockMoments - 1)] {
                std::this_thread::sleep_for(moment);
                kill(getpid(), SIGKILL);
            }).detach();
        } else {
            fileCallMomentsBeforeKill = GetParam() - ClockMoments;
        }
        AlbumView::CapturePhoto();
        kill(getpid(), SIGKILL);
    }

    /// Where the kill found the third photo.
    std::string stage() const {
        if (Store(folder / "store.json").getInt("PhotosInGallery") == 3) return "noted as in the gallery";
        if (exists(photoPath(folder / "gallery", 3))) return "copied to the gallery";
        const auto isBeingWritten = [](const fs::path& place) {
            return std::ranges::any_of(fs::directory_iterator(place), [](const fs::path& file) {
                return file.filename().string().starts_with("Album_Photo_3.png.");
            });
        };
        if (exists(folder / "gallery") && isBeingWritten(folder / "gallery")) return "being copied to the gallery";
        if (exists(photoPath(folder, 3))) return "in its file";
        if (isBeingWritten(folder)) return "being written";
        return "not yet written";
    }

    /// Every photo has one copy in the gallery, but the first, whose copy the user deleted.
    void expectEveryPhotoInTheGalleryOnce() const {
        auto copies = galleryCopies(folder);
        EXPECT_EQ(copies[1], 0) << "deleted in the gallery, and copied there again";
        copies.erase(1);
        EXPECT_THAT(copies, testing::Each(testing::Pair(testing::_, 1)));
    }

    /// The numbers of the photo files in the folder, each of which must be whole.
    std::vector<int> photoFiles() const {
        std::vector<int> numbers;
        for (const fs::path& file : fs::directory_iterator(folder)) {
            const auto number = digitsBetween(file.filename(), "Album_Photo_", ".png");
            if (!number) continue;
            EXPECT_TRUE(Image::loadPng(file)) << file << " is not whole";
            numbers.push_back(std::stoi(*number));
        }
        std::ranges::sort(numbers);
        return numbers;
    }

    std::optional<TemporaryFolder> ownFolder;
    fs::path folder;
};

TEST_P(KilledCapture, LeavesEveryPhotoWhoseFileIsWholeOnceInAlbumAndGalleryAndNoTemporaryFile) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    ASSERT_EXIT(captureUntilKilled(), testing::KilledBySignal(SIGKILL), "");
    RecordProperty("killed", stage());
    const std::vector<int> numbers = photoFiles();
    ASSERT_THAT(numbers, testing::AnyOf(testing::ElementsAre(1, 2), testing::ElementsAre(1, 2, 3)));

    Driver game({.saveFolder = folder});
    for (const fs::path& file : fs::recursive_directory_iterator(folder)) {
        EXPECT_FALSE(isTemporary(file.filename())) << file << " is left";
    }
    expectEveryPhotoInTheGalleryOnce();
    const auto count = std::to_string(numbers.size());
    openLevelSelection(game);
    EXPECT_TRUE(game.sees(count)) << "on the album button";
    openAlbum(game);
    for (int page = 1; const int number : numbers) {
        const std::string counter = format("%d / %s", page++, count.c_str());
        EXPECT_TRUE(game.sees(counter));
        EXPECT_TRUE(game.sees(photoPath(folder, number))) << counter;
        EXPECT_TRUE(game.sees(AlbumView::getDate())) << counter;
        game.tap(game.placeOf("Album_Next.png"));
    }
    EXPECT_TRUE(game.sees(photoPath(folder, 1))) << "the pages go round";

    // The next photo overwrites none.
    std::map<int, std::string> before;
    for (const int number : numbers) before[number] = readFile(photoPath(folder, number)).value();
    capturePhotoNow(game);
    const std::vector<int> after = photoFiles();
    EXPECT_EQ(after.size(), numbers.size() + 1);
    for (const auto& [number, bytes] : before) EXPECT_TRUE(readFile(photoPath(folder, number)) == bytes) << number;
    expectEveryPhotoInTheGalleryOnce();
}

INSTANTIATE_TEST_SUITE_P(Moments, KilledCapture, testing::Range(0, Moments));

TEST(KilledCaptureMoments, AreAllThoseOfACapture) {
    Driver game;
    game.wait(1);
    takeTwoPhotos(game);
    fileCallTrace.emplace();
    const long before = fileCallMoments;
    AlbumView::CapturePhoto();
    const long moments = fileCallMoments - before;
    const std::vector<FileCall> trace = *std::exchange(fileCallTrace, std::nullopt);
    std::string calls;
    for (const auto& [call, path, result] : trace) calls += format("%s %s %d\n", call.c_str(), path.c_str(), result);
    EXPECT_EQ(moments, CaptureMoments) << calls;
    EXPECT_EQ(moments, 2 * std::ssize(trace));
    EXPECT_THAT(trace, testing::Contains(testing::AllOf(
                           testing::Field(&FileCall::call, "rename"),
                           testing::Field(&FileCall::path, (game.saveFolder() / "store.json").string()))));
}

}  // namespace
}  // namespace seaglow
