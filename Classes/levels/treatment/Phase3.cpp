#include "Phase3.h"

namespace seaglow {

Phase3::Phase3() : LevelLayer(3) {
    background = addChild(std::make_unique<Sprite>());
    openStartStory(1000);
    EnableKeyBack();
}

}  // namespace seaglow
