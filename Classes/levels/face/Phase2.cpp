#include "Phase2.h"

namespace seaglow {

Phase2::Phase2() : LevelLayer(2) {
    background = addChild(std::make_unique<Sprite>());
    openStartStory(1000);
    EnableKeyBack();
}

}  // namespace seaglow
