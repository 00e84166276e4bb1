#pragma once

#include "LevelLayer.h"

namespace seaglow {

class Phase3 : public LevelLayer, public Creatable<Phase3> {
public:
    Phase3();
};

}  // namespace seaglow
