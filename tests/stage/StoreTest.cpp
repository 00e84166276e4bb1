#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cfloat>
#include <climits>
#include <csignal>

#include "StageFixture.h"

namespace seaglow {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

class StoreFile : public testing::Test {
protected:
    StoreFile() {
        forgetReports();
        setReportSink([this](Report, const std::string& text) { errors.push_back(text); });
    }
    ~StoreFile() override { setReportSink(nullptr); }

    /// Saves a long text in a process that may write only 100 bytes of a file, and gives its wait status.
    int saveWithLittleRoom(sighandler_t whenFull) const {
        const pid_t child = fork();
        if (child == 0) {
            const rlimit noCore{0, 0};
            const rlimit littleRoom{100, 100};
            setrlimit(RLIMIT_CORE, &noCore);
            setrlimit(RLIMIT_FSIZE, &littleRoom);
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
    const Store::Values expected{{"big", INT_MAX}, {"small", INT_MIN}, {"float", FLT_MAX}};
    EXPECT_EQ(Store(file).values(), expected);
}

TEST_F(StoreFile, AFlushWithNothingChangedWritesNothing) {
    Store store(file);
    store.save("count", 1);
    remove(file);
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
    EXPECT_THAT(kept, testing::IsSupersetOf(contents));
}

TEST_F(StoreFile, AProcessKilledOrADiskFilledDuringAFlushLeavesTheOldOne) {
    Store(file).save("text", "old");
    const int killed = saveWithLittleRoom(SIG_DFL);
    EXPECT_TRUE(WIFSIGNALED(killed) && WTERMSIG(killed) == SIGXFSZ);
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
    EXPECT_FALSE((Image{1, 1, {White}}.savePng(obstacle / "photo.png")));
    EXPECT_THAT(errors, ElementsAre(HasSubstr("a file")));

    remove(obstacle);
    EXPECT_TRUE(store.flush());
    EXPECT_EQ(Store(obstacle / "store.json").getInt("count"), 2);
}

TEST_F(StoreFile, ANewFileTakesTheFirstFreeNameAndOverwritesNothing) {
    create_directory(folder.path() / "a");
    std::ofstream(folder.path() / "b") << "old";
    std::string cause;
    EXPECT_EQ(writeNewFile(folder.path(), {"a", "b", "c", "d"}, "new", cause), folder.path() / "c");
    EXPECT_EQ(readFile(folder.path() / "b"), "old");
    EXPECT_EQ(readFile(folder.path() / "c"), "new");

    EXPECT_FALSE(writeNewFile(folder.path(), {"a", "b", "c"}, "newer", cause));
    EXPECT_EQ(cause, "a to c are all taken");
    EXPECT_FALSE(writeNewFile(folder.path() / "b", {"x"}, "newer", cause)) << "a folder that is a file";
    EXPECT_EQ(cause, "Not a directory");
    std::vector<std::string> left;
    for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
        left.push_back(entry.path().filename());
    EXPECT_THAT(left, testing::UnorderedElementsAre("a", "b", "c")) << "no temporary file is left";
    EXPECT_THAT(errors, IsEmpty()) << "the caller says why";
}

TEST_F(StoreFile, AtStartUpOnlyTheTemporaryFilesOfEndedWritersAreRemoved) {
    const pid_t ended = fork();
    if (ended == 0) _exit(0);
    waitpid(ended, nullptr, 0);
    const int living = getppid();
    const struct {
        std::string name;
        bool isRemoved;
    } files[] = {
        {format("store.json.%d.tmp", ended), true},
        {format("Album_Photo_2.png.%d.tmp", getpid()), true},  // nothing is being written while the game starts
        {format("store.json.%d.tmp", living), false},          // another copy of the game may be writing it
        {"store.json", false},
        {"store.json.tmp", false},
        {format("store.json.%dx.tmp", ended), false},
        {format("store.json.%d.tmp.png", ended), false},
        {format(".%d.tmp", ended), false},
        {"notes.txt", false},
    };
    for (const auto& file : files) std::ofstream(folder.path() / file.name) << "text";
    const auto folderOfThatName = folder.path() / format("Album_Photo_1.png.%d.tmp", ended);
    const auto fileInAFolder = folder.path() / "gallery" / format("Album_Photo_2.png.%d.tmp", ended);
    create_directories(folderOfThatName);
    create_directories(fileInAFolder.parent_path());
    std::ofstream(fileInAFolder) << "text";

    removeStaleTemporaryFiles(folder.path());
    for (const auto& file : files) EXPECT_NE(exists(folder.path() / file.name), file.isRemoved) << file.name;
    EXPECT_TRUE(exists(folderOfThatName) && exists(fileInAFolder)) << "only the folder's own files are looked at";
    EXPECT_THAT(errors, IsEmpty());
}

}  // namespace
}  // namespace seaglow
