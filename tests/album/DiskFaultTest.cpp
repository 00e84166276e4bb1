// Each step of each save goes wrong in turn. The tests are linked with --wrap, which sends the game's calls of open,
// write, fsync, rename (of either kind), link and unlink to the functions at the end of this file, which also pass the
// moments that FileCalls.h counts, refuse what it asks them to and note each call.

#include <fcntl.h>
#include <gmock/gmock.h>

#include <csignal>
#include <cstdarg>
#include <map>

#include "FileCalls.h"
#include "Progress.h"
#include "Shortcuts.h"
#include "storage/Files.h"

namespace seaglow {
namespace {

namespace fs = std::filesystem;

struct Fault {
    std::string call;
    std::string file;  // how its path begins
    bool kills;
};

std::optional<Fault> pendingFault;
int faultyDescriptor = -1;

bool isFaultyFile(std::string_view path) { return pendingFault && path.starts_with(pendingFault->file); }

bool isDue(std::string_view call) { return pendingFault && pendingFault->call == call; }

int strike() {
    if (pendingFault->kills) raise(SIGKILL);
    pendingFault.reset();
    faultyDescriptor = -1;
    errno = ENOSPC;
    return -1;
}

struct Save {
    const char* name;
    const char* file;
    bool (*make)();  // whether it reports success
};

constexpr std::array<Save, 4> Saves{{
    {"Progress", "store.json", [] { return saveLastCompleteLevel(4), true; }},
    {"PhotoIndex", "store.json", AlbumView::CapturePhoto},
    {"Photo", "Album_Photo_2.png", AlbumView::CapturePhoto},
    {"GalleryCopy", "gallery/Album_Photo_2.png", AlbumView::CapturePhoto},
}};

class DiskFault : public testing::TestWithParam<std::tuple<Save, const char*>> {
protected:
    // A death test runs the whole test again in a process of its own, which must use the same folder.
    static constexpr const char* FolderVariable = "SEAGLOW_DISK_FAULT_FOLDER";

    DiskFault() {
        if (!std::getenv(FolderVariable)) setenv(FolderVariable, ownFolder.emplace().path().c_str(), 1);
        folder = std::getenv(FolderVariable);
        gallery = folder / "gallery";
    }
    ~DiskFault() override {
        unsetenv(FolderVariable);
        pendingFault.reset();
    }

    /// With level 3 completed and a photo of the splash taken earlier.
    bool saveWithFault(Driver& game, bool kills) const {
        saveLastCompleteLevel(3);
        capturePhotoNow(game);
        fs::copy(photoPath(folder, 1), folder / "first.png");
        game.clearEvents();
        pendingFault = {std::get<1>(GetParam()), folder / save.file, kills};
        return save.make();
    }

    std::map<fs::path, std::string> pictures() const {
        std::map<fs::path, std::string> found;
        for (const fs::path& file : fs::recursive_directory_iterator(folder)) {
            if (file.extension() == ".png") found[file] = readFile(file).value();
        }
        return found;
    }

    void expectNothingLostAfterARestart() const {
        const auto before = pictures();
        for (const auto& [file, bytes] : before) EXPECT_TRUE(Image::loadPng(file)) << file << " is not whole";
        for (const fs::path& place : {folder, gallery}) {
            EXPECT_TRUE(before.at(photoPath(place, 1)) == before.at(folder / "first.png"));
        }

        Driver game({.saveFolder = folder});
        EXPECT_EQ(store().getInt("LastCompleteLevel"), 3);
        openAlbum(game);
        EXPECT_TRUE(game.sees(photoPath(folder, 1)));

        capturePhotoNow(game);
        const auto after = pictures();
        // A photo that missed the gallery reaches it at the restart.
        const bool galleryLacked = before.contains(photoPath(folder, 2)) && !before.contains(photoPath(gallery, 2));
        EXPECT_EQ(after.size(), before.size() + 2 + (galleryLacked ? 1 : 0));
        EXPECT_TRUE(std::ranges::includes(after, before)) << "the next photo has overwritten one";
        EXPECT_THAT(galleryCopies(folder), testing::Each(testing::Pair(testing::_, 1)));
    }

    const Save save = std::get<0>(GetParam());
    std::optional<TemporaryFolder> ownFolder;
    fs::path folder;
    fs::path gallery;
};

TEST_P(DiskFault, IsReportedAndLosesNothing) {
    {
        Driver game({.saveFolder = folder});
        const bool made = saveWithFault(game, false);
        ASSERT_FALSE(pendingFault) << "the call was never made";
        EXPECT_THAT(game.names("log"), testing::Contains(testing::HasSubstr("No space left")).Times(1));
        for (const fs::path& file : fs::recursive_directory_iterator(folder)) EXPECT_NE(file.extension(), ".tmp");

        // A photo counts exactly if its own file was written.
        const bool taken = exists(photoPath(folder, 2));
        EXPECT_EQ(taken, save.name == std::string("PhotoIndex") || save.name == std::string("GalleryCopy"));
        EXPECT_EQ(made, taken || save.name == std::string("Progress")) << "the capture reports whether it was kept";
        EXPECT_EQ(AlbumView::getNumberOfPhotos(), taken ? 2 : 1);
        EXPECT_EQ(game.count("host", "AndroidJNI.SaveImageToGallery"), taken ? 1 : 0);
        game.wait(0.6);
        EXPECT_EQ(game.sees("Album_Top_Frame.png"), taken);
        game.back();
        EXPECT_EQ(game.count("host", "AppActivity.getInstance"), taken ? 0 : 1) << "input is off only for the print";
    }
    expectNothingLostAfterARestart();
}

TEST_P(DiskFault, ThatKillsTheGameLosesNothing) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const auto play = [this] {
        setenv("TMPDIR", folder.c_str(), 1);  // a killed process does not tidy up
        Driver game({.saveFolder = folder});
        saveWithFault(game, true);
    };
    ASSERT_EXIT(play(), testing::KilledBySignal(SIGKILL), "");
    expectNothingLostAfterARestart();
}

INSTANTIATE_TEST_SUITE_P(
    Saving, DiskFault, testing::Combine(testing::ValuesIn(Saves), testing::Values("open", "write", "fsync", "rename")),
    [](const auto& info) { return format("%s_%s", std::get<0>(info.param).name, std::get<1>(info.param)); });

}  // namespace

// NOLINTBEGIN(bugprone-reserved-identifier): the linker chooses these names.
namespace {

/// The path that each open descriptor was opened with, for the trace.
std::map<int, std::string>& openedPaths() {
    static std::map<int, std::string> paths;
    return paths;
}

std::string pathOf(int descriptor) {
    const auto found = openedPaths().find(descriptor);
    return found == openedPaths().end() ? std::string() : found->second;
}

/// Passes the moments around a call, answers for the file system where it is to refuse, and notes the call.
template <class Result, class Real>
Result fileCall(const char* call, const std::string& path, Real real) {
    passFileCallMoment();
    Result result = -1;
    if (const auto refusal = refusalOf(call, path)) {
        result = *refusal == 0 ? 0 : -1;
        if (*refusal != 0) errno = *refusal;
    } else {
        result = real();
    }
    const int error = errno;
    const FileCall made{call, path, static_cast<int>(result)};
    if (fileCallTrace) fileCallTrace->push_back(made);
    if (afterFileCall) afterFileCall(made);
    passFileCallMoment();
    errno = error;
    return result;
}

}  // namespace

extern "C" {

int __real_open(const char* path, int flags, ...);
ssize_t __real_write(int descriptor, const void* bytes, size_t count);
int __real_fsync(int descriptor);
int __real_rename(const char* from, const char* to);
int __real_renameat2(int fromFolder, const char* from, int toFolder, const char* to, unsigned flags);
int __real_link(const char* from, const char* to);
int __real_unlink(const char* path);

int __wrap_open(const char* path, int flags, ...) {
    va_list rest;
    va_start(rest, flags);
    const mode_t mode = flags & O_CREAT ? va_arg(rest, mode_t) : 0;
    va_end(rest);
    const int result = fileCall<int>("open", path, [&] {
        if (!isFaultyFile(path)) return __real_open(path, flags, mode);
        return isDue("open") ? strike() : faultyDescriptor = __real_open(path, flags, mode);
    });
    if (result >= 0) openedPaths()[result] = path;
    return result;
}

ssize_t __wrap_write(int descriptor, const void* bytes, size_t count) {
    return fileCall<ssize_t>("write", pathOf(descriptor), [&]() -> ssize_t {
        if (descriptor != faultyDescriptor || !isDue("write")) return __real_write(descriptor, bytes, count);
        __real_write(descriptor, bytes, count / 2);
        return strike();
    });
}

int __wrap_fsync(int descriptor) {
    return fileCall<int>("fsync", pathOf(descriptor), [&] {
        return descriptor == faultyDescriptor && isDue("fsync") ? strike() : __real_fsync(descriptor);
    });
}

int __wrap_rename(const char* from, const char* to) {
    return fileCall<int>("rename", to,
                         [&] { return isFaultyFile(to) && isDue("rename") ? strike() : __real_rename(from, to); });
}

int __wrap_renameat2(int fromFolder, const char* from, int toFolder, const char* to, unsigned flags) {
    return fileCall<int>("renameat2", to, [&] {
        return isFaultyFile(to) && isDue("rename") ? strike() : __real_renameat2(fromFolder, from, toFolder, to, flags);
    });
}

int __wrap_link(const char* from, const char* to) {
    return fileCall<int>("link", to, [&] { return __real_link(from, to); });
}

int __wrap_unlink(const char* path) {
    return fileCall<int>("unlink", path, [&] { return __real_unlink(path); });
}
}
// NOLINTEND(bugprone-reserved-identifier)

}  // namespace seaglow
