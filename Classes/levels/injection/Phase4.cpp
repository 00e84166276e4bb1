#include "Phase4.h"

namespace seaglow {

Phase4::Phase4() : LevelLayer(4) {
    background = addChild(std::make_unique<Sprite>());
    openStartStory(1000);
    EnableKeyBack();
}

}  // namespace seaglow
