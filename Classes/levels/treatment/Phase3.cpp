/*
 * Builds the whole scene of level 3 and holds the helpers that its steps share. Things for later
 * steps are created at the start and kept out of sight: at the right of the screen, at scale 0,
 * invisible or at opacity 0. A step then only has to move or reveal them. The patient's mood lives
 * in two places, the idle playlist and the mark on the background, and randomAnimation reads both
 * on every frame.
 */
#include "Phase3.h"

#include "IdleDirector.h"

namespace seaglow {
namespace {

// The background's opacity holds her mood.
constexpr Mark SadMood = Mark::Used;
// Only SadMood is ever tested here, so any other opacity on the background, even from a fade,
// gives her the normal blink.
constexpr Mark HappyMood = Mark::Ready;

// What the patient wears in the other levels, or only later in this one.
constexpr std::array HiddenSlots{"wound", "injuries03", "thermometer-use", "02",        "03",
                                 "04",    "up",         "injuries_4",      "injuries_5"};
constexpr std::array HiddenSlotGroups{"skin_", "dark_part_",  "pimple_", "dark_Black_part_",
                                      "Snow_", "black_drut_", "Bandage", "Mask_"};

/// A sprite that waits at scale 0 for its step.
Sprite* addShrunk(Node* parent, const std::string& file, Vec2 place, int z) {
    Sprite* sprite = createSprite(parent, file, place, z);
    sprite->setScale(0);
    return sprite;
}

// The scale stays as it is, so a step reveals this with setVisible and not by growing it as with
// addShrunk.
Sprite* addHidden(Node* parent, const std::string& file, Vec2 place, int z) {
    Sprite* sprite = createSprite(parent, file, place, z);
    sprite->setVisible(false);
    return sprite;
}

}  // namespace

// The order matters. addProps hangs parts on the slide and the spoon, so addShelf has to come
// first, and putOnShelf needs the tool sprites too.
Phase3::Phase3() : ShelfLevel(3) {
    openStartStory(PopupZ);
    particles = addChild(ParticleSetup::create(), 50);
    // Entry 0 stays null, so loops over the hints start at 1.
    for (size_t i = 1; i < hints.size(); ++i) hints[i] = addChild(HintAnimation::create(), 15);
    addRoom();
    addCheckListIcon(5);
    addPatient();
    addCloseUp();
    addShelf();
    addProps();
    addPanels();
    addHomeButton();
    addSkipButton();
    putOnShelf(MagicLiquid);
    scheduleOnce(&Screen::EnableKeyBack, 1);
    SetTouchWithDuration(1);
}

void Phase3::addRoom() {
    backBackground = createSprite(this, "P3_back-bg.png", windowSize().centre(), 1);
    addWaterParticles(this, 1);
    background = createSprite(this, "P3_bg.png", windowSize().centre(), 1);
    if (isIphone5) background->setScaleY(TallStretch);
    // This has to agree with the sad playlist that addPatient chooses.
    setMark(background, SadMood);
}

void Phase3::addPatient() {
    girl = createSkeletonAnimation(this, "girl.json", "girl.atlas", GirlScale, GirlPlace, 2);
    for (const char* slot : HiddenSlots) HideSlot(girl, slot);
    for (const char* group : HiddenSlotGroups) HideSlotSubStr(girl, group);

    constexpr std::array<Vec2, 3> GlowPlaces{{{407, 417}, {456, 443}, {269, 462}}};
    for (size_t i = 0; i < woundGlow.size(); ++i) {
        woundGlow[i] = createSprite(this, "Ellipse-1-copy.png", GlowPlaces[i], 2);
        // The glow has its full size from the start and waits at opacity 0, so it is shown by
        // fading and not by scaling.
        woundGlow[i]->setOpacity(0);
    }

    girl->setAnimation(ActingTrack, "P_3_Idle", true);
    ChangeAnimation(Sad);
    scheduleEveryFrame(&Phase3::randomAnimation);
}

void Phase3::addCloseUp() {
    // Body, pillow and hand share one place and together make up the arm, so moving one means
    // moving all three.
    armBody = addShrunk(this, "CustomGirl_body.png", {427, 247}, 3);
    armPanel = addShrunk(this, "Phase3_Panel.png", {384, 295}, 3);
    pillow = addShrunk(this, "P3_pillow.png", {427, 247}, 3);
    armHand = addShrunk(this, "CustomGirl_hand.png", {427, 247}, 3);
    armRubRed = addShrunk(this, "CustomGirl_injuries.png", {416, 623}, 3);
    armSwabRed = addShrunk(this, "CustomGirl_injuries.png", {416, 623}, 3);
}

void Phase3::addShelf() {
    toolPanel = createSprite(this, "P4_panel.png", {384, 167}, ShelfZ);
    dummyPanel = addShelfCloth(this);
    // The loop relies on the enum running without gaps from MagicLiquid, 1, to Spoon, 12. Tweezers
    // and the two after it start at 100 and have no entry in toolSprite.
    for (int i = 1; i <= toolCount; ++i) {
        const ShelfTool& tool = shelfTool(Tool(i));
        // Each tool waits 1000 to the right of its home, at the same height, so it can slide
        // straight in.
        toolSprite[i] = createSprite(this, tool.toolImage, tool.home + Vec2{1000, 0}, ShelfZ);
    }
    // The alcohol is the exception and waits at a place of its own.
    toolSprite[Alcohol]->setPosition({1050, 190});
    setMark(toolSprite[Medicine], Mark::Used);
    setMark(toolSprite[Spoon], Mark::Used);
    toolSprite[Spoon]->setTint(Black);
}

// A prop is a black silhouette until it is its turn.
void Phase3::addProps() {
    alcoholTop = addShrunk(this, "P3_Alcohol_uppart.png", {231, 296}, 4);
    alcoholCap = addShrunk(this, "P3_Alcohol_cap.png", {231, 290}, 4);
    sponge = addShrunk(this, "P3_Sponge.png", {539, 245}, ShelfZ);
    testTube = createSprite(this, "P3_Glass_shadow.png", {900, 270}, ShelfZ);
    setMark(testTube, Mark::Used);
    plate = createSprite(this, "P3_Plate.png", {365, 268}, ShelfZ);
    tweezers = createSprite(this, "P3_twizzers.png", {626, 255}, 30);
    tweezers->setScale(RestingScale);
    // The test tube is missing here because it has a shadow picture of its own instead of a tint.
    for (Sprite* prop : {sponge, plate, tweezers}) prop->setTint(Black);

    // As a child of the slide, this part travels with the tool. The spoon's filling below is
    // attached in the same way.
    slideTop = addShrunk(toolSprite[Slide], "P3_mirror-up-part.png", toolSprite[Slide]->size().centre(), 3);
    bandageOnArm = addHidden(this, getFormatedString("P3_Bandage_Use_0%d.png", 1), {424, 615}, 3);
    addMicroscope();
    bottleCap = createSprite(this, "P3_cap.png", {1040, 190}, ShelfZ);
    spoonInPart = createSprite(toolSprite[Spoon], "P3_Spoon_in-part.png", toolSprite[Spoon]->size().centre(), 3);
    spoonInPart->setOpacity(0);
    beltLoose = addHidden(this, "P3_belt-use-1.png", {356, 663}, 10);
    glassTopHidden = addHidden(this, "P3_glass-up-part.png", {473, 342}, 30);
}

void Phase3::addMicroscope() {
    microscope = createSprite(this, "P3_microscope.png", {1033, 512}, 3);
    // Slide, blood and top are children, so they come in with the microscope. Their places are
    // measured within its picture and not on the screen.
    microscopeSlide = addShrunk(microscope, "P3_Microscope_mirror.png", {108, 65}, 3);
    microscopeBlood = addShrunk(microscope, "P3_Microscope_blood.png", {95, 60}, 3);
    microscopeTop = createSprite(microscope, "P3_microscope-up-part.png", microscope->size().centre(), 3);
}

/// The two read-outs and the bandage chooser.
void Phase3::addPanels() {
    thermoPopup = addShrunk(this, "P3_Thermo_popup.png", {634, 640}, 20);
    // The text matches the 96 at which thermoReading starts.
    thermoLabel = createLabelSystem(thermoPopup, "96.0", "Chalkboard", 97, 65, 50, White, 1);
    thermoLabel->setZ(20);
    heartButton = addShrunk(this, "P3_Heart_button.png", {199, 537}, 20);
    heart = createSprite(heartButton, "P3_heart.png", heartButton->size().centre(), 1);

    bandagePanel = addShrunk(this, "P3_Bandage_panel.png", {377, 308}, 10);
    // Entry 0 stays empty, so the index is also the number in the file name. The five designs
    // stand 130 apart, at x 74, 204, 334, 464 and 594.
    for (int design = 1; design < std::ssize(bandageDesign); ++design) {
        const Vec2 place{74 + 130 * (design - 1), 88};
        bandageDesign[design] = createSprite(bandagePanel, getFormatedString("P3_Bandage_0%d.png", design), place, 10);
    }
}

// An animation that is listed more often is drawn more often.
void Phase3::ChangeAnimation(Mood mood) {
    // Only Happy changes the mark on the background. Neutral swaps the playlist but leaves the
    // blink as it was, so a patient who was sad still blinks sadly.
    switch (mood) {
        case Neutral: idlePlaylist = {"P_3_Idle", "P_3_Idle"}; break;
        case Happy:
            setMark(background, HappyMood);
            // Of the 13 entries, six are the plain idle, three the blink and two the look around,
            // with one glance to each side.
            idlePlaylist = {"P_3_Idle_EB", "P_3_Idle",       "P_3_Idle_EB", "P_3_Idle",    "P_3_Idle",
                            "P_3_Left",    "P_3_LookAround", "P_3_Idle",    "P_3_Idle_EB", "P_3_Idle",
                            "P_3_Idle",    "P_3_LookAround", "P_3_Right"};
            break;
        case Sad: idlePlaylist = {"P_3_Idle_Sad", "P_3_Idle_Sad"}; break;
    }
}

void Phase3::randomAnimation() {
    const char* blink = hasMark(background, SadMood) ? "P_3_Idle_Sad_EB" : "P_3_Idle_EB";
    directIdle(girl, idlePlaylist, blink, "", lastIdleAnimation);
}

void Phase3::showCloseUp() {
    for (Sprite* part : {armBody, pillow, armHand, armPanel}) part->setScale(1);
    // She is shrunk and not removed, because randomAnimation goes on using her on every frame. To
    // bring her back takes GirlScale, not 1.
    girl->setScale(0);
}

std::array<Sprite*, 7> Phase3::closeUp() const {
    // The bandage and the two red patches belong to the close-up too, though showCloseUp leaves
    // them hidden until their own steps.
    return {pillow, armBody, bandageOnArm, armHand, armPanel, armSwabRed, armRubRed};
}

void Phase3::showArrow(Vec2 place, float angle) { hint()->ArrowHint(place, angle); }

void Phase3::HideHint() {
    for (size_t i = 1; i < hints.size(); ++i) {
        hints[i]->Hide_ArrowHint();
        hints[i]->HideRoundHint();
    }
}

void Phase3::burst(Vec2 place, float delay) { particles->ResetParticle(false, place, delay); }

void Phase3::playRubbingSound(const char* file) {
    // Rubbing can call this on every move of the finger. A call within 0.57 seconds of the last
    // sound is dropped, so the sounds follow one another instead of piling up. Anything else that
    // keeps the level busy silences it as well.
    if (isBusy()) return;
    keepBusy(0.57);
    soundId = playEffect(file);
}

}  // namespace seaglow
