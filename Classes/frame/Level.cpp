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
    if (!director().isChangingScene()) roundFadeTo(createLevelSelection());
}

}  // namespace seaglow
