/*
 * Builds the whole scene of the level at once, for both pages. What a later step needs is created
 * here already and kept out of sight by a mark, by visibility or by a place off the shelf, and the
 * touch code then only shows, moves or parks it. The helpers run in the constructor's order, and
 * some read sprites that an earlier one has made.
 */
#include "Phase1.h"

namespace seaglow {
namespace {

constexpr int ToolZ = 5;

}  // namespace

// addBody must come before addWashingTools, which places the magic tail by the height of the Muddy
// layer. With the calls swapped, topOfSweep would follow a null pointer.
Phase1::Phase1() : LevelLayer(1) {
    hint = addChild(HintAnimation::create(), 999);
    openStartStory(PopupZ);
    addCheckListIcon(5);
    particles = addChild(ParticleSetup::create(), 10000);
    background = createSprite(this, "P1_bg.png", windowCentre());
    background->setScaleY(TallStretch);

    addBody();
    addDirt();
    dummyPanel = addShelfCloth(this);
    toolPanel = createSprite(this, "P4_panel.png", {384, 165}, 3);
    addWashingTools();
    addMendingTools();
    addWound();
    addOintment();

    addHomeButton();
    addSkipButton();
    scheduleOnce(&Screen::EnableKeyBack, 3);
}

void Phase1::addBody() {
    // The mud is held at the bottom and the others at the top, so that each gives way from the top down.
    for (const BodyLayer layer : {Muddy, Foamy, Clean}) {
        // The enum counts from 0 and the pictures from 1, so Muddy loads Girl_body_1.png and Clean
        // loads Girl_body_3.png.
        auto bar = std::make_unique<ProgressBar>(getFormatedString("Girl_body_%d.png", layer + 1),
                                                 Vec2{0.5, layer == Muddy ? 0 : 1}, Vec2{0, 1});
        bar->setPosition({381, 672});
        // Clean lies at 2 and the other two at 3, so mud and foam cover both the clean body and
        // the dirt, which is also at 2.
        bodyLayers.at(layer) = addChild(std::move(bar), layer == Clean ? 2 : 3);
    }
    bodyLayers[Muddy]->setPercent(100);
    bodyTopClean = createSprite(this, "Girl_body_3_1_Iphone.png", {385, 1201}, 3);
    // Changes places with bodyTopFiller in washBodyTop, as soon as the spray reveals its first
    // band.
    bodyTopClean->setVisible(false);
    bodyTopFiller = createSprite(this, "dummyBody.png", {407, 1102}, 3);
}

void Phase1::addDirt() {
    // Makes a piece of dirt that starts as Gone. showPinkDust and finishWand later mark the pieces
    // Ready.
    const auto unseen = [this](const char* pattern, int number, Vec2 place) {
        Sprite* dirt = createSprite(this, getFormatedString(pattern, number), place, 2);
        setMark(dirt, Mark::Gone);
        return dirt;
    };
    blackDust = {unseen("p1_blackdust%d.png", 1, {327, 928}), unseen("p1_blackdust%d.png", 2, {458, 681})};
    greenDust = {unseen("p1_greendust%d.png", 1, {357, 669}), unseen("p1_greendust%d.png", 2, {525, 537})};
    // Ordered as PinkDust numbers them: three specks, the spare at index 3, then CutSpot and Flap.
    // Index 4 thus loads p1_pinkdust5.png at {448, 937}. The list must stay as long as pinkDust,
    // since the loop below reads both by the same index.
    constexpr std::array<Vec2, 6> PinkPlaces{
        {{349, 757}, {447, 845}, {450, 529}, {299, 100700}, {448, 937}, {450, 936}}};
    for (int index = 0; index < std::ssize(pinkDust); ++index) {
        pinkDust.at(index) = unseen("p1_pinkdust%d.png", index + 1, PinkPlaces.at(index));
    }
    // Hidden by visibility and not by its mark alone, because showPinkDust marks the spare Ready
    // along with its neighbours.
    pinkDust[SpareSpeck]->setVisible(false);
}

void Phase1::addWashingTools() {
    sprayBottleShadow = createSprite(this, "P1_Spray_shadow.png", {203, 321}, ToolZ);
    sprayBottle = createSprite(this, "P1_Spray.png", {203, 321}, ToolZ);
    sprayCapShadow = createSprite(this, "P1_SprayCapShadow.png", {589, 223}, ToolZ);
    sprayCap = createSprite(this, "P1_SprayCap.png", Shelf::Cap, ToolZ);
    setMark(sprayCap, Mark::Used);

    sprayInUseShadow = createSprite(this, "P1_SprayCapShadow.png", Shelf::Spray, ToolZ);
    sprayInUseShadow->setScale(1.3);
    sprayInUseShadow->setVisible(false);
    sprayInUse = createSprite(this, "P1_Sprayuse.png", Shelf::Spray, ToolZ);
    sprayInUse->setVisible(false);
    // A child of the spray, so its place is counted within that sprite and it travels along during
    // the sweep.
    sprayParticle =
        AddParticle(sprayInUse, "spray.plist", {-5, sprayInUse->size().height - 10}, true, false, ToolZ - 1);
    // A child of the level and not of a tool, because the spray and the wand share it. The sweep
    // code therefore has to move it by hand.
    magicTail = AddParticle(this, "magictail.plist", topOfSweep(), true, false, ToolZ - 1);

    // Waits far to the right of its shelf place, x 1388 against 398, until finishSpray brings it
    // in.
    wandShadow = createSprite(this, "P2_MagicWand_shadow.png", {1388, 192}, ToolZ);
    wand = createSprite(this, "P2_MagicWand.png", {1388, 192}, ToolZ);
    const Vec2 wandTip{wand->size().width - 30, wand->size().height / 2 + 40};
    wandParticle = AddParticle(wand, "magicwand.plist", wandTip, true, false, ToolZ + 1);

    towelBox = createSprite(this, "p1_towel_box.png", {1380, 202}, ToolZ);
    towelTop = createSprite(towelBox, "p1_towel_up.png", towelBox->size().centre(), ToolZ);
    towelInUse = createSprite(this, "p1_towel_use.png", ParkingPlace, ToolZ);

    for (Sprite* waiting : {sprayBottle, sprayBottleShadow, wand, wandShadow}) ScaleInOutEffect(waiting);
}

void Phase1::addMendingTools() {
    tweezersPanel = createSprite(this, "P1_twizzers_panel.png", {1400, 180}, ToolZ);
    tweezersInUse = createSprite(this, "P1_twizzers_use1.png", ParkingPlace, ToolZ);
    tweezersInUse->setAnchor({0.2, 0.3});
    // Used for its box alone: tipMeets compares that box with the target's, so only the working
    // end of a tool counts and not its whole picture.
    tipMarker = createSprite(this, "PopUp_Close.png", ParkingPlace, -100);  // behind the background
    plate = createSprite(this, "P1_twizzers_plate.png", Shelf::PlateAway, 4);
    // A child of the plate, so it comes and goes with it.
    plateDirt = createSprite(plate, "P1_twizzers_pinkdirt.png", plate->size().centre(), ToolZ);
    plateDirt->setVisible(false);
    addSpeckArrows();

    knifePanel = createSprite(this, "P1_kinfe_penal.png", {1073, 194}, ToolZ);
    knifeInUse = createSprite(this, "P1_kinfe_use.png", ParkingPlace, ToolZ);
    scissorsPanel = createSprite(this, "P1_Scissors_Pannel.png", {1084, 184}, ToolZ);
    scissorsInUse = createSprite(this, "P1_Scissors_use_1.png", ParkingPlace, ToolZ);
    needlePanel = createSprite(this, "P1_Neddelpanel.png", {976, 184}, ToolZ);
    needleInUse = createSprite(this, "P1_Neddel_use.png", ParkingPlace, ToolZ);
}

void Phase1::addWound() {
    for (int stage = 0; stage < std::ssize(wounds); ++stage) {
        // The stages share one place, so that one can stand in for another without a jump. Their
        // pictures count from 0, but those of the stitches below count from 1.
        wounds.at(stage) = createSprite(this, getFormatedString("p1_injary_%d.png", stage), {452, 938}, 3);
        setMark(wounds.at(stage), Mark::Gone);
    }
    for (int index = 0; index < std::ssize(stitches); ++index) {
        stitches.at(index) = createSprite(this, getFormatedString("P1_neddel_cutpart%d.png", index + 1), {450, 932}, 4);
        stitches.at(index)->setVisible(false);
    }
}

void Phase1::addOintment() {
    tube = createSprite(this, "P1_TubePenal_Shadow.png", {1063, 203}, ToolZ);
    tubeInUse = createSprite(this, "P1_TubeUse.png", {516, 825}, ToolZ);
    tubeInUse->setVisible(false);
    ointment = createSprite(this, "P1_Tube_iodineOut.png", {478, 950}, ToolZ);
    // Anchored at its top right corner, the ointment spreads down and to the left when dragTube
    // scales it from 0 to 1. tapOintment then moves the anchor to the middle.
    ointment->setAnchor({1, 1});
    // The zero scale also keeps touches off, since touchesOintment asks for a scale above 0.
    ointment->setScale(0);
    rubHand = createSprite(this, "P1_Tube_Rubhand.png", {439, 918}, ToolZ);
    setMark(rubHand, Mark::Gone);
    rubHand->run(bouncing({15, 0}));
}

}  // namespace seaglow
