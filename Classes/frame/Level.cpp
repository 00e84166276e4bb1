/*
 * Keeps the function that makes the level selection, and carries out the way there: the running
 * level is told to start leaving, then the round fade begins. The factory must be set first, since
 * calling an empty std::function throws.
 */
#include "Level.h"

#include "TransitionRoundFade.h"

namespace seaglow {
namespace {

std::function<std::unique_ptr<Scene>()> createLevelSelection;

}  // namespace

void setLevelSelectionFactory(std::function<std::unique_ptr<Scene>()> factory) {
    createLevelSelection = std::move(factory);
}

void goToLevelSelection() {
    if (director().isChangingScene()) return;
    if (Scene* running = director().runningScene(); running && !running->children().empty()) {
        // The level is found only as the first child of its scene.
        if (auto* level = dynamic_cast<Level*>(running->children().front().get())) level->startLeaving();
    }
    roundFadeTo(createLevelSelection());
}

}  // namespace seaglow
