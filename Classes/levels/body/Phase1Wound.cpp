// The knife loosens the barnacles, the scissors lift them off, and the needle sews the spot in three stitches.

#include <algorithm>

#include "Phase1.h"

namespace seaglow {
namespace {

// One stretch of the knife's way, with a flag for the cutting sound that starts on arrival.
struct KnifeMove {
    Vec2 place;
    bool cutsAfter;
};

constexpr std::array<KnifeMove, 7> KnifePath{{
    {{594, 901}, true},
    {{603, 941}, false},
    {{574, 946}, true},
    {{560, 927}, false},
    {{567, 901}, true},
    {{576, 892}, false},
    {{600, 913}, false},
}};

// The way of the needle for each stitch, by the number of stitches already sewn. A point costs
// half a second, so the repeated last point holds the needle still for that long.
const std::array<std::vector<Vec2>, 3> NeedlePaths{{
    {{576, 918}, {566, 938}, {543, 944}},
    {{557, 948}, {535, 933}, {525, 906}},
    {{523, 893}, {555, 890}, {568, 905}, {568, 905}},
}};

}  // namespace

// Must be called before the panel is marked Gone, because that mark decides whether the line is
// spoken for certain or by a draw of one in three.
void Phase1::warnOfPain(Node* panel) {
    if (isReady(panel) || (randomBelow(3) == 1 && !runsAction())) playVocal("Its guna be painful.mp3");
    hint->ArrowHint(pinkDust[CutSpot]->position() + Vec2{60, 10}, 90);
}

void Phase1::takeKnife() {
    TapButtonSound();
    warnOfPain(knifePanel);
    setMark(knifePanel, Mark::Gone);
    takeInHand(Tool::Knife, knifeInUse, {-50, 20}, Shelf::Knife);
}

void Phase1::dragKnife() {
    follow(knifeInUse, {-50, 20 + topOffset});
    placeTip({-155, 55 + topOffset}, 0.1);
    logDebug("X: %.0f, Y: %.0f", knifeInUse->x(), knifeInUse->y());
    if (!tipMeets(pinkDust[CutSpot])) return;

    hint->Hide_ArrowHint();
    wounds[Outlined]->run(fadeIn(1.5));
    // The sounds follow only some of the moves, so the list is built in a loop. Seven moves of 0.2
    // seconds and the wait make 1.6 seconds, just longer than the 1.5 in which the outline fades
    // in.
    std::vector<Action> cut;
    for (const KnifeMove& move : KnifePath) {
        cut.push_back(moveTo(0.2, move.place));
        if (move.cutsAfter) cut.push_back(startSound("Cutting skin.mp3"));
    }
    knifeInUse->run(sequence(sequence(std::move(cut)), wait(0.2), call([this] { finishCut(); })));
    currentTool = Tool::None;
}

// Runs at the end of the knife's sequence and hands over to the scissors. The flap is made Ready
// and raised here, so that it is there to be lifted off.
void Phase1::finishCut() {
    particles->ResetParticle(false, wounds[Outlined]->position(), 0);
    park(tipMarker);
    putAway(knifeInUse, knifePanel, 0.25);
    wounds[Bare]->run(together(fadeIn(0.2), moveBy(0.1, {2, 1})));
    finishItem(SpotCut);
    // It is hidden but keeps its place, which the scissors still need: warnOfPain sets the arrow
    // by it and dragScissors tests the tip against it. dragNeedle parks it later.
    pinkDust[CutSpot]->setVisible(false);
    setMark(pinkDust[Flap], Mark::Ready);
    pinkDust[Flap]->setZ(3);
    bringIn(scissorsPanel, Shelf::Scissors, 0);
}

void Phase1::takeScissors() {
    warnOfPain(scissorsPanel);
    TapButtonSound();
    settle(scissorsPanel, Shelf::Scissors);
    setMark(scissorsPanel, Mark::Gone);
    takeInHand(Tool::Scissors, scissorsInUse, {0, 70}, Shelf::Scissors);
}

void Phase1::dragScissors() {
    follow(scissorsInUse, {0, 70 + topOffset});
    placeTip({50, 120 + topOffset}, 0.2);
    if (!tipMeets(pinkDust[CutSpot])) return;

    playEffect("Remove it carefully.mp3");
    playEffect("Object pluck out sound.mp3");
    hint->Hide_ArrowHint();
    currentTool = Tool::None;
    // The plate needs 0.5 seconds to arrive, and the scissors reach it after 1.3: 0.3 and 0.4 for
    // the cut, then 0.6 for the way.
    plate->run(easeBackOut(moveTo(0.5, Shelf::Plate)));
    Action cut = sequence(moveTo(0.3, {414, 930}), call([this] { snip(); }), wait(0.4));
    Action carry = sequence(moveTo(0.6, {525, 270}), call([this] { dropFlapOnPlate(); }), wait(0.2));
    Action leave = sequence(place(homePosition), moveTo(0.5, {Shelf::Exit, scissorsInUse->y()}));
    scissorsInUse->run(sequence(std::move(cut), std::move(carry), std::move(leave)));
}

void Phase1::snip() {
    park(pinkDust[Flap]);
    // This runs on the level and not on the scissors, so the delayed cry does not hold up their
    // sequence.
    run(sequence(wait(0.2), KtSoundAction::create("Ouch.mp3", 0.89)));
    scissorsInUse->setPicture("P1_Scissors_use_2.png");
}

// The plate and its dirt are those of the specks, with another picture on them. finishItem comes
// last and makes the needle the next tool that can be taken.
void Phase1::dropFlapOnPlate() {
    playEffect("object put on plate sound.mp3");
    particles->ResetParticle(false, plate->position(), 0);
    playEffect("Smart job.mp3");
    plateDirt->setPicture("p1_pinkdust6.png");
    plateDirt->setVisible(true);
    scissorsInUse->setPicture("P1_Scissors_use_1.png");
    MoveToPositionEffect(plate, Shelf::PlateAway, 0.2);
    putAway(scissorsInUse, scissorsPanel, 0.5);
    bringIn(needlePanel, Shelf::Needle, 0.2);
    finishItem(FlapOff);
}

void Phase1::takeNeedle() {
    if (isReady(needlePanel)) playVocal("Stitch it wisely.mp3");
    TapButtonSound();
    hint->ArrowHint({490, 927}, 90);
    settle(needlePanel, Shelf::Needle);
    setMark(needlePanel, Mark::Gone);
    takeInHand(Tool::Needle, needleInUse, {0, -30}, Shelf::Needle);
}

void Phase1::dragNeedle() {
    follow(needleInUse, {0, -40 + topOffset});
    placeTip({-100, -20 + topOffset}, 0.1);
    // Every stitch is started at the place of the first one, whichever is due.
    if (!tipMeets(stitches.front())) return;

    hint->Hide_ArrowHint();
    // Only the first stitch finds this mark. It closes the wound once; without the test, the
    // picture would shift by another 4 points with each stitch.
    if (hasMark(wounds[DrawnTogether], Mark::Gone)) {
        park(pinkDust[CutSpot]);
        setMark(wounds[Bare], Mark::Gone);
        wounds[Outlined]->setScale(1.03);
        setMark(wounds[DrawnTogether], Mark::Ready);
        wounds[DrawnTogether]->setPosition(wounds[DrawnTogether]->position() + Vec2{4, 4});
    }
    sewStitch();
    currentTool = Tool::None;
}

// The number of visible stitches is the index of the next one: with two sewn, it takes path 2.
// With all three sewn the index would be out of range, but by then finishItem has ended the
// needle's turn.
void Phase1::sewStitch() {
    const auto stitch = static_cast<int>(std::ranges::count_if(stitches, &Node::isVisible));
    const std::vector<Vec2>& path = NeedlePaths.at(stitch);
    std::vector<Action> moves;
    moves.reserve(path.size());
    for (const Vec2 place : path) moves.push_back(sequence(startSound("Stitch sound.mp3"), moveTo(0.5, place)));
    // The return is part of the needle's own sequence, so that it can't be taken again in between.
    needleInUse->run(sequence(sequence(std::move(moves)), call([this, stitch] { finishStitch(stitch); }), wait(0.1),
                              call([this] { returnNeedle(); })));
    // Covers the needle's sequence up to its return: 1.6 seconds for a path of three points, 2.1
    // for one of four.
    keepBusy(0.5F * static_cast<float>(path.size()) + 0.1F);
}

// Making the stitch visible is also what moves the count in sewStitch on to the next path.
void Phase1::finishStitch(int stitch) {
    stitches.at(stitch)->setVisible(true);
    particles->ResetParticle(false, stitches.front()->position(), 0);
    if (!stitches.back()->isVisible()) return;
    park(wounds[DrawnTogether]);
    playEffect("You did a great job.mp3");
}

// Until the last stitch is visible the needle goes back to its panel for another turn. After it,
// the needle leaves for good and the tube comes in.
void Phase1::returnNeedle() {
    park(tipMarker);
    if (!stitches.back()->isVisible()) return putBack(needleInUse, needlePanel);
    finishItem(Stitched);
    putAway(needleInUse, needlePanel, 0.5);
    bringIn(tube, Shelf::Tube, 0.25);
}

}  // namespace seaglow
