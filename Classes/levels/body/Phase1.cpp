#include "Phase1.h"

namespace seaglow {

Phase1::Phase1() : LevelLayer(1) {
    background = addChild(std::make_unique<Sprite>());
    openStartStory(1000);
    EnableKeyBack();
}

}  // namespace seaglow
