/*
 * Builds the scene, routes touches to the tool in turn and holds the steps from round 1 to the end
 * story. A touch on that tool picks it up and moves drag it, until the tool's own code ends the
 * drag at a target or the lifted finger sends it home. A touch elsewhere goes to the mask
 * controls, and its moves can rub dabs of ointment. Alongside this, a per-frame callback passes
 * the girl's idle pool to directIdle, while act plays single gestures.
 */
#include "Phase2.h"

#include "IdleDirector.h"

namespace seaglow {
namespace {}  // namespace

Phase2::Phase2() : ShelfLevel(2) {
    particles = addChild(ParticleSetup::create(), 30);
    for (Sprite*& arrow : hintArrows) arrow = createSprite(this, "Common_ArrowIndication.png", ParkingPlace, 9);
    scheduleOnce(&Phase2::Start_Vocal, 1);
    openStartStory(PopupZ);

    createSprite(this, "P2_back-bg.png", windowCentre(), 1);
    addWaterParticles(this, 1);
    background = createSprite(this, "P2_BG.png", windowCentre(), 1);
    addCheckListIcon(5);
    // The girl comes before addLights, which hides glow slots on her skeleton.
    addGirl();
    addShelf();
    plate = createSprite(this, "Tool2_Plate.png", {1000, 370}, 5);
    addCreamSpots();
    addLights();
    addMaskPanel();
    addClock();
    addHomeButton();
    addSkipButton();

    scheduleOnce(&Screen::EnableKeyBack, 1);
    SetTouchWithDuration(1);
}

void Phase2::addGirl() {
    girl = createSkeletonAnimation(this, "girl.json", "girl.atlas", 1, {366, -130}, 2);
    // The later levels use the same skeleton.
    for (const char* slot : {"injuries03", "wound", "thermometer-use", "skin_5", "Mask"}) HideSlot(girl, slot);
    for (const char* part : {"Mask_", "injuries_", "Bandage"}) HideSlotSubStr(girl, part);
    ChangeAnimation(Mood::Sad);
    girl->setAnimation(ActingTrack, "P_2_Idle_Sad", true);
    scheduleEveryFrame(&Phase2::randomAnimation);
}

bool Phase2::onTouchBegan() {
    if (isDragging()) {  // the end of the last touch was lost
        showUI();
        returnTool();
        return false;
    }
    pressButtons();
    if (!isTouched(panelTools[toolInTurn])) {
        pressMaskControls();
        return true;
    }
    // While a dab waits to be rubbed, the ointment's mark is not Ready and no tool can be lifted.
    // Touches off the shelf tool have already returned true above, so their moves still reach
    // rubDabs.
    if (!isReady(panelTools[Ointment])) return false;
    pickUp(toolInTurn);
    return true;
}

void Phase2::onTouchMoved() {
    if (isDragging()) dragTool();
    rubDabs();
}

void Phase2::onTouchEnded() {
    showUI();
    audio().stopEffect(toolSoundId);
    // A tool that hit its target has lost its tip marker in endDrag and flies home by its own
    // actions, so it must not be sent back a second time here.
    if (isDragging()) returnTool();
    LevelLayer::onTouchEnded();
}

void Phase2::cheer() {
    APp_();
    particles->ResetParticle(false, FaceCentre, 0.1);
}

void Phase2::APp_() {
    static constexpr std::array Praise{"Beautiful.mp3",   "Felling fresh.mp3", "Hm clean.mp3",
                                       "Looks clean.mp3", "Nice work.mp3",     "Nice work.mp3"};
    stopVoice();
    playEffect(randomOf(Praise));
}

// In round 3 neither branch applies and a skip does nothing.
void Phase2::ViewSkip() {
    if (round == 1) {
        startRoundTwo();
    } else if (round == 2) {
        endLevel();
    }
}

void Phase2::startRoundTwo() {
    for (int spot = 0; spot < SpotCount; ++spot) park(creamSpots[spot], creamHands[spot]);
    for (const char* part : {"dark_part_", "pimple_", "dark_Black_part_", "Snow_", "black_drut_"}) {
        HideSlotSubStr(girl, part);
    }
    clearShelf(Towel, Ointment);
    // A dab that was never rubbed must not keep this round's tools from being taken.
    setMark(panelTools[Ointment], Mark::Ready);
    // She leaves a skipped round as a played one leaves her: cheered up by the clean face, calmed by the ointment.
    cheeredUp = true;
    ChangeAnimation(Mood::Normal);
    act("P_2_Idle");

    // The turn is set directly because handOver just steps to the next tool: after a skip at
    // Tweezers it would bring in Laser.
    toolInTurn = LightTool;
    toolSlot = LightToolSlot;
    // A slide begun by handOver may still be running and would pull the tool away from its slot.
    panelTools[LightTool]->stopActions();
    panelTools[LightTool]->setPosition(toolSlot);
    panelTools[LightTool]->run(waitingPulse());
    itemsDone = 0;
    round = 2;
}

void Phase2::endLevel() {
    clearShelf(LightTool, FaceMask);
    hideGlows();
    hideDullSkin();
    HideSlot(girl, "Mask");
    round = 3;
    openEndStory(RoundEndZ);
}

// Starts no animation itself; it swaps the pool that randomAnimation hands over on the next frame.
void Phase2::ChangeAnimation(Mood mood) {
    // A name that is listed more often is drawn more often.
    switch (mood) {
        case Mood::Normal: idlePool = {"P_2_Idle", "P_2_Idle"}; break;
        case Mood::Happy:
            cheeredUp = true;
            // Six of the thirteen entries are the plain idle, three the blink, two the look
            // around, and left and right have one each.
            idlePool = {"P_2_Idle_EB", "P_2_Idle",       "P_2_Idle_EB", "P_2_Idle",    "P_2_Idle",
                        "P_2_Left",    "P_2_LookAround", "P_2_Idle",    "P_2_Idle_EB", "P_2_Idle",
                        "P_2_Idle",    "P_2_LookAround", "P_2_Right"};
            break;
        case Mood::Sad: idlePool = {"P_2_Idle_Sad_EB", "P_2_Idle_Sad"}; break;
    }
}

void Phase2::randomAnimation() {
    const char* blink = cheeredUp ? "P_2_Idle_EB" : "P_2_Idle_Sad_EB";
    directIdle(girl, idlePool, blink, "P_2_Video_", lastIdleName);
}

// The first play replaces what is on the track and the others queue behind it, so `times` of 3
// means one set and two added. Zero still plays once.
void Phase2::act(const std::string& animation, int times) {
    girl->setAnimation(ActingTrack, animation, false);
    for (int again = 1; again < times; ++again) girl->addAnimation(ActingTrack, animation, false);
}

}  // namespace seaglow
