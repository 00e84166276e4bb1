/*
 * Plays the makeup level as a player would and checks what it paints, shows, sounds and saves.
 * Each test gets a Driver already opened at level 5, gets past the story and then works the tools
 * through the shared walkthrough helpers. Two measures carry the picture checks: strayPixels
 * compares a paint layer with the pattern file of an item, and changedPixels compares two
 * screenshots. The paint layers are globals that outlive a single visit to the level, so one test
 * opens the level twice to see that they start clean.
 */
#include <gmock/gmock.h>

#include "Level5.h"
#include "PaintBuffer.h"
#include "Toolkit.h"
#include "Walkthroughs.h"
#include "storage/Files.h"
#include "storage/Store.h"

namespace seaglow::makeup {
namespace {

using testing::IsEmpty;

// Spans x from 100 to 540 and y from 330 to 670. It is both the part of the screenshots that is
// compared and the area of a stroke meant to cover any of the four patterns whole.
constexpr Rect Face{100, 330, 440, 340};

/// A painted tool, its layer, and the place on the canvas of its pattern's centre.
struct Painted {
    Tool tool;
    // A reference, so a copy of a row, as the first test makes, still reads the live layer and not
    // its state at the time of copying.
    const PaintBuffer& layer;
    glm::ivec2 centre;
};

const std::array<Painted, 4> PaintedTools{{{Liner, EyeLiner_Buffer, {286, 669}},
                                           {Shadow, EyeShadow_Buffer, {274, 695}},
                                           {Blusher, Blush_Buffer, {314, 565}},
                                           {Lipstick, Lips_Buffer, {302, 537}}}};

// The channel that differs most decides, alpha included: 100 against 108 is alike, 100 against 109
// is not.
bool looksAlike(Colour one, Colour other) {
    return std::max({std::abs(one.r - other.r), std::abs(one.g - other.g), std::abs(one.b - other.b),
                     std::abs(one.a - other.a)}) <= 8;
}

/// Pixels of the whole canvas in which the layer is not the item's pattern. Unless `bareCounts`, a pixel that still
/// shows the bare face is left out of the count.
int strayPixels(const Painted& painted, int item, bool bareCounts = true) {
    const Image pattern = *Image::loadPng(*files().find(getFormatedString(painted.tool.look, item)));
    int strays = 0;
    for (int x = 0; x < CanvasWidth; ++x) {
        for (int y = 0; y < CanvasHeight; ++y) {
            const int column = x - painted.centre.x + pattern.width / 2;
            // The canvas counts y upwards and the picture counts rows downwards. With a pattern 10
            // high centred at y = 565, y = 569 gives row 0 and y = 560 gives row 9.
            const int row = painted.centre.y + pattern.height / 2 - 1 - y;
            const bool inside = column >= 0 && column < pattern.width && row >= 0 && row < pattern.height;
            const Colour shown = painted.layer.at(x, y);
            // Bare lips have a colour of their own, while the other layers are transparent where
            // nothing is painted. The layer is recognised by its address, which works because
            // Painted refers to the global itself.
            const Colour bare = &painted.layer == &Lips_Buffer ? Lips_Buffer_Orgnl.at(x, y) : Transparent;
            if (!looksAlike(shown, inside ? pattern.at(column, row) : Transparent) &&
                (bareCounts || !looksAlike(shown, bare))) {
                ++strays;
            }
        }
    }
    return strays;
}

/// Pixels of a part of the board in which two screenshots differ.
int changedPixels(const Image& before, const Image& after, const Rect& part = Face) {
    int changed = 0;
    for (int x = static_cast<int>(part.x); x < static_cast<int>(part.right()); ++x) {
        // Screenshot rows run from the top down, so the upper edge of the part gives the first row
        // and its lower edge the row to stop before.
        for (int row = static_cast<int>(Board.top() - part.top()); row < static_cast<int>(Board.top() - part.y);
             ++row) {
            changed += looksAlike(before.at(x, row), after.at(x, row)) ? 0 : 1;
        }
    }
    return changed;
}

class Level5 : public testing::Test {
protected:
    // Runs after each test, so a name the game asked for in vain fails the test even if its own
    // checks pass.
    void TearDown() override { EXPECT_THAT(game.names("missing"), IsEmpty()); }

    /// Once the sparkles have gone.
    Image look() {
        game.wait(5);
        return game.screenshot();
    }
    // The level must already be on its way to the reward. Only ticks at full opacity count, hence
    // the wait: one that is still fading in would be missed.
    int ticksOnReward() {
        game.waitFor("OK");
        game.wait(2.5);
        return static_cast<int>(std::ranges::count_if(game.nodes(), [](const Driver::Shown& shown) {
            return shown.name == "Reward_Right.png" && shown.opacity == 255;
        }));
    }

    Driver game{{.level = 5}};
};

TEST_F(Level5, IsPlayedToItsEndAndStartsCleanTheNextTime) {
    playLevel5(game);
    EXPECT_EQ(store().getInt("LastCompleteLevel"), 5);
    EXPECT_TRUE(game.heard("lipstick Rubbing.mp3"));
    EXPECT_EQ(game.count("sound", "Play button sound.mp3"), 6) << "one for each tick";
    // The playthrough's picks.
    for (const auto& [painted, item] :
         {std::pair{PaintedTools[0], 1}, {PaintedTools[1], 2}, {PaintedTools[2], 3}, {PaintedTools[3], 2}}) {
        // With bareCounts off, pattern pixels the strokes did not reach are forgiven, but paint
        // outside the pattern or in another item's colours is not.
        EXPECT_EQ(strayPixels(painted, item, false), 0) << painted.tool.name << " outside its pattern";
    }

    game.openLevel(5);
    hearStory(game);
    // The same game opens the level again, so paint left from the first visit would still be in
    // these layers. A greatest value of 0 in each column means that the whole layer is empty.
    for (const PaintBuffer* layer : {&EyeLiner_Buffer, &EyeShadow_Buffer, &Blush_Buffer}) {
        EXPECT_TRUE(
            std::ranges::all_of(layer->columns, [](const auto& column) { return std::ranges::max(column) == 0; }));
    }
    EXPECT_TRUE(Lips_Buffer.columns == Lips_Buffer_Orgnl.columns);
    game.tapWhenReady("setting_skip.png");
    EXPECT_EQ(ticksOnReward(), 0);
}

TEST_F(Level5, EveryItemShowsOnHerFaceAndItsNoneItemTakesItOff) {
    hearStory(game);
    const Image bare = look();
    for (const Tool& tool : Tools) {
        SCOPED_TRACE(tool.name);
        openTool(game, tool);
        // Holds for the later tools too, because the "none" item of the tool before must have
        // brought the bare face back.
        Image before = bare;
        for (int item = 1; item <= (tool.picture == Lipstick.picture ? 7 : 8); ++item) {
            pickItem(game, tool, item);
            if (tool.brush) paint(game, tool, item, tool.area);
            const Image after = look();
            game.mark(format("%s %d", tool.name, item));
            // Compared with the item before, not with the bare face, so a pick that leaves the old
            // item showing fails from the second item on.
            EXPECT_GT(changedPixels(before, after), 1000) << "item " << item;
            before = after;
        }
        EXPECT_EQ(game.find("MU_Down.png")->opacity, 150);
        press(game, "MU_Up.png");
        press(game, "MU_Up.png");
        press(game, "Common_NON.png");
        const Image none = look();
        game.mark(std::string(tool.name) + " none");
        EXPECT_EQ(changedPixels(bare, none), 0);
        EXPECT_TRUE(game.sees(tool.picture));
    }
}

TEST_F(Level5, ABrushThatComesBackPaintsItsOwnPatternAndNothingElse) {
    hearStory(game);
    for (const Painted& painted : PaintedTools) {
        openTool(game, painted.tool);
        pickItem(game, painted.tool, 2);
    }
    for (const Painted& painted : PaintedTools) {
        SCOPED_TRACE(painted.tool.name);
        openTool(game, painted.tool);
        // Shows that the layer does not hold the pattern yet, so the zero below is the work of the
        // stroke. Here bareCounts is on, and an unpainted pixel inside the pattern counts as a
        // stray as well.
        EXPECT_GT(strayPixels(painted, 2), 1000);
        paint(game, painted.tool, 2, Face);
        EXPECT_EQ(strayPixels(painted, 2), 0);
    }
}

TEST_F(Level5, OnlyAStrokeThatPaintsTicksItsTool) {
    hearStory(game);
    useTool(game, Lenses, 1);
    openTool(game, Blusher);
    pickItem(game, Blusher, 1);
    // At y = 200 the brush is well below the face, whose area starts at 330, so it leaves no
    // blush. The one tick expected comes from the lenses.
    paint(game, Blusher, 1, {500, 200, 50, 0});
    game.tapWhenReady("setting_skip.png");
    EXPECT_EQ(ticksOnReward(), 1);
}

TEST_F(Level5, ResetBaresHerFaceAndGivesTheToolBackButKeepsTheTicks) {
    hearStory(game);
    const Image bare = look();
    for (const Tool& tool : Tools) useTool(game, tool, 2);
    // Without this the same check after the reset would prove nothing, since the lipstick might
    // never have left its place.
    ASSERT_FALSE(game.sees(Lipstick.picture));

    game.mark("all on");
    press(game, "Common_Reset_Button.png");
    const Image reset = look();
    game.mark("reset");
    EXPECT_EQ(changedPixels(bare, reset), 0);
    EXPECT_TRUE(game.sees(Lipstick.picture));
    EXPECT_FALSE(game.sees("MU_Penal_LIPS02.png"));
    game.tapWhenReady("setting_done.png");
    EXPECT_EQ(ticksOnReward(), 6);
}

TEST_F(Level5, TheNextButtonPulsesWhenAllIsDoneThenSavesThePaintAndEndsTheLevel) {
    hearStory(game);
    for (const Tool& tool : {Liner, Shadow, Blusher, Lipstick, Lashes, Lenses}) useTool(game, tool, 1);
    game.wait(0.5);
    EXPECT_TRUE(game.heard("Level complete particle.mp3"));
    EXPECT_TRUE(game.find("Common_Setting_next.png")->node->runsAction());

    game.tapWhenReady("Common_Setting_next.png");
    EXPECT_EQ(ticksOnReward(), 6);
    const auto lips = Image::loadPng(game.saveFolder() / "Makeup_Photo_Lips.png");
    ASSERT_TRUE(lips);
    EXPECT_TRUE(looksAlike(lips->at(334, CanvasHeight - 1 - 504), Lips_Buffer.at(334, 504)));
    // Rules out that the comparison above matched two transparent pixels. That comparison turns y
    // = 504 into a row counted from the top of the saved picture.
    EXPECT_EQ(Lips_Buffer.at(334, 504).a, 255);
    for (const char* kind : {"Blush", "EyeLash", "EyeLiner", "EyeShadow", "EyeBrow"}) {
        EXPECT_TRUE(Image::measurePng(game.saveFolder() / format("Makeup_Photo_%s.png", kind))) << kind;
    }

    acceptReward(game);
    hearStory(game);
    press(game, "Common_Setting_next.png");
    EXPECT_FALSE(game.sees("OK")) << "a second reward";
    game.waitForScene("LevelScreen");
}

TEST_F(Level5, HiddenPanelsStayAwayThroughAStrokeAndComeBackWithTheLastToolsPanel) {
    hearStory(game);
    openTool(game, Lipstick);
    pickItem(game, Lipstick, 1);
    press(game, "Common_show.png");
    // The stroke is made while the panels are hidden, because its end must not bring them back;
    // only the button may.
    paint(game, Lipstick, 1, Mouth);
    game.mark("panels hidden");
    EXPECT_FALSE(game.sees("MU_panel.png"));
    EXPECT_FALSE(game.sees("MU_side-panel.png"));
    press(game, "Common_hide.png");
    EXPECT_TRUE(game.sees("MU_panel.png"));

    // Also over another page of the carousel, where its brush must still be within reach.
    press(game, "MU_previos.png");
    press(game, "Common_show.png");
    press(game, "Common_hide.png");
    pickItem(game, Lipstick, 2);
    EXPECT_TRUE(game.sees("MU_Penal_LIPS02.png"));
}

TEST_F(Level5, APickLocksItsPanelButLensesCanBeTriedAtOnce) {
    hearStory(game);
    for (const Tool& tool : {Lenses, Lashes}) {
        openTool(game, tool);
        // Two taps with no wait between them: the second lens replaces the first, while the lashes
        // stay at item 1 because the first pick still holds the panel.
        for (const int item : {1, 2}) game.tap(game.placeOf(getFormatedString(tool.thumbnail, item)));
    }
    EXPECT_TRUE(game.sees("MU_EYEBall_R_02.png"));
    EXPECT_TRUE(game.sees("MU_EYELash01.png"));
}

TEST_F(Level5, APickDuringAPageTurnLeavesNoItemHalfGrown) {
    hearStory(game);
    openTool(game, Lenses);
    game.tap(game.placeOf("MU_Down.png"));
    // Short enough that the page is still turning when the pick comes.
    game.wait(0.05);
    press(game, "MU_EYEBall_Thumb4.png");
    EXPECT_EQ(game.find("MU_EYEBall_Thumb5.png")->node->scale(), Vec2(1, 1));
}

TEST_F(Level5, ASecondFingerCannotStrandTheBrush) {
    hearStory(game);
    openTool(game, Shadow);
    pickItem(game, Shadow, 1);
    for (const char* other : {"MU_Penal_EyESHadow02.png", "MU_next.png"}) {
        game.down(game.placeOf(other), 1);
        // Finger 1 is already down on another control when the brush is grabbed, and it lifts
        // first. The brush must be back within 1.6 s, and the next round needs it there, hence the
        // ASSERT.
        game.down(game.placeOf("MU_Shadow_brush01.png"));
        game.up(1);
        game.up();
        game.wait(1.6);
        ASSERT_TRUE(game.sees("MU_panel.png") && game.sees("MU_Shadow_brush01.png")) << other;
    }
}

TEST_F(Level5, HerEyesFollowAFingerUntilItLifts) {
    hearStory(game);
    const Vec2 rest = game.placeOf("EYE_ball_L_df.png");
    game.down({312, 770});
    game.move({612, 770});
    // The finger went 300 to the right and the eye follows by 0.0085 of that, which is 2.55.
    EXPECT_NEAR(game.placeOf("EYE_ball_L_df.png").x - rest.x, 2.55, 0.01);
    game.up();
    EXPECT_EQ(game.placeOf("EYE_ball_L_df.png"), rest);
}

}  // namespace
}  // namespace seaglow::makeup
