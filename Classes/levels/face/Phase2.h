#pragma once

#include "LevelLayer.h"

namespace seaglow {

class Phase2 : public LevelLayer, public Creatable<Phase2> {
public:
    Phase2();
};

}  // namespace seaglow
