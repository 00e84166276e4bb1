/*
 * Lays out the injection level and leads it from stage to stage. The constructor puts the tools
 * out of view on the right. requestStage waits and calls setToolOnPanel, which slides the old
 * tools out to the left, brings in the next ones and gives one of them its turn. Finishing the
 * work of a stage requests the next, while ViewSkip clears the tools away and goes straight to the
 * end story.
 */
#include "Phase4.h"

#include "demoClass.h"

namespace seaglow {
namespace {

constexpr auto StageTimer = "Tool Entry";

}  // namespace

Phase4::Phase4() : NavigatingLevel(4) {
    background = createBackground(this, "P4_BG.png");
    if (isIphone5) background->setScaleY(TallStretch);
    addShelfCloth(this);
    openStartStory(PopupZ);
    addCheckListIcon(0);
    createGirl();
    createPanel();
    createBandagePanel();

    hintArrow = createSprite(this, "Common_ArrowIndication.png", ParkingPlace, 20);
    // The anchor is the middle of the lower edge, so a hint's place is where that edge stands, and
    // a turn of 180 degrees flips the arrow about it.
    hintArrow->setAnchor({0.5, 0});
    shakeIcon = createSprite(this, "deviceShake.png", ParkingPlace, 20);
    addNavigationButtons();
    addSkipButton();

    scheduleOnce(&Phase4::Start_Vocal, 1);
    scheduleOnce(&Phase4::EnabledKeyBack, 3);
    // The listener stays for the whole level. dragMedicineBottle switches the sensor on for the
    // shake, and the first strong reading switches it off.
    listen(AccelerationListener{[this](const Acceleration& reading) { onAcceleration(reading); }});
    scheduleUpdate();
}

// The player may leave in the middle of the shake.
Phase4::~Phase4() { DisableAcceleration(); }

void Phase4::createPanel() {
    toolPanel = createSprite(this, "P4_panel.png", 384, 167, 5);

    addTool(toolAlcoholBottle, "P4_alcoholBottal_1.png", "P4_alcoholBottal_0.png", {225.26, 290});
    addToolPart(toolAlcoholBottle, "P4_alcoholBottal_3.png", {0, 0}, 0);

    addTool(toolLid, "P4_alcoholBottal_2.png", "P4_alcoholBottal_Cap_0.png", {221.27, 285});
    shadowOf(toolLid)->setOpacity(0);

    addSponge();
    addTool(toolInjection, "P4_Injection_1.png", "P4_Injection_0.png", {199, 233});
    addTool(toolNeedle, "P4_Needl_1.png", "P4_Needl_0.png", {487, 250});
    addTool(toolMedicineBottle, "P4_Injection_bottel_1.png", "P4_Injection_bottel_0.png", {562, 281});
    addSyringe();
    addTool(toolBandage, "P4_bandage_1.png", "P4_bandage_0.png", {371, 253});
}

void Phase4::addSponge() {
    // A tool that is on the shelf before its turn is a black silhouette.
    Sprite* sponge = addTool(toolSponge, "P4_Sponge_1.png", "P4_Sponge_0.png", {690, 235});
    sponge->setTint(Black);
    // The sponge's position is now its right end. The hints and the cleaning code therefore
    // subtract its width, or half of it, to find its head or its middle.
    sponge->setAnchor({1, 0.5});
    Sprite* spongeShadow = shadowOf(toolSponge);
    spongeShadow->setY(spongeShadow->y() - 5);
    spongeShadow->setRotation(-3);
    spongeShadow->setTag(1);  // see rubWound()
}

void Phase4::addSyringe() {
    Sprite* syringe = addTool(toolSyringe, "P4_bottel_Injection_Use_1.png", "P4_bottel_Injection_0.png", {213, 238});
    syringe->setRotation(SyringeShelfAngle);
    Sprite* syringeShadow = shadowOf(toolSyringe);
    syringeShadow->setY(syringeShadow->y() - 10);
    syringeShadow->setZ(-3);
    // The shadow is a child and turns with the syringe, so the opposite angle cancels the tilt:
    // -135 + 135 = 0.
    syringeShadow->setRotation(-SyringeShelfAngle);
    // This must be the third sprite of the syringe, because plunger() looks it up at index 2. The
    // bar below goes one layer further back, behind the plunger.
    addToolPart(toolSyringe, "P4_bottel_Injection_Use_2.png", {0, -60}, -1);
    syringeBar =
        syringe->addChild(std::make_unique<ProgressBar>("P4_bottel_Injection_Use_3.png", Vec2{0, 1}, Vec2{0, 1}), -2);
    syringeBar->setPosition(syringe->size().centre() + Vec2{0, -10});
    syringeBar->setPercent(100);
    tintSyringe(Black);
}

Sprite* Phase4::addTool(toolNames tool, const char* picture, const char* shadow, Vec2 shelfPlace) {
    // The tool has to be the first entry and its shadow the second, as spriteOf() and shadowOf()
    // read them by index. It starts one Slide too far right: a shelf place at x 199 becomes 1199
    // until enterObject brings it in.
    tools[tool].push_back(createSprite(this, picture, shelfPlace + Slide, ToolZ));
    addToolPart(tool, shadow, {0, 0}, -1);
    return spriteOf(tool);
}

// The part becomes a child of the tool and moves with it, so the tool must have been added first.
// The offset counts from the middle of the tool's picture.
void Phase4::addToolPart(toolNames tool, const char* picture, Vec2 offset, int z) {
    tools[tool].push_back(createSprite(spriteOf(tool), picture, spriteOf(tool)->size().centre() + offset, z));
}

void Phase4::ViewStart() {
    Touch_Method(2);
    requestStage(stageCleaning, 0.5);
}

// A skip can come at any point, even during the shake, so the sensor is switched off and the hint
// is cleared along with its timer. She gets the first bandage, since none may have been chosen
// yet.
void Phase4::ViewSkip() {
    Touch_Method(2);
    putToolsAway();
    park(skipButton);
    setIndication(hintNone);
    DisableAcceleration();
    ShowSlot(girl, "Bandage1");
    requestStage(stageEndStory, 1);
}

void Phase4::putToolsAway() {
    // She no longer waits for an injection that will not come.
    if (spriteOf(toolSyringe)->tag() == tagAtArm) stopActing();
    // What a tool was still doing ends here, so that no flight or call at its end brings it back.
    for (toolNames tool : AllTools) {
        // The parts are stopped too, because some carry calls of their own: the plunger's sequence
        // ends in finishInjection, which would request the bandage stage.
        for (Sprite* part : tools[tool]) part->stopActions();
        spriteOf(tool)->setTag(tagPlain);
        park(spriteOf(tool));
    }
    // During a dip the bottle's front stands on the layer.
    park(bottleFront(), bandagePanel);
    reSetWhichTool();
}

void Phase4::ViewEnd() {
    Touch_Method(2);
    celebrateLevel(0.5);
    scheduleOnce(&Phase4::openCheckList, 2);
    demoClass::addViewData(WhichLevel);
}

void Phase4::requestStage(Stage stage, float delay) {
    scheduleOnce(StageTimer, delay, [this, stage] { setToolOnPanel(stage); });
}

void Phase4::setToolOnPanel(int stage) {
    switch (stage) {
        case stageCleaning:
            for (toolNames tool : {toolAlcoholBottle, toolLid, toolSponge}) enterObject(spriteOf(tool), 0);
            offerTool(toolLid, 0.6, hintLid, 0.6);
            scheduleOnce("snd", 0.6, [this] { playVocal("Open the lid.mp3"); });
            break;
        case stageNeedle:
            // The new tools wait 0.2 seconds and slide for 0.5, so they stand at 0.7. The turn is
            // given at 0.75 and the hint follows at 0.76. A hint reads the tool's position just
            // once, and an earlier one would point to a place on the way.
            exchangeTools({toolAlcoholBottle, toolLid, toolSponge}, {toolInjection, toolNeedle});
            ScaleInOutEffect(spriteOf(toolNeedle));
            offerTool(toolNeedle, 0.75, hintNeedle, 0.76);
            break;
        case stageInjection:
            // The needle now sits on the injection as a separate sprite. Both leave with the same
            // movement and so stay together.
            exchangeTools({toolInjection, toolNeedle}, {toolMedicineBottle, toolSyringe});
            ScaleInOutEffect(spriteOf(toolMedicineBottle));
            offerTool(toolMedicineBottle, 0.8, hintMedicineBottle, 0.8);
            scheduleOnce("snd", 0.8, [this] { playVocal("Take the bottle.mp3"); });
            break;
        case stageBandage:
            exchangeTools({toolMedicineBottle, toolSyringe}, {toolBandage});
            ScaleInOutEffect(spriteOf(toolBandage));
            offerTool(toolBandage, 0.75, hintBandage, 0.76);
            break;
        case stageReward:
            exchangeTools({toolBandage}, {});
            finishRound();
            break;
        case stageEndStory:
            // After a skip this is requested in place of the remaining stages.
            exchangeTools({toolBandage}, {});
            openEndStory(PopupZ);
            levelFinished = true;
            break;
        default: break;
    }
}

void Phase4::exchangeTools(std::initializer_list<toolNames> leaving, std::initializer_list<toolNames> entering) {
    for (toolNames tool : leaving) exitObject(spriteOf(tool), 0);
    for (toolNames tool : entering) enterObject(spriteOf(tool), 0.2);
}

void Phase4::offerTool(toolNames tool, float delay, Hint hint, float hintDelay) {
    scheduleOnce("Tool", delay, [this, tool] { setTool(tool); });
    setIndicationAfter(hintDelay, hint);
}

void Phase4::finishRound() {
    park(skipButton);
    Touch_Method(5);
    celebrateLevel(0);
    // The parked button merely carries the 2 second wait before the reward opens.
    skipButton->run(sequence(wait(2), call([this] { showReward(PopupZ, OnlyRound, itemsDone); })));
    levelFinished = true;
}

void Phase4::enterObject(Node* node, float delay) {
    node->run(sequence(wait(delay), easeBackOut(moveBy(0.5, -Slide))));
}

// The movement is relative, so a tool leaves from wherever it was put down, such as the lid from
// beside the bottle.
void Phase4::exitObject(Node* node, float delay) { node->run(sequence(wait(delay), easeBackIn(moveBy(0.5, -Slide)))); }

}  // namespace seaglow
