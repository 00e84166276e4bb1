/*
 * Pops two pimples with the remover. usePimpleRemover picks an unpushed pimple under the tip,
 * pushPimple parks the tool there and times the pop, and putPimpleRemoverBack hands over to the
 * ointment after the second. Progress is kept twice: `remover1` and `remover2` say which pimple
 * was pushed, the shelf picture's mark how many have popped.
 */
#include "Phase2.h"

namespace seaglow {

struct Phase2::Pimple {
    // Points at the counter for this pimple, so one routine serves both.
    int Phase2::*pushed;
    const char* slot;
    Vec2 place;
    Vec2 toolPlace;
    Vec2 popPlace;
};

void Phase2::hintPimpleRemover() {
    if (!remover1) showArrow(0, {370, 535}, Pointing::Right, 10);
    if (!remover2) showArrow(1, {400, 730}, Pointing::Left, 10);
}

void Phase2::usePimpleRemover() {
    static constexpr std::array<Pimple, 2> Pimples{{
        {&Phase2::remover1, "pimple_1", {431, 548}, {590, 620}, {414, 542}},
        {&Phase2::remover2, "pimple_2", {348, 739}, {510, 800}, {350, 733}},
    }};
    for (const Pimple& pimple : Pimples) {
        if (!(this->*pimple.pushed) && tipReaches(pimple.place)) return pushPimple(pimple);
    }
}

void Phase2::pushPimple(const Pimple& pimple) {
    this->*pimple.pushed = 1;
    playEffect("pimple push.mp3");
    act("P_2_Pimple_remover_Tool");
    workAt(pimple.toolPlace, 2);
    heldTool->run(sequence(wait(0.2), call([this, pimple] { popPimple(pimple); }), wait(1), flyToShelf(PimpleRemover),
                           call([this] { putPimpleRemoverBack(); }), removeSelf()));
}

void Phase2::popPimple(const Pimple& pimple) {
    // The slot is not hidden here; checkSpotClean does that when the ointment has worked.
    girl->EyeRotation_setTexture("PimpleDirt.png", pimple.slot, 0, 0);
    Sprite* pop = createSprite(this, "ToolUse_44.png", pimple.popPlace, 2);
    pop->run(sequence(together(scaleTo(0.5, 1), fadeOut(1)), removeSelf()));
    Sprite* remover = panelTools[PimpleRemover];
    // The first pop turns Ready into Used and the second turns Used into Finished.
    setMark(remover, isReady(remover) ? Mark::Used : Mark::Finished);
}

void Phase2::putPimpleRemoverBack() {
    backOnShelf(PimpleRemover);
    if (!hasMark(panelTools[PimpleRemover], Mark::Finished)) return;
    tickOff(4);
    // The ointment counts on in `remover1` and has to start from zero.
    remover1 = remover2 = 0;
    handOver(0.1, {382, 326});
    act("P_2_Laugh");
    cheer();
}

}  // namespace seaglow
