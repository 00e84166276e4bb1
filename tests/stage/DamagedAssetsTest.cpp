/*
 * Spoils asset files on disk, puts them to use on a stage and checks that the damage costs one
 * error line and, but for a font, leaves nothing to see. The functions at the top are the uses,
 * handed around as plain function pointers. The tests with tables write a full set of good assets
 * first, because a use may read several files and the others must be whole, and then let the
 * fixture swap in the spoilt content.
 */
#include <cstring>

#include "StageFixture.h"

namespace seaglow {
namespace {

using testing::Each;
using testing::ElementsAre;
using testing::HasSubstr;

void showPicture(Node& scene) { createSprite(&scene, "thing.png", 5, 5); }
void showParticles(Node& scene) { AddParticle(&scene, "thing.plist", {5, 5}, false, false, 0); }
void playSound(Node&) { EXPECT_FALSE(audio().isPlaying(audio().playEffect("thing.mp3", true))); }
void playTune(Node&) { audio().playMusic("thing.mp3"); }

// The result is used without a null check, so createSkeletonAnimation has to give back a skeleton
// that bears all of these calls even when its files cannot be read.
void showSkeleton(Node& scene) {
    Skeleton* skeleton = createSkeletonAnimation(&scene, "thing.json", "thing.atlas", 1, {0, 0}, 0);
    skeleton->addAnimation(1, "Lift", true);
    ShowSlot(skeleton, "body");
    skeleton->bonePosition("hand");
    skeleton->box();
}

class DamagedAssets : public StageFixture {
protected:
    /// Twice uses an asset whose file has that content, or is missing. The one line names the file, or `said`.
    void expectOneLineAndNothingElse(const std::string& file, const std::optional<std::string>& content,
                                     void (*use)(Node&), const std::string& said = "") {
        // Cases with the same file names follow one another in a test, so the stage and the
        // reports are emptied first. A line left from the case before would make ElementsAre below
        // count two.
        director().clear();
        director().replaceScene(std::make_unique<Scene>());
        forgetReports();
        reports.clear();
        remove(assetPath(file));
        // An empty string still counts as content and gives an empty file, while nullopt leaves
        // the file missing.
        if (content) writeAsset(file, *content);

        testing::internal::CaptureStderr();
        use(scene());
        // The second use must add no second line, as ElementsAre below accepts exactly one error
        // for both.
        use(scene());
        frames(2);
        EXPECT_THAT(look(30, 10).pixels, Each(Transparent));
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
        EXPECT_THAT(reports[Report::Error], ElementsAre(HasSubstr(said.empty() ? file : said)));
    }

    /// The content of `file` among a set of whole assets.
    std::string writeWholeAssets(const std::string& file) {
        writePicture("thing.png", Red);
        writeSound("thing.mp3");
        writeParticles("thing.plist", {{"burst", "1"}});
        writeSkeleton("thing");
        mydata = {};
        return *readFile(assetPath(file));
    }
};

TEST_F(DamagedAssets, MissingEmptyCutShortOrOfAnotherKind) {
    const std::pair<std::string, void (*)(Node&)> assets[] = {
        {"thing.png", showPicture},     {"thing.mp3", playSound},     {"thing.mp3", playTune},
        {"thing.plist", showParticles}, {"thing.json", showSkeleton}, {"thing.atlas", showSkeleton},
        {"page.png", showSkeleton},
    };
    for (const auto& [file, use] : assets) {
        // Pictures get the bytes of a sound and the rest get those of a picture, so the
        // replacement is of the wrong kind for each.
        const std::string other = writeWholeAssets(file.ends_with(".png") ? "thing.mp3" : "thing.png");
        const std::string whole = writeWholeAssets(file);
        const std::pair<const char*, std::optional<std::string>> damages[] = {
            {"missing", std::nullopt},
            {"empty", ""},
            {"cut short", whole.substr(0, whole.size() / 2)},
            {"other", other}};
        for (const auto& [damage, content] : damages) {
            SCOPED_TRACE(file + ", " + damage);
            expectOneLineAndNothingElse(file, content, use);
        }
    }
}

TEST_F(DamagedAssets, WholeButMakingNoSense) {
    // `good` has to occur in the whole file, for a failed find gives npos and makes replace throw.
    // The bad region [20, 0, -10, 10] runs back from 20 to 10 and spans the same columns as the
    // good one, yet has to be refused.
    const struct {
        std::string file, good, bad;
        void (*use)(Node&);
    } cases[] = {
        {"thing.plist", "<string>1<", "<string>many<", showParticles},
        {"thing.plist", "emitters", "others", showParticles},
        {"thing.json", R"("parent": null)", R"("parent": "hand")", showSkeleton},
        {"thing.json", R"("green": [5, 5])", R"("blue": [5, 5])", showSkeleton},
        {"thing.json", "[1, 0, 40]", "[1]", showSkeleton},
        {"thing.json", R"("duration": 1)", R"("duration": "long")", showSkeleton},
        {"thing.atlas", "[0, 0, 10, 10]", "7", showSkeleton},
        // Regions that lead out of the page.
        {"thing.atlas", "[10, 0, 10, 10]", "[15, 0, 10, 10]", showSkeleton},
        {"thing.atlas", "[0, 0, 10, 10]", "[0, -1, 10, 10]", showSkeleton},
        {"thing.atlas", "[10, 0, 10, 10]", "[20, 0, -10, 10]", showSkeleton},
    };
    for (const auto& [file, good, bad, use] : cases) {
        SCOPED_TRACE(bad);
        std::string content = writeWholeAssets(file);
        content.replace(content.find(good), good.size(), bad);
        expectOneLineAndNothingElse(file, content, use);
    }
}

TEST_F(DamagedAssets, NoNameLeadsOutOfTheAssetFolder) {
    writeWholeAssets("page.png");
    const std::string outside[] = {"../assets/page.png", assetPath("page.png").string(), "./page.png", "..", "."};
    for (const std::string& name : outside) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(files().exists(name));
        reports.clear();
        EXPECT_FALSE(files().findAsset(name));
        EXPECT_THAT(reports[Report::Error], ElementsAre(HasSubstr("leads out of the asset folder")));
    }
    EXPECT_TRUE(files().exists("page.png"));

    // Whichever asset the name comes from, it is held to that.
    const struct {
        std::string file, good, bad;
        void (*use)(Node&);
    } names[] = {
        {"thing.atlas", "\"page.png", "\"../assets/page.png", showSkeleton},
        {"thing.atlas", "\"page.png", "\"" + assetPath("page.png").string(), showSkeleton},
        {"thing.plist", ">particle.png", ">../assets/particle.png", showParticles},
        {"thing.plist", ">particle.png", ">" + assetPath("particle.png").string(), showParticles},
    };
    for (const auto& [file, good, bad, use] : names) {
        SCOPED_TRACE(bad);
        std::string content = writeWholeAssets(file);
        content.replace(content.find(good), good.size(), bad);
        // `bad` starts with the delimiter that was matched in the file. Without it the bare name
        // is left, as the report has to quote it.
        expectOneLineAndNothingElse(file, content, use, bad.substr(1) + "\": its name leads out of the asset folder");
    }
}

TEST_F(DamagedAssets, DamagedPixelsComeToLightWhenThePictureIsFirstDrawn) {
    std::string content = writeWholeAssets("thing.png");
    // In a PNG the data of a chunk follows its four-letter type, so the compressed pixels begin at
    // find + 4. Four bytes replace four, which leaves the chunk length and the header with the
    // picture's size intact; decoding the pixels is what fails.
    writeAsset("thing.png", content.replace(content.find("IDAT") + 4, 4, "junk"));
    showPicture(scene());
    for (int time = 0; time < 2; ++time) EXPECT_EQ(pixel(5, 5), Transparent);
    EXPECT_THAT(reports[Report::Error], ElementsAre(HasSubstr("thing.png")));
}

TEST_F(DamagedAssets, ASystemFontStandsInForAFontFile) {
    writeAsset("thing.ttf", "no font");
    EXPECT_GT(add<Label>("Text", Font::file("thing.ttf", 20))->size().width, 0);
    EXPECT_THAT(reports[Report::Error], ElementsAre(HasSubstr("thing.ttf")));
}

}  // namespace
}  // namespace seaglow
