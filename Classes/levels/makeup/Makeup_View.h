#pragma once

#include "LevelLayer.h"

namespace seaglow {

class Makeup_View : public LevelLayer, public Creatable<Makeup_View> {
public:
    Makeup_View();
};

}  // namespace seaglow
