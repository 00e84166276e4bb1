#pragma once

#include "LevelLayer.h"

namespace seaglow {

class Phase1 : public LevelLayer, public Creatable<Phase1> {
public:
    Phase1();
};

}  // namespace seaglow
