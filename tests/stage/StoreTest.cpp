/*
 * Checks that saved values and pictures survive what can happen to files: damage, a full disk, a
 * killed process and other writers at the same time. Each test works in a temporary folder and
 * reads the results back, often through another Store on the same path. The hooks of FileCalls.h
 * make chosen calls fail, record them or run code after them. They are globals, so the fixture
 * clears them after each test. Where a test needs another process, it makes a real one with fork.
 */
#include <fcntl.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cfloat>
#include <chrono>
#include <climits>
#include <csignal>
#include <cstring>
#include <set>

#include "FileCalls.h"
#include "StageFixture.h"

namespace seaglow {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

class StoreFile : public testing::Test {
protected:
    StoreFile() {
        // An error is reported once until the reports are forgotten, so one left from an earlier
        // test could hide the same error here.
        forgetReports();
        setReportSink([this](Report, const std::string& text) { errors.push_back(text); });
    }
    ~StoreFile() override {
        // The sink holds this, and the callback may hold a test's locals by reference, so neither
        // may outlive the test.
        setReportSink(nullptr);
        fileCallRefusals.clear();
        fileCallTrace.reset();
        afterFileCall = nullptr;
    }

    std::vector<std::string> namesIn(const std::filesystem::path& place) const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(place)) names.push_back(entry.path().filename());
        return names;
    }

    /// Saves a long text in a process that may write only 100 bytes of a file, and gives its wait status.
    int saveWithLittleRoom(sighandler_t whenFull) const {
        const pid_t child = fork();
        // The child leaves by _exit, so it neither runs the fixture's destructor, which would take
        // the folder away, nor goes on with the remaining tests.
        if (child == 0) {
            const rlimit noCore{0, 0};
            const rlimit littleRoom{100, 100};
            setrlimit(RLIMIT_CORE, &noCore);
            setrlimit(RLIMIT_FSIZE, &littleRoom);
            // Past the limit a write raises SIGXFSZ. With SIG_DFL that kills the process in the
            // midst of its save; with SIG_IGN the write fails with EFBIG instead, much as on a
            // full disk.
            std::signal(SIGXFSZ, whenFull);
            _exit(Store(file).save("text", std::string(1000, 'x')) ? 0 : 1);
        }
        int status = 0;
        waitpid(child, &status, 0);
        return status;
    }

    TemporaryFolder folder;
    std::filesystem::path file = folder.path() / "store.json";
    std::vector<std::string> errors;
};

TEST_F(StoreFile, KeepsEachTypeAcrossRuns) {
    // Values are compared with their types, so 1.F must not come back as the int 1. The text has a
    // quote and a line break, which JSON must escape.
    const Store::Values values{
        {"flag", true}, {"count", -7}, {"whole float", 1.F}, {"float", 0.1F}, {"text", "é \"\n"}};
    Store first(file);
    for (const auto& [key, value] : values) first.set(key, value);
    EXPECT_TRUE(first.flush());
    const Store second(file);
    EXPECT_EQ(second.values(), values);
    EXPECT_EQ(second.getInt("text"), 0);
    EXPECT_EQ(second.getString("absent"), "");
}

TEST_F(StoreFile, NumbersOutOfRangeAreClampedAndOtherValuesIgnored) {
    std::ofstream(file) << R"({"big": 99999999999, "small": -99999999999, "float": 1e300, "list": [1], "none": null})";
    // The ints stop at the ends of int, 2147483647 on the upper side, and 1e300 at the largest
    // float, about 3.4e38. A list and a null fit none of the types and are left out.
    const Store::Values expected{{"big", INT_MAX}, {"small", INT_MIN}, {"float", FLT_MAX}};
    EXPECT_EQ(Store(file).values(), expected);
}

TEST_F(StoreFile, AFlushWithNothingChangedWritesNothing) {
    Store store(file);
    store.save("count", 1);
    remove(file);
    // Set to 2 and back to 1, the value equals what was last written. The save succeeds without a
    // write, so the file removed above stays away.
    store.set("count", 2);
    EXPECT_TRUE(store.save("count", 1));
    EXPECT_FALSE(exists(file));
}

TEST_F(StoreFile, OneThatCannotBeReadIsSetAsideAndNoneOfThoseIsOverwritten) {
    const std::string contents[] = {R"({"count": 3, "te)", "", "[1, 2]", "\x89PNG"};
    for (const std::string& content : contents) {
        std::ofstream(file) << content;
        errors.clear();
        Store store(file);
        EXPECT_THAT(store.values(), IsEmpty());
        EXPECT_TRUE(store.save("count", 1));
        EXPECT_THAT(errors, ElementsAre(HasSubstr("store.json")));
    }
    std::vector<std::string> kept;
    for (const auto& entry : std::filesystem::directory_iterator(folder.path())) kept.push_back(*readFile(entry));
    // The four damaged contents, the empty one too, are still there beside the good store.json of
    // the last round.
    EXPECT_THAT(kept, testing::IsSupersetOf(contents));
}

TEST_F(StoreFile, AProcessKilledOrADiskFilledDuringAFlushLeavesTheOldOne) {
    Store(file).save("text", "old");
    const int killed = saveWithLittleRoom(SIG_DFL);
    EXPECT_TRUE(WIFSIGNALED(killed) && WTERMSIG(killed) == SIGXFSZ);
    // The new text goes to a temporary file, which takes the store's name by a rename only when it
    // is complete, so a write that breaks off doesn't touch the old file.
    EXPECT_EQ(Store(file).getString("text"), "old");

    const int refused = saveWithLittleRoom(SIG_IGN);
    EXPECT_TRUE(WIFEXITED(refused) && WEXITSTATUS(refused) == 1);
    EXPECT_EQ(Store(file).getString("text"), "old");
}

TEST_F(StoreFile, AnUnwritableFolderIsReportedOnceAndTheValuesAreKeptForLater) {
    const auto obstacle = folder.path() / "a file";
    std::ofstream(obstacle) << "in the way";
    Store store(obstacle / "store.json");
    EXPECT_FALSE(store.save("count", 1));
    EXPECT_FALSE(store.save("count", 2));
    // The picture meets the same obstacle as the store, and the folder isn't reported a second
    // time for it.
    EXPECT_FALSE((Image{1, 1, {White}}.savePng(obstacle / "photo.png")));
    EXPECT_THAT(errors, ElementsAre(HasSubstr("a file")));

    remove(obstacle);
    // The failed saves left count at 2 and still unwritten, so the flush has something to write.
    // It makes the missing folder first.
    EXPECT_TRUE(store.flush());
    EXPECT_EQ(Store(obstacle / "store.json").getInt("count"), 2);
}

/// A way that a file system offers to give a file a name that nothing has yet, and the call that then gives it.
struct NamingWay {
    const char* way;
    std::vector<Refusal> refused;
    const char* call;
};

// The rows go from nothing refused to both calls refused. EINVAL is what renameat2 answers where
// the file system lacks the flag, and ENOSYS where the kernel lacks the call. Whichever errno says
// no, the next way must be tried.
const NamingWay NamingWays[] = {
    {"a rename that refuses to replace", {}, "renameat2"},
    {"a second link, where the rename can't refuse", {{"renameat2", EINVAL}}, "link"},
    {"a name claimed with an empty file, where neither can", NoRenameNoReplaceNorLink, "rename"},
    {"the same, where neither call is there", {{"renameat2", ENOSYS}, {"link", ENOTSUP}}, "rename"},
};

TEST_F(StoreFile, ANewFileTakesTheFirstFreeNameAndOverwritesNothingWhicheverWayTheFileSystemOffers) {
    for (int number = 0; const auto& [way, refused, call] : NamingWays) {
        SCOPED_TRACE(way);
        const auto place = folder.path() / std::to_string(number++);
        create_directories(place / "a");
        std::ofstream(place / "b") << "old";
        fileCallRefusals = refused;
        fileCallTrace.emplace();
        std::string cause;
        EXPECT_EQ(writeNewFile(place, {"a", "b", "c", "d"}, "new", cause), place / "c");
        EXPECT_EQ(readFile(place / "b"), "old");
        EXPECT_EQ(readFile(place / "c"), "new");
        // Shows that the intended way was taken: it was this row's call that gave c its name.
        EXPECT_THAT(*fileCallTrace,
                    testing::Contains(testing::AllOf(testing::Field(&FileCall::call, call),
                                                     testing::Field(&FileCall::path, (place / "c").string()),
                                                     testing::Field(&FileCall::result, 0))));
        EXPECT_THAT(namesLeftUnsynced(*fileCallTrace), IsEmpty());

        EXPECT_FALSE(writeNewFile(place, {"a", "b", "c"}, "newer", cause));
        EXPECT_EQ(cause, "a to c are all taken");
        EXPECT_FALSE(writeNewFile(place / "b", {"x"}, "newer", cause)) << "a folder that is a file";
        EXPECT_EQ(cause, "Not a directory");
        EXPECT_THAT(namesIn(place), testing::UnorderedElementsAre("a", "b", "c")) << "no temporary file is left";
        EXPECT_EQ(readFile(place / "c"), "new");
    }
    EXPECT_THAT(errors, IsEmpty()) << "the caller says why";
}

/// Where no rename can refuse to replace and no file can have a second link, writers in processes of their own that
/// want the same names at the same moments still each get names of their own.
TEST_F(StoreFile, WritersAtOnceWhereNeitherRenameNorLinkCanRefuseOverwriteNothing) {
    constexpr int Writers = 4;
    constexpr int Files = 25;
    std::vector<std::string> names;
    // There are just as many names as files, 4 * 25 = 100, so a name used up without a file would
    // leave some writer with none and make it exit with 1.
    for (int number = 1; number <= Writers * Files; ++number) names.push_back(std::to_string(number));
    fileCallRefusals = NoRenameNoReplaceNorLink;
    std::vector<pid_t> writers;
    for (int writer = 0; writer < Writers; ++writer) {
        const pid_t process = fork();
        if (process == 0) {
            std::string cause;
            for (int file = 0; file < Files; ++file) {
                if (!writeNewFile(folder.path(), names, format("%d-%d", writer, file), cause)) _exit(1);
            }
            _exit(0);
        }
        writers.push_back(process);
    }
    for (const pid_t writer : writers) {
        int status = 0;
        waitpid(writer, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    }
    // Multisets, as a text kept twice or an empty claim left behind must count as a difference.
    std::multiset<std::string> kept, written;
    for (const auto& name : namesIn(folder.path())) kept.insert(readFile(folder.path() / name).value());
    for (int writer = 0; writer < Writers; ++writer) {
        for (int file = 0; file < Files; ++file) written.insert(format("%d-%d", writer, file));
    }
    EXPECT_EQ(kept, written) << "each file once, under a name of its own, and nothing else";
}

TEST_F(StoreFile, EachNameGivenInAFolderIsFollowedBySyncingTheFolder) {
    fileCallTrace.emplace();
    EXPECT_TRUE(Store(file).save("count", 1));
    EXPECT_TRUE((Image{1, 1, {White}}.savePng(folder.path() / "picture.png")));
    // With no rename in the trace, the next check would have nothing to look at and would pass.
    EXPECT_THAT(*fileCallTrace, testing::Contains(testing::Field(&FileCall::call, "rename")));
    EXPECT_THAT(namesLeftUnsynced(*fileCallTrace), IsEmpty());
}

TEST_F(StoreFile, AWriteThatWritesNothingSaysSoAndNotWhatWentWrongBefore) {
    // Errno 0 makes write answer 0 and leave errno as it was, so the ENOENT put there below must
    // not be taken for the cause.
    fileCallRefusals = {{"write", 0}};
    std::string cause;
    errno = ENOENT;
    EXPECT_FALSE(writeFileSafely(file, "text", cause));
    EXPECT_EQ(cause, std::strerror(EIO));
    EXPECT_THAT(namesIn(folder.path()), IsEmpty());
}

/// A copy of the game in another pid namespace, a container or a sandboxed package, may have our process id.
TEST_F(StoreFile, AWriteLeavesTheTemporaryFileOfAnotherWriterOfTheSameProcessIdAlone) {
    // Names that a writer with our process id might choose. Both must be passed over and left as
    // they are.
    const std::string theirs[] = {format("store.json.%d.tmp", getpid()), format("photo.png.%d.tmp", getpid())};
    for (const auto& name : theirs) std::ofstream(folder.path() / name) << "another copy's";
    EXPECT_TRUE(writeFileSafely(file, "ours"));
    std::string cause;
    EXPECT_EQ(writeNewFile(folder.path(), {"photo.png"}, "our photo", cause), folder.path() / "photo.png");
    EXPECT_EQ(readFile(file), "ours");
    EXPECT_EQ(readFile(folder.path() / "photo.png"), "our photo");
    for (const auto& name : theirs) EXPECT_EQ(readFile(folder.path() / name), "another copy's") << name;
}

TEST_F(StoreFile, ACleanUpInTheMidstOfAWriteLeavesItsTemporaryFileAlone) {
    bool isCleaning = false;
    afterFileCall = [&](const FileCall& call) {
        // Runs the clean-up once, just after the first write, when the temporary file has its text
        // but not yet its final name.
        if (call.call != "write" || std::exchange(isCleaning, true)) return;
        removeStaleTemporaryFiles(folder.path());  // as another copy of the game does as it starts
    };
    EXPECT_TRUE(writeFileSafely(file, "text"));
    std::string cause;
    EXPECT_TRUE(writeNewFile(folder.path(), {"photo.png"}, "photo", cause)) << cause;
    EXPECT_TRUE(isCleaning);
}

TEST_F(StoreFile, AtStartUpOnlyTheTemporaryFilesOfEndedWritersAreRemoved) {
    // Waited for at once, so that its id belongs to no running process when the clean-up looks.
    const pid_t ended = fork();
    if (ended == 0) _exit(0);
    waitpid(ended, nullptr, 0);
    const int living = getppid();
    // A temporary name is a file's name, a process id, perhaps a dash with hex digits, and .tmp;
    // names of another form stay. A file with such a name goes if its writer has ended or has our
    // own id, unless a lock is held on it.
    const struct {
        std::string name;
        bool isRemoved;
        bool isHeld = false;  // open and locked by its writer, which may be of another pid namespace
    } files[] = {
        {format("store.json.%d.tmp", ended), true},
        {format("store.json.%d-0123456789abcdef.tmp", ended), true},
        {format("Album_Photo_2.png.%d.tmp", getpid()), true},  // nothing is being written while the game starts
        {format("Album_Photo_3.png.%d-00ff00ff00ff00ff.tmp", getpid()), true},
        {format("store.json.%d.tmp", living), false},  // another copy of the game may be writing it
        {format("Album_Photo_4.png.%d-0123456789abcdef.tmp", ended), false, true},
        {format("Album_Photo_5.png.%d-0123456789abcdef.tmp", getpid()), false, true},
        {format("Album_Photo_6.png.%d.tmp", ended), false, true},
        {"store.json", false},
        {"store.json.tmp", false},
        {format("store.json.%dx.tmp", ended), false},
        {format("store.json.%d-.tmp", ended), false},
        {format("store.json.%d-XYZ.tmp", ended), false},
        {format("store.json.%d.tmp.png", ended), false},
        {format(".%d.tmp", ended), false},
        {"notes.txt", false},
    };
    std::vector<int> held;
    for (const auto& file : files) {
        std::ofstream(folder.path() / file.name) << "text";
        if (!file.isHeld) continue;
        // A flock belongs to the open file and not to the process, so another open of the same
        // file is refused the lock even in this process. The descriptor stays open until the
        // checks are done, as closing it drops the lock.
        held.push_back(open((folder.path() / file.name).c_str(), O_RDONLY | O_CLOEXEC));
        ASSERT_EQ(flock(held.back(), LOCK_EX | LOCK_NB), 0);
    }
    const auto folderOfThatName = folder.path() / format("Album_Photo_1.png.%d.tmp", ended);
    const auto fileInAFolder = folder.path() / "gallery" / format("Album_Photo_2.png.%d.tmp", ended);
    create_directories(folderOfThatName);
    create_directories(fileInAFolder.parent_path());
    std::ofstream(fileInAFolder) << "text";

    removeStaleTemporaryFiles(folder.path());
    for (const auto& file : files) EXPECT_NE(exists(folder.path() / file.name), file.isRemoved) << file.name;
    EXPECT_TRUE(exists(folderOfThatName) && exists(fileInAFolder)) << "only the folder's own files are looked at";
    EXPECT_THAT(errors, IsEmpty());
    for (const int descriptor : held) close(descriptor);
}

TEST_F(StoreFile, AFolderLockWaitsForAnotherProcessOnlySoLongAndSaysOnceThatItWentOnWithoutIt) {
    using std::chrono::milliseconds;
    const int other = open(folder.path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // Another open of the folder is locked apart from this process's own locks, as another process's would be.
    const auto isFree = [&] {
        const bool free = flock(other, LOCK_EX | LOCK_NB) == 0;
        // Gives the lock back, or the probe itself would keep the folder locked.
        if (free) flock(other, LOCK_UN);
        return free;
    };
    {
        const FolderLock alone(folder.path(), milliseconds(50));
        EXPECT_FALSE(isFree());
        const FolderLock inside(folder.path(), milliseconds(50));  // waits for nothing in the same process
        EXPECT_FALSE(isFree());
    }
    EXPECT_TRUE(isFree());
    // Had the inner lock waited out its 50 milliseconds in vain, there would be a report.
    EXPECT_THAT(errors, IsEmpty());

    ASSERT_EQ(flock(other, LOCK_EX), 0);
    for (int time = 0; time < 2; ++time) {
        const auto start = std::chrono::steady_clock::now();
        // Goes on without the lock after 50 milliseconds. The second round waits as long again but
        // adds no report.
        const FolderLock alone(folder.path(), milliseconds(50));
        const auto waited = std::chrono::steady_clock::now() - start;
        EXPECT_GE(waited, milliseconds(50));
        EXPECT_LT(waited, milliseconds(2000));
    }
    EXPECT_THAT(errors, ElementsAre(HasSubstr(folder.path().string())));
    close(other);
}

TEST_F(StoreFile, TwoCopiesOfTheGameOnOneFileKeepEachOthersChanges) {
    Store(file).save("start", 1);
    // Both have read start and nothing else, so neither knows what the other sets next.
    Store first(file);
    Store second(file);
    second.set("LastCompleteLevel", 6);
    second.set("Album_Photo_2", "Album_Photo_2.png");
    second.set("PhotosInGallery", 2);
    ASSERT_TRUE(second.flush());

    first.set("MyMultiLanguageID", 4);
    first.set("LastCompleteLevel", 3);  // a level finished before it knew of the other's
    first.erase("start");
    // The flush merges: it keeps what second wrote, adds first's own changes and removes start.
    // The 6 in the file stands against the 3, which was set without knowing of it.
    ASSERT_TRUE(first.flush());
    const Store::Values both{{"LastCompleteLevel", 6},
                             {"Album_Photo_2", "Album_Photo_2.png"},
                             {"PhotosInGallery", 2},
                             {"MyMultiLanguageID", 4}};
    EXPECT_EQ(Store(file).values(), both);
    EXPECT_EQ(first.values(), both);

    second.takeInChanges();
    EXPECT_EQ(second.values(), both);
    // Once it knows of it, a copy replaces a value as one alone would, with a lower number too.
    EXPECT_TRUE(first.save("LastCompleteLevel", 2));
    // second still holds 6 for the level, but as it hasn't changed that itself since, its flush
    // leaves the 2 in the file.
    second.set("Language", "fr");
    EXPECT_TRUE(second.flush());
    EXPECT_EQ(Store(file).getInt("LastCompleteLevel"), 2);
    EXPECT_EQ(Store(file).getString("Language"), "fr");
    EXPECT_FALSE(Store(file).values().contains("start")) << "erased by one, and left alone by the other";
}

}  // namespace
}  // namespace seaglow
