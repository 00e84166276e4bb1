// The tweezers pluck the specks one by one, and carry each to the plate.

#include <algorithm>

#include "Phase1.h"

namespace seaglow {
namespace {

// Where the tweezers themselves must stand, and how they are turned, for their tip to hold a
// speck. The entries share their index with pinkDust.
struct Grip {
    Vec2 place;
    float tilt;
};

constexpr std::array<Grip, 4> speckPositions{{{{349, 757}, 0}, {{447, 845}, 0}, {{450, 529}, 0}, {{299, 1007}, 90}}};
// The specks are the first entries of pinkDust, which also holds the spot and the flap of the
// wound. Loops over specks must therefore stop at this count.
constexpr int Specks = speckPositions.size();

/// The arrows take turns: 1 is to the right of the speck, −1 to the left.
float sideOfArrow(int index) { return index % 2 == 0 ? 1 : -1; }

}  // namespace

void Phase1::addSpeckArrows() {
    for (int index = 0; index < std::ssize(hintArrows); ++index) {
        const float side = sideOfArrow(index);
        Sprite* arrow = createSprite(this, "Common_ArrowIndication.png", {400, 180}, 10000);
        arrow->setRotation(90 * side);
        // The bounce goes towards the speck: an arrow on the right moves by −20, one on the left
        // by 20.
        arrow->run(bouncing({-20 * side, 0}));
        hintArrows.at(index) = arrow;
    }
    hideSpeckArrows();
}

void Phase1::hideSpeckArrows() {
    for (Sprite* arrow : hintArrows) arrow->setVisible(false);
}

// Points an arrow at each speck that is still visible. Speck 1, for example, has side −1, so its
// arrow stands 80 to the left of it.
void Phase1::takeTweezers() {
    TapButtonSound();
    for (int speck = 0; speck < Specks; ++speck) {
        if (!pinkDust.at(speck)->isVisible()) continue;
        hintArrows.at(speck)->setVisible(true);
        hintArrows.at(speck)->setPosition(pinkDust.at(speck)->position() + Vec2{80 * sideOfArrow(speck), 5});
    }
    setMark(tweezersPanel, Mark::Gone);
    takeInHand(Tool::Tweezers, tweezersInUse, {-175, -135}, Shelf::Tweezers);
}

void Phase1::dragTweezers() {
    follow(tweezersInUse, {-175, -20 + topOffset / 3});
    placeTip({-185, -40 + topOffset / 3}, 0.5);
    // The first visible speck that the tip meets is plucked and ends the search, so one grip never
    // takes two.
    for (int speck = 0; speck < Specks; ++speck) {
        if (pinkDust.at(speck)->isVisible() && tipMeets(pinkDust.at(speck))) return pluck(speck);
    }
}

void Phase1::pluck(int speck) {
    playEffect("Object pluck out sound.mp3");
    hideSpeckArrows();
    // The mark of the first arrow serves as a flag here: once it is Used, the warning is not
    // spoken again.
    if (isReady(hintArrows.front())) {
        setMark(hintArrows.front(), Mark::Used);
        playEffect("Becareful.mp3");
    }
    MoveToPositionEffect(plate, Shelf::Plate, 0);
    // From here the sequence moves the tweezers. If the tool stayed in hand, each move of the
    // finger would drag them out of it.
    currentTool = Tool::None;

    const Grip& grip = speckPositions.at(speck);
    tweezersInUse->setRotation(grip.tilt);
    // The pull lasts 0.15 plus twice 0.48 seconds, so DirtHide is called after 1.11 seconds.
    // checkSpecks looks at the visibility two seconds later, and the speck must be hidden by then.
    Action pull =
        sequence(moveTo(0.15, grip.place), repeat(2, rotateBy(0.16, -3), rotateBy(0.16, 3), wait(0.16)),
                 changePicture("P1_twizzers_use2.png"), call([this, speck] { DirtHide(pinkDust.at(speck)); }));
    Action carry = sequence(moveTo(0.6, {578, 360}), wait(0.2), call([this] { dropSpeckOnPlate(); }), wait(0.2));
    // The panel is Ready again one second before checkSpecks runs, but the tweezers can't be taken
    // in that second because their sequence is still running.
    Action clearAway = call([this] {
        setMark(tweezersPanel, Mark::Ready);
        MoveToPositionEffect(plate, Shelf::PlateAway, 0);
    });
    // The tweezers park themselves, and their own sequence goes on.
    tweezersInUse->run(sequence(std::move(pull), std::move(carry), place(ParkingPlace), std::move(clearAway), wait(1),
                                call([this] { checkSpecks(); })));
}

void Phase1::dropSpeckOnPlate() {
    playEffect("object put on plate sound.mp3");
    tweezersInUse->setPicture("P1_twizzers_use1.png");
    tweezersInUse->setRotation(0);
    particles->ResetParticle(false, plate->position(), 0.05);
    plateDirt->setVisible(true);
    // releaseTool does not park the marker for this drag, since the tool was already cleared in
    // pluck.
    park(tipMarker);
}

// Empties the plate for the next speck. Once none is visible, it exchanges the tweezers for the
// knife, and finishItem lets the knife be taken.
void Phase1::checkSpecks() {
    plateDirt->setVisible(false);
    if (std::any_of(pinkDust.begin(), pinkDust.begin() + Specks, std::mem_fn(&Node::isVisible))) return;
    playEffect("You're doing good.mp3");
    MoveToPositionEffect(tweezersPanel, {Shelf::Exit, tweezersPanel->y()}, 0);
    bringIn(knifePanel, Shelf::Knife, 0);
    finishItem(SpecksPlucked);
}

}  // namespace seaglow
