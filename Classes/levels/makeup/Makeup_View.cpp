#include "Makeup_View.h"

namespace seaglow {

Makeup_View::Makeup_View() : LevelLayer(5) {
    background = addChild(std::make_unique<Sprite>());
    openStartStory(1000);
    EnableKeyBack();
}

}  // namespace seaglow
