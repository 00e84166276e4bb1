#pragma once

#include <array>
#include <vector>

#include "NavigatingLevel.h"

namespace seaglow {

/// Level 4: the scrape on her arm is cleaned, and she gets an injection and a bandage. The tools slide in stage by
/// stage, and the one whose turn it is has the mark Ready.
class Phase4 : public NavigatingLevel, public Creatable<Phase4> {
public:
    enum toolNames {
        toolNone = -1,
        toolAlcoholBottle,
        toolLid,
        toolSponge,
        toolInjection,  // the syringe before it has its needle
        toolNeedle,
        toolMedicineBottle,
        toolSyringe,
        toolBandage,
    };

    Phase4();
    ~Phase4() override;

    void ViewStart() override;
    void ViewSkip() override;
    void ViewEnd() override;

private:
    static constexpr std::array AllTools{toolAlcoholBottle,  toolLid,     toolSponge, toolInjection, toolNeedle,
                                         toolMedicineBottle, toolSyringe, toolBandage};
    static constexpr int OnlyRound = 1;
    static constexpr int ToolZ = 10;
    static constexpr int PopupZ = 200;
    static constexpr float SyringeShelfAngle = -135;
    /// Tools wait this far to the right of their places, and leave as far to the left.
    static constexpr Vec2 Slide{1000, 0};

    enum Stage { stageCleaning = 1, stageNeedle, stageInjection, stageBandage, stageReward, stageEndStory };
    /// The values of itemsDone.
    enum Item { lidOff = 1, woundCleaned, needleFitted, medicineShaken, injectionGiven, bandageChosen };
    enum Hint {
        hintNone,
        hintLid,
        hintSponge,
        hintDip,
        hintRub,
        hintNeedle,
        hintFitNeedle,
        hintMedicineBottle,
        hintShake,
        hintSyringe,
        hintFill,
        hintDraw,
        hintInject,
        hintBandage,
    };
    /// A tool's tag says how far it has come.
    enum ToolTag { tagPlain = 1, tagWet = 10, tagAwaitsShake = 10, tagInBottle = 10, tagAtArm = 11 };

    // Phase4.cpp: the scene and its stages.

    std::unique_ptr<Scene> createOwnScene() const override { return createScene(); }
    void createPanel();
    void addSponge();
    void addSyringe();
    Sprite* addTool(toolNames tool, const char* picture, const char* shadow, Vec2 shelfPlace);
    void addToolPart(toolNames tool, const char* picture, Vec2 offset, int z);
    void requestStage(Stage stage, float delay);
    void setToolOnPanel(int stage);
    void exchangeTools(std::initializer_list<toolNames> leaving, std::initializer_list<toolNames> entering);
    void offerTool(toolNames tool, float delay, Hint hint, float hintDelay);
    void finishRound();
    /// The round is over before its time: every tool stops and leaves.
    void putToolsAway();
    void enterObject(Node* node, float delay);
    void exitObject(Node* node, float delay);
    void openCheckList() { showCheckList(PopupZ, OnlyRound); }

    // Phase4Hints.cpp

    void setIndication(int hint);
    void setIndicationAfter(float delay, Hint hint);

    // Phase4Touch.cpp: picking up, dragging and dropping.

    bool onTouchBegan() override;
    void onTouchMoved() override;
    void onTouchEnded() override;
    void checkButtons();
    void pickTool(toolNames tool);
    void toolTouchEnd();
    /// For a tool that is not in the hand: it goes back as if it had been dropped.
    void sendHome(toolNames tool);
    /// A tool with work left to do lands as it lay, and gets its hint again.
    void remindOf(toolNames tool);
    /// The held tool has reached its goal, and goes on by itself.
    void takeFromFinger();
    void setTool(toolNames tool);
    bool checkWhichTool(toolNames tool) const { return whichTool == tool; }
    void reSetWhichTool() { whichTool = toolNone; }
    Sprite* spriteOf(toolNames tool) const { return tools[tool][0]; }
    Sprite* shadowOf(toolNames tool) const { return tools[tool][1]; }
    /// How far a held tool rides above the finger, so that the finger does not hide it.
    float lift() const { return topOffset / 2; }

    // Phase4Cleaning.cpp

    void openLid();
    void offerSponge();
    void pickSponge();
    void dragSponge();
    void dipSponge();
    void finishDip();
    void rubWound();
    void finishCleaning();
    Sprite* bottleFront() const { return tools[toolAlcoholBottle][2]; }

    // Phase4Injection.cpp

    void dragNeedle();
    void dragMedicineBottle();
    void EnableAcceleration() { input().setAccelerometerEnabled(true); }
    void DisableAcceleration() { input().setAccelerometerEnabled(false); }
    void onAcceleration(const Acceleration& reading);
    void offerSyringe();
    void tintSyringe(Colour tint);
    void dragSyringe();
    void checkSyringeTap();
    void drawMedicine();
    void aimAtArm();
    void inject();
    void finishInjection();
    Sprite* plunger() const { return tools[toolSyringe][2]; }

    // Phase4Bandage.cpp

    void createBandagePanel();
    void openBandagePanel();
    void checkBandageChoice();
    void chooseBandage(int design);

    // Phase4Patient.cpp: how she acts, and the rewards.

    void createGirl();
    void update(float seconds) override;
    void setCharAnimation(const std::string& animation, const std::string& sound);
    void act(const std::string& animation);
    /// The idle loop takes her over on the next frame.
    void stopActing();
    void setParticle(Vec2 point, float delay, bool withIconSparkle, bool levelComplete, bool noLaugh);
    void celebrateItem(Vec2 point, float delay = 0) { setParticle(point, delay, true, false, false); }
    void celebrateStep(Vec2 point, float delay = 0) { setParticle(point, delay, false, false, false); }
    void celebrateLevel(float delay) { setParticle({0, 0}, delay, false, true, false); }
    void sparkleAt(Vec2 point) { setParticle(point, 0, false, false, true); }
    void playSound(const std::string& file) { playEffect(file); }
    void Tap_Sound() override { playSound("Tap sound.mp3"); }
    void playViewButtonSound() override { TapSound(); }

    SkeletonAnimation* girl = nullptr;
    Sprite* toolPanel = nullptr;
    /// For each tool: the tool itself, its shadow, and any further parts.
    std::array<std::vector<Sprite*>, 10> tools;
    ProgressBar* syringeBar = nullptr;
    Sprite* bandagePanel = nullptr;
    std::vector<Sprite*> bandageItems;
    Sprite* hintArrow = nullptr;
    Sprite* shakeIcon = nullptr;

    /// The tool that the finger holds.
    toolNames whichTool = toolNone;
    std::array<bool, AllTools.size()> toolDone{};
    bool levelFinished = false;
    /// Where the medicine bottle was picked up.
    Vec2 grabPoint{0, 0};
    /// The rubbing sound.
    SoundId soundId = 0;
};

}  // namespace seaglow
