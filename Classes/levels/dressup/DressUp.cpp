#include "DressUp.h"

namespace seaglow {

DressUp::DressUp() : LevelLayer(6) {
    background = addChild(std::make_unique<Sprite>());
    openStartStory(1000);
    EnableKeyBack();
}

}  // namespace seaglow
