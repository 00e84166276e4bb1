#include "Level2.h"

#include <algorithm>

#include "Walkthroughs.h"

namespace seaglow {
namespace {

/// How long a player goes on trying a touch that the level is still too busy to answer, as after a lift that it did
/// not hear. Its longest lock is 5 s.
constexpr double Patience = 6;

/// Waits until the tool has come to the place where it is touched, as one slides in once the tool before it is done.
void waitForTool(Driver& game, int number) {
    const std::string tool = format("P2_PaneTool_%d.png", number);
    game.waitUntil(
        [&] {
            const auto shown = game.find(tool);
            return shown && shown->box.contains(FaceToolSlot);
        },
        tool + " to come to the shelf", Patience);
}

/// Puts a finger down on the tool slot until the tool comes into the hand; a try after the first is a retry.
void takeFaceTool(Driver& game, int number) {
    const std::string held = format("ToolUse_%d.png", number);
    // One that was let go flies home first.
    game.waitUntil([&] { return !game.sees(held); }, held + " to come home", Patience);
    waitForTool(game, number);
    const double giveUp = game.time() + Patience;
    for (int tries = 1;; ++tries) {
        if (tries > 1) touchAgain(game, format("P2_PaneTool_%d.png", number));
        game.down(FaceToolSlot);
        try {
            game.waitFor(held, 0.1);
            return;
        } catch (const PlayError&) {
            if (game.time() > giveUp) throw;
        }
        game.up();
        game.wait(0.3);
    }
}

bool creamIsOn(const Driver& game, Vec2 spot) {
    return std::ranges::any_of(game.nodes(), [&](const Driver::Shown& shown) {
        return shown.name == "ToolUse_5-cream.png" && shown.box.contains(spot);
    });
}

}  // namespace

void setFaceToolOn(Driver& game, const FaceTool& tool, Vec2 target) {
    takeFaceTool(game, tool.number);
    game.wait(0.3);
    game.mark("hints");
    game.move(target - tool.reach);
    game.up();
}

void useFaceTool(Driver& game, const FaceTool& tool, Vec2 target) {
    setFaceToolOn(game, tool, target);
    game.wait(0.6);
    game.mark("at work");
    const std::string held = format("ToolUse_%d.png", tool.number);
    game.waitUntil([&] { return !game.sees(held) && !game.sees("ToolUse_22.png"); }, "the tool to go back", 4);
    game.wait(0.9);
}

void wipeFace(Driver& game) {
    takeFaceTool(game, FaceTowel.number);
    Vec2 finger = FaceToolSlot;
    for (const char* mud : {"black_drut_1", "bone6", "black_drut_3"}) {
        const Vec2 next = game.bonePlace(mud) - FaceTowel.reach;
        game.slide(finger, next, 0.4);
        game.mark("towel");
        finger = game.bonePlace(mud) - FaceTowel.reach;  // she has moved meanwhile
        game.slide(finger + Vec2{8, 0}, finger, 0.4);
    }
    game.up();
    game.wait(1);
}

void pluckSeaweed(Driver& game) {
    for (const char* bit : {"Snow_L", "Snow_R]"}) useFaceTool(game, FaceTweezers, game.bonePlace(bit));
}

void burnMarks(Driver& game) {
    for (const Vec2 mark : {Vec2{438, 518}, Vec2{255, 717}}) useFaceTool(game, FaceLaser, mark);
}

void pushPimples(Driver& game) {
    for (const Vec2 pimple : {Vec2{431, 548}, Vec2{348, 739}}) useFaceTool(game, FacePimpleRemover, pimple);
}

void rubSpot(Driver& game, Vec2 spot) {
    game.mark("dab");
    const double giveUp = game.time() + Patience;
    do {
        game.drag(spot - Vec2{15, 0}, spot + Vec2{15, 0}, 0.6);
        game.wait(0.3);
    } while (creamIsOn(game, spot) && game.time() < giveUp);
}

void treatSpots(Driver& game) {
    for (const Vec2 spot : OintmentSpots) {
        useFaceTool(game, FaceOintment, spot);
        rubSpot(game, spot);
    }
}

void lightFace(Driver& game) {
    for (const Vec2 target : LightTargets) useFaceTool(game, FaceLight, target);
    game.waitFor("P2_PaneTool_7.png");
    game.wait(1);
}

void chooseMask(Driver& game, int mask) {
    // A tap of the player's on a thumbnail may have put one on already.
    for (int worn = 1; worn <= 8; ++worn) {
        if (game.skeleton()->slotAlpha(format("Mask_%d", worn)) > 0) return;
    }
    const std::string thumbnail = format("MaskPanelThumb_%d.png", mask);
    waitForTool(game, 7);
    const double giveUp = game.time() + Patience;
    for (int tries = 1; !comes(game, "MaskPanel.png", 0.3); ++tries) {
        if (game.time() > giveUp) throw PlayError("the masks do not open");
        if (tries > 1) touchAgain(game, "P2_PaneTool_7.png");
        game.tap(FaceToolSlot);
    }
    game.mark("masks");
    if (!game.sees(thumbnail)) game.tapWhenReady("MaskPanel_next.png");
    game.tapWhenReady(thumbnail);
    game.wait(0.3);
    game.mark("mask on");
}

void playLevel2(Driver& game) { playLevel(game, 2); }

}  // namespace seaglow
