/*
 * Runs the helpers for sprites, effects, timed actions, physics bodies, loading screens, counters,
 * texts and touch against a simulated stage. A timed test puts nodes on the stage with add, starts
 * an effect or action, moves time on with pass (seconds) or frames (60 to a second), and then
 * reads the node's state. The language tests work through shared variables instead: they set
 * LanguageID, deviceLanguage or towerPositions and watch what the next call makes of them.
 */
#include <box2d/box2d.h>

#include <climits>

#include "KtActions.h"
#include "Language.h"
#include "MyEffect.h"
#include "Screen.h"
#include "StageFixture.h"

namespace seaglow {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

using Toolkit = StageFixture;

TEST_F(Toolkit, OnlyASpriteOnALayerTakesTheScreenFit) {
    // The expected fit is the window divided by 768x1024 when upright and by 1024x768 when wide:
    // 1536/768 = 2 and 3072/1024 = 3, then 2048/1024 = 2 and 768/768 = 1.
    for (const auto& [window, fit] : {std::pair{Size{1536, 3072}, Vec2{2, 3}}, {{2048, 768}, {2, 1}}}) {
        director().setDesignSize(window);
        Sprite* onLayer = createSprite(add<Layer>(), "any.png", 0, 0);
        EXPECT_EQ(onLayer->scale(), fit);
        // A sprite on a sprite keeps scale 1, since it already inherits its parent's fit and would
        // otherwise be stretched twice. A label takes the fit even there.
        EXPECT_EQ(createSprite(onLayer, "any.png", 0, 0)->scale(), Vec2(1));
        EXPECT_EQ(createLabelSystem(onLayer, "Text", "Arial", 0, 0, 20, Red, 1)->scale(), fit);
    }
}

TEST_F(Toolkit, PulsesAndJelliesHaveAbsoluteScales) {
    const struct {
        const char* name;
        void (*start)(Sprite*);
        Vec2 afterAFifth, atTheEnd;
    } cases[] = {
        {"once", [](Sprite* node) { ScaleInOutEffectOnce(node); }, {1.1, 1.1}, {1, 1}},
        {"for ever", [](Sprite* node) { ScaleInOutEffect(node); }, {0.8, 0.8}, {1.1, 1.1}},
        {"own scale", [](Sprite* node) { ScaleInOutEffect(node, 1); }, {0.6, 0.6}, {0.7, 0.7}},
        {"tap", [](Sprite* node) { TapEffect(node); }, {0.982, 0.982}, {1, 1}},
        {"bouncing", [](Sprite* node) { MyEffect::BouncingJelly(node, 0.1, 0.1); }, {1.2, 0.9}, {1, 1}},
        {"smart", [](Sprite* node) { MyEffect::SmartJelly(node, 1, 0.2); }, {1, 0.4}, {1, 1}},
        {"simple", [](Sprite* node) { MyEffect::SimpleJelly(node, 0.1, 0); }, {1, 1.2}, {1, 1}},
        {"shaking", [](Sprite* node) { MyEffect::ShakingJelly(node, 0.1, 0); }, {1, 0.85}, {1.1, 0.85}},
    };
    for (const auto& [name, start, afterAFifth, atTheEnd] : cases) {
        auto* sprite = add<Sprite>();
        // Starting at 0.6 tells absolute scales from relative ones: an effect that multiplied the
        // node's own scale would end "once" at 0.6, not 1.
        sprite->setScale(0.6);
        start(sprite);
        pass(0.2);
        EXPECT_THAT(sprite->scale(), IsAt(afterAFifth)) << name;
        // The second reading is at 0.2 + 2.3 = 2.5 seconds. Rows that do not end at 1 are caught
        // at that moment, so changing either wait changes their expected values.
        pass(2.3);
        EXPECT_THAT(sprite->scale(), IsAt(atTheEnd)) << name;
    }
}

TEST_F(Toolkit, AToolFliesBackAfterItsDelay) {
    Node* tool = add();
    MoveToPositionEffect(tool, {100, 50}, 0.3);
    pass(0.3);
    EXPECT_THAT(tool->position(), IsAt(Vec2{0, 0}));
    pass(1);
    EXPECT_EQ(tool->position(), Vec2(100, 50));

    Node* onPanel = add();
    onPanel->setVisible(false);
    ToolBackToPositionEffect(tool, onPanel, {0, 0}, 0.5);
    // The panel's node appears on frame 90, at 1.5 seconds: 30 frames of delay and 60 more. By
    // then the tool itself is outside the scene's box.
    frames(89);
    EXPECT_FALSE(onPanel->isVisible());
    frames(1);
    EXPECT_TRUE(onPanel->isVisible());
    EXPECT_FALSE(scene().box().contains(tool->position()));
}

TEST_F(Toolkit, ValueStepsActBetweenTheirNeighbours) {
    Node* node = add();
    // The value steps take no time, so all three act in the frame that ends the first wait, frame
    // 60, and the whole sequence is over after 90.
    node->run(
        sequence(wait(1), KtZorderLocal::create(5), KtTagChange::create(1), KtZorderGlobal::create(6), wait(0.5)));
    const auto values = [&] { return std::tuple(node->z(), node->tag(), node->globalZ()); };
    frames(59);
    EXPECT_EQ(values(), std::tuple(0, Node::NoTag, 0));
    frames(1);
    EXPECT_EQ(values(), std::tuple(5, 1, 6));
    frames(30);
    EXPECT_FALSE(node->runsAction());
}

TEST_F(Toolkit, ASoundStepIsCutOffAtItsEndButNotWhenItIsDropped) {
    writeSound("rub.mp3");
    Node* node = add();
    for (const bool dropped : {false, true}) {
        auto step = KtSoundAction::create("rub.mp3", 0.5, 1);
        const KtSoundAction* sound = step.get();
        // The longer move keeps the group running past the sound's 0.5 seconds, so the cut at
        // frame 30 comes from the step's own end and not from the end of the whole action. The raw
        // pointer was taken before this move because the step is handed over here.
        node->run(together(std::move(step), moveBy(2, {10, 0})));
        frames(29);
        const SoundId id = sound->getID();
        EXPECT_TRUE(audio().isPlaying(id));
        // Dropped one frame before its end, the step never reaches the point where it would stop
        // the sound, so the sound plays on.
        if (dropped) node->stopActions();
        frames(1);
        EXPECT_EQ(audio().isPlaying(id), dropped);
    }
}

TEST_F(Toolkit, ABoxFallsOntoAWall) {
    writePicture("crate.png", Red, 64, 32);
    b2World world({0, -10});
    AddWall(&world, 200, 16, 300, 100);
    b2Body* box = AddBox(&world, &scene(), "crate.png", 320, 400);
    b2Body* ghost = AddBodyUsingShapes(&world, add(), "shapes", 320, 400, true);
    b2Body* fixed = AddBodyUsingShapes(&world, add(), "shapes", 320, 400, false);
    // Five simulated seconds are enough for the crate to drop from 400 and come to rest.
    for (int step = 0; step < 300; ++step) world.Step(1 / 60.F, 8, 3);
    EXPECT_NEAR(box->GetPosition().x * 32, 320, 1);
    // Bodies are in metres, at 32 pixels each. The wall's centre is at 100 and its top 16 higher,
    // and the 32 pixel high crate rests with its centre another 16 above that, at 132. The
    // tolerance covers the small gap or overlap Box2D leaves between touching shapes.
    EXPECT_NEAR(box->GetPosition().y * 32, 100 + 16 + 16, 1);
    EXPECT_EQ(box->GetUserData().pointer, reinterpret_cast<std::uintptr_t>(scene().children().back().get()));
    // The last argument decides whether a body moves: the one made with true falls straight
    // through the wall, the one made with false stays at 400.
    EXPECT_LT(ghost->GetPosition().y, 0);
    EXPECT_EQ(fixed->GetPosition().y * 32, 400);
}

TEST_F(Toolkit, TheLoadingScreenHasATitleForEachLanguageThatCanBePicked) {
    files().setSearchPaths({SEAGLOW_BUILT_ASSETS});
    int titles = 0;
    // LanguageID itself is the loop counter, so each round builds the screen for another language.
    for (LanguageID = 0; LanguageID < 55; ++LanguageID) {
        AddLoadingScreen(&scene());
        // Two children are there for every language; a title is a third, and 11 of the 55
        // languages have one.
        titles += static_cast<int>(scene().children().size()) - 2;
        RemoveLoadingScreen(&scene());
        EXPECT_THAT(scene().children(), IsEmpty());
    }
    EXPECT_EQ(titles, 11);
    EXPECT_THAT(reports[Report::Missing], IsEmpty());
}

TEST_F(Toolkit, IntersectionIgnoresTheScaleOfANodeWithAnotherParent) {
    writePicture("red.png", Red);
    Node* parent = add();
    parent->setPosition({100, 0});
    Sprite* sprite = createSprite(parent, "red.png", 0, 0);
    sprite->setScale(4);
    EXPECT_TRUE(isObjectIntersect({19, 0}, sprite, parent));
    // Seen from the scene, the sprite is centred on 100 and reaches past 104 but not to 106,
    // although at scale 4 it covers 19 to the side in its own parent.
    EXPECT_TRUE(isObjectIntersect({104, 0}, sprite, &scene()));
    EXPECT_FALSE(isObjectIntersect({106, 0}, sprite, &scene()));
    // Shrunk away, it holds not even its anchor in its own parent, while from another the scale is still ignored.
    sprite->setScale(0);
    EXPECT_FALSE(isObjectIntersect({0, 0}, sprite, parent));
    EXPECT_TRUE(isObjectIntersect({104, 0}, sprite, &scene()));
}

TEST_F(Toolkit, CountersAreSavedAndDoNotOverflow) {
    store().set("most", INT_MAX);
    IncrementItem("most");
    // A key that was never stored counts from 0, so this gives -1.
    DecrementItem("new");
    EXPECT_EQ(GetValueForKey("most"), INT_MAX);
    // A second Store reads the file again, which proves that the counter reached the disk and not
    // just memory.
    EXPECT_EQ(Store(files().writableFolder() / "store.json").getInt("new"), -1);
}

TEST_F(Toolkit, TheDevicesLanguageCountsUntilThePlayerPicksOne) {
    // Only an exact code is matched: "fr" gives 19, but "fr_CA" falls back to 13, as does an
    // unlisted code.
    const std::pair<const char*, int> cases[] = {{"ad", 0},  {"fr", 19}, {"pt", 38},    {"zh", 54},
                                                 {"hr", 13}, {"th", 13}, {"fr_CA", 13}, {"", 13}};
    for (const auto& [code, id] : cases) {
        deviceLanguage = code;
        // The call is made for its side effect of setting LanguageID; the text it returns does not
        // matter here.
        KvoMultiLanguageString("OK");
        EXPECT_EQ(LanguageID, id) << code;
    }
    store().set("IsLocalAppLanguage", true);
    store().set("MyMultiLanguageID", 41);
    KvoMultiLanguageString("OK");
    EXPECT_EQ(LanguageID, 41);
}

TEST_F(Toolkit, ATextIsEnglishOrElseEmpty) {
    const auto entry = [](const std::string& key, int count) {
        std::string texts;
        for (int i = 0; i < count; ++i) texts += format("<string>text %d</string>", i);
        return "<key>" + key + "</key><array>" + texts + "</array>";
    };
    std::string entryOfAnotherType = entry("other type", 55);
    // Entry 13 is the one that gets read, so only that one is turned into a number. 24 is the
    // length of the replaced element: 8 + 7 + 9 characters.
    entryOfAnotherType.replace(entryOfAnotherType.find("<string>text 13</string>"), 24, "<integer>13</integer>");
    writeAsset("texts.plist", "<plist><dict>" + entry("whole", 55) + entry("short", 13) + entryOfAnotherType +
                                  "<key>text</key><string>text</string><key>table</key><dict></dict></dict></plist>");
    towerPositions = readPlist("texts.plist");
    // French would be entry 19, yet the text returned is still entry 13.
    deviceLanguage = "fr";
    for (int time = 0; time < 2; ++time) {
        EXPECT_EQ(KvoMultiLanguageString("whole"), "text 13");
        // "short" holds entries 0 to 12, so index 13 is just past its end.
        for (const char* key : {"short", "absent", "other type", "text", "table"}) {
            EXPECT_EQ(KvoMultiLanguageString(key), "") << key;
        }
    }
    // Every key was asked for twice but each wrongly typed one is reported once, while a short or
    // absent entry gives no error at all.
    EXPECT_THAT(reports[Report::Error],
                testing::UnorderedElementsAre(testing::HasSubstr("other type"), testing::HasSubstr("text"),
                                              testing::HasSubstr("table")));
}

TEST_F(Toolkit, AScreenFollowsOneFingerAndRecoversFromALostEnd) {
    struct Pad : Screen {
        void onTouchMoved() override { moves.push_back(touchPoint.x); }
        std::vector<float> moves;
    };
    auto* pad = add<Pad>();
    input().touchBegan(0, {0, 0});
    input().touchBegan(1, {0, 0});
    input().touchMoved(1, {1, 0});
    input().touchEnded(1);
    input().touchMoved(0, {2, 0});
    // The end of finger 0 arrives while touch is off and is lost. The screen must still let go of
    // that finger, or finger 1 could not take over and its move to 3 would be missing.
    pad->DisableTouch();
    input().touchEnded(0);
    pad->EnableTouch();
    input().touchBegan(1, {0, 0});
    input().touchMoved(1, {3, 0});
    EXPECT_THAT(pad->moves, ElementsAre(2, 3));
}

}  // namespace
}  // namespace seaglow
