/*
 * Steps through the hint animations and particle bursts and checks what is on screen at chosen
 * moments. The hints are judged by those children of one HintAnimation that can really be seen,
 * the bursts by the file, place and scale of each child of a ParticleSetup. Times are given in
 * seconds of 60 steps, and some checks depend on the exact step, so a change to a delay or
 * duration in either class shows up here.
 */
#include "HintAnimation.h"
#include "ParticleSetup.h"
#include "StageFixture.h"

namespace seaglow {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class Hints : public StageFixture {
protected:
    static constexpr const char* Hand = "Common_Indication_Hand.png";
    static constexpr const char* Ring = "Common_Indication_Round.png";
    static constexpr const char* Arrow = "Common_ArrowIndication.png";

    Hints() {
        for (const char* picture : {Hand, Ring, Arrow}) writePicture(picture, Red);
        hints = add<HintAnimation>();
    }

    /// Those that can be seen.
    std::vector<Sprite*> shown() const {
        // A child counts if it is visible, not fully faded and within the node's box. The cast
        // below relies on such children being sprites.
        std::vector<Sprite*> sprites;
        for (const auto& child : hints->children()) {
            if (child->isVisible() && child->opacity() > 0 && child->box().overlaps(hints->box())) {
                sprites.push_back(static_cast<Sprite*>(child.get()));
            }
        }
        return sprites;
    }

    HintAnimation* hints;
};

TEST_F(Hints, TheHandWaitsGlidesVanishesAndStartsOver) {
    // After 1.5 seconds the hand is one second into its glide of two, halfway at (200, 300), and
    // its sprite stands 50 to the right of the path. A round takes 2.2 seconds, twice the 1.1
    // below. Twenty rounds would add up a drift of single steps to more than `IsAt` forgives.
    hints->OneWayHintAnimation(0.5, 100, 100, 300, 500, -1, 2);
    pass(0.4);
    EXPECT_THAT(shown(), IsEmpty());
    pass(1.1);
    for (int round = 0; round < 20; ++round) {
        ASSERT_EQ(shown().size(), 1);
        EXPECT_THAT(shown()[0]->position(), IsAt(Vec2{250, 300}));
        pass(1.1);
        EXPECT_THAT(shown(), IsEmpty());
        pass(1.1);
    }
    pass(1.1);
    // Starts while the endless hint is still going and has to replace it, since the first sprite
    // shown is already on the new path.
    hints->OneWayHintAnimation(0, 0, 0, 0, 100, 1, 1);
    pass(0.5);
    EXPECT_THAT(shown().at(0)->position(), IsAt(Vec2{50, 50}));
}

TEST_F(Hints, TheArrowBouncesUpAtAngle0AndElseSideways) {
    // The far end lies 30 from the arrow's place. The calls follow one another without a hide, so
    // each also has to take over from the last.
    for (const auto& [angle, furthest] : {std::pair{0.F, Vec2{100, 130}}, {90.F, {130, 100}}, {180.F, {130, 100}}}) {
        hints->ArrowHint({100, 100}, angle);
        pass(4 * 0.75 + 0.5);
        EXPECT_THAT(shown().at(0)->position(), IsAt(furthest));
        EXPECT_EQ(shown().at(0)->rotation(), angle);
    }
}

TEST_F(Hints, TheSmallRingAppearsAlreadyPulsing) {
    hints->RoundHint_small({100, 100}, 2);
    pass(2);
    EXPECT_THAT(shown(), IsEmpty());
    std::vector<float> scales;
    // `at` throws if nothing is shown, so the ring has to be there from the first step after the
    // delay and in all 120.
    for (int frame = 0; frame < 120; ++frame) {
        frames(1);
        scales.push_back(shown().at(0)->scale().x);
    }
    EXPECT_NEAR(std::ranges::min(scales), 0.1, 0.01);
    EXPECT_NEAR(std::ranges::max(scales), 0.4, 0.01);
}

TEST_F(Hints, TheTwoRingsBlinkInTurn) {
    hints->RoundBlinkHint({100, 100}, 0);
    pass(0.75);
    // Kept as pointers, to tell later that the one ring then shown is the other sprite.
    const auto first = shown();
    pass(0.65);
    ASSERT_EQ(first.size(), 1);
    EXPECT_THAT(shown(), ElementsAre(testing::Ne(first[0])));
}

TEST_F(Hints, EachKindIsHiddenByItself) {
    hints->TwoWayHintAnimation(0, 0, 0, 100, 100, -1, 1);
    hints->ArrowHint({100, 100}, 0);
    hints->RoundHint({100, 100}, 0);
    hints->RoundBlinkHint({100, 100}, 0);
    pass(0.75);
    // The order differs from that of the starts, so that no hide can pass by taking off whatever
    // came first. Two seconds after each, exactly one sprite fewer is seen, and the rest still
    // run.
    for (size_t left = 4; const auto hide : {&HintAnimation::HideRoundBlinkHint, &HintAnimation::HideHint,
                                             &HintAnimation::Hide_ArrowHint, &HintAnimation::HideRoundHint}) {
        EXPECT_EQ(shown().size(), left--);
        std::invoke(hide, hints);
        pass(2);
    }
    EXPECT_THAT(shown(), IsEmpty());
}

TEST_F(Hints, ADelayedPulseSurvivesTheRemovalOfItsNode) {
    Node* node = add();
    hints->setScalingEffect(node, 0.5);
    pass(0.8);
    EXPECT_THAT(node->scale(), IsAt(Vec2(1.1F)));
    // The node goes during the delay of half a second. No check follows: the test is that the
    // clock gets past that moment without touching the node.
    hints->setScalingEffect(node, 0.5);
    node->remove();
    pass(1);
}

class Bursts : public StageFixture {
protected:
    // In the order of the children. The cast requires that the layer holds nothing but particle
    // systems.
    Texts described() const {
        Texts bursts;
        for (const auto& child : layer->children()) {
            const std::string& file = static_cast<ParticleSystem&>(*child).file();
            bursts.push_back(format("%s at %g %g, scale %g", file.c_str(), child->x(), child->y(), child->scale().x));
        }
        return bursts;
    }

    // The base class is complete before this initializer runs, so there is already a scene to add
    // to.
    ParticleSetup* layer = add<ParticleSetup>();
};

TEST_F(Bursts, APendingOneKeepsItsTimeButTakesTheLatestLook) {
    layer->ResetParticle(true, {1, 2}, 0.5);
    // Replaces kind, place and scale of the pending burst, but its delay of 0 doesn't bring it
    // forward: it comes at step 30, after the first call's half second.
    layer->ResetParticle(false, {384, 512}, 0, 0.6);
    frames(29);
    EXPECT_THAT(described(), IsEmpty());
    frames(1);
    // Even with no delay the burst waits for the next step, hence still one child. The scale of
    // 0.6 has no effect on this kind, which comes out at 1.
    layer->ResetParticle(true, {0, 0}, 0, 0.6);
    EXPECT_EQ(described().size(), 1);
    pass(5);
    EXPECT_THAT(described(), ElementsAre("ToolCompleteParticle.plist at 384 512, scale 0.6",
                                         "PhaseCompleteParticle.plist at 0 0, scale 1"));
    EXPECT_THAT(reports[Report::Sound], ElementsAre("PARTICLE 1.mp3", "Level complete particle.mp3"));
}

TEST_F(Bursts, TheFireworksGoUpOneAfterTheOther) {
    layer->setViewCompleteParticle();
    // Doesn't disturb the counts below, where one firework is added every 0.2 seconds.
    layer->putParticle({0, 0}, 5);
    for (size_t count = 0; count < 5; ++count) {
        EXPECT_EQ(described().size(), count);
        pass(0.2);
    }
    EXPECT_EQ(described().at(4), "FW_Yellow.plist at 192 768, scale 1");
}

TEST_F(Bursts, TheLevelBurstFillsTheScreenFromTheCorner) {
    files().setSearchPaths({SEAGLOW_BUILT_ASSETS});
    addLevelBurst(&scene(), 0);
    pass(1);
    const Image screen = look(768, 1024);
    std::array<int, 9> ninths{};
    for (int i = 0; i < std::ssize(screen.pixels); ++i) {
        // Evaluated from left to right: row 700, column 300 gives 700 * 3 / 1024 = 2, times 3 is
        // 6, plus 300 / 256 = 1 makes ninth 7. Each ninth has some 87,000 pixels, of which more
        // than 500 must be clearly opaque.
        if (screen.pixels[i].a > 100) ++ninths.at(i / 768 * 3 / 1024 * 3 + i % 768 / 256);
    }
    EXPECT_THAT(ninths, testing::Each(testing::Gt(500)));
    EXPECT_THAT(reports[Report::Error], IsEmpty());
}

}  // namespace
}  // namespace seaglow
