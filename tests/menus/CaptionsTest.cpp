/*
 * Checks that the captions of popups, photo and album stay on the solid parts of their panels,
 * once for each language under test. Each test opens a screen and calls expectOnTheirPanels(),
 * which finds the visible labels and passes each with its panel to liesOn(). That function
 * compares them pixel by pixel, so transparent corners and holes in a panel count as outside.
 */
#include <gtest/gtest.h>

#include "Check_Reward_Popup.h"
#include "ExitPopup.h"
#include "Shortcuts.h"
#include "render/RenderTexture.h"
#include "storage/Files.h"
#include "storage/Store.h"

namespace seaglow {
namespace {

using enum Check_Reward_Popup::popupType;

/// Whether the label has ink, and all of it lies on solid parts of the panel's picture.
testing::AssertionResult liesOn(Label& label, const Sprite& panel) {
    const Image picture = Image::loadPng(files().find(panel.picture()).value()).value();
    RenderTexture paper(static_cast<int>(Board.width), static_cast<int>(Board.height));
    paper.render(label);
    const Image ink = paper.read();
    bool hasInk = false;
    for (int row = 0; row < ink.height; ++row) {
        for (int column = 0; column < ink.width; ++column) {
            // Faint edge pixels are not ink; from half opacity on, a pixel has to lie on the
            // panel.
            if (ink.at(column, row).a < 128) continue;
            hasInk = true;
            // The label is drawn in its parent's coordinates, so a pixel goes from there to the
            // world and then into the panel's picture. Rows are flipped because images count from
            // the top.
            const glm::ivec2 place = panel.toLocal(label.parent()->toWorld({column, ink.height - 1 - row}));
            const bool within = place.x >= 0 && place.x < picture.width && place.y >= 0 && place.y < picture.height;
            if (!within || picture.at(place.x, picture.height - 1 - place.y).a < 250) {
                return testing::AssertionFailure() << '"' << label.text() << "\" runs off " << panel.picture();
            }
        }
    }
    // A label that draws nothing fails too, as it would if the font lacked its letters.
    return hasInk ? testing::AssertionSuccess() : testing::AssertionFailure() << "no ink on " << panel.picture();
}

/// English has the game's fonts, and every other language the system's.
class Captions : public testing::TestWithParam<const char*> {
protected:
    void expectOnTheirPanels(int expectedLabels, const std::string& step) {
        game.mark(GetParam() + (" " + step));
        int labels = 0;
        for (const Driver::Shown& shown : game.nodes()) {
            auto* label = dynamic_cast<Label*>(shown.node);
            if (!label) continue;
            ++labels;
            // Only the album's counter is not a child of its panel.
            auto* panel = dynamic_cast<Sprite*>(label->parent());
            if (!panel) panel = dynamic_cast<Sprite*>(game.find("Album_Frame1.png").value().node);
            EXPECT_TRUE(liesOn(*label, *panel)) << step;
        }
        // The exact count catches a caption that is missing altogether, which the loop alone would
        // pass over.
        EXPECT_EQ(labels, expectedLabels) << step;
    }

    template <class Popup>
    Popup* openAlone() {
        // Opening the level selection anew clears away the popup of the previous step, which would
        // add to the count.
        openLevelSelection(game);
        return game.layer<Layer>()->addChild(Popup::create(), 1000);
    }

    Driver game{{.language = GetParam()}};
};

TEST_P(Captions, OfTheStoriesLieOnThePanel) {
    for (int level = 1; level <= LevelCount; ++level) {
        for (const auto kind : {popupStoryStart, popupStoryEnd}) {
            openAlone<Check_Reward_Popup>()->createPopup(level, kind, false);
            expectOnTheirPanels(1, "story");
        }
    }
    openAlone<Check_Reward_Popup>()->createPopup(0, popupLevelStory, false);
    for (int page = 1; page <= 4; ++page) {
        game.waitFor(format("LevelStory_%d.png", page));
        expectOnTheirPanels(1, "page");
    }
}

TEST_P(Captions, OfTheQuestionsAndTheRewardLieOnTheirPanels) {
    openAlone<Check_Reward_Popup>()->createPopup(3, popupSkipInstruction, 3, 2, false);
    expectOnTheirPanels(3, "skip");
    game.tapWhenReady("YES");
    game.wait(2);
    expectOnTheirPanels(4, "reward");
    openAlone<ExitPopup>();
    expectOnTheirPanels(1, "exit");
}

TEST_P(Captions, OfPhotoAndAlbumLieOnTheirPanels) {
    AlbumView::CapturePhoto();
    game.wait(0.6);
    expectOnTheirPanels(2, "instant photo");
    // Hard links give the album 888 photos without copying the picture, so that its counter has to
    // fit three-digit numbers.
    for (int number = 2; number <= 888; ++number) {
        create_hard_link(photoPath(game.saveFolder(), 1), photoPath(game.saveFolder(), number));
    }
    store().set("Album_Photo_888_Date", "28/12/2088");
    openAlbum(game);
    game.tap(game.placeOf("Album_Previous.png"));
    expectOnTheirPanels(5, "album");  // with the two of the album button beneath
}

// The language becomes the suffix of the test name, which may hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Language, Captions, testing::Values("en", "fr"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
}  // namespace seaglow
