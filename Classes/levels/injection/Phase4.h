#pragma once

#include "LevelLayer.h"

namespace seaglow {

class Phase4 : public LevelLayer, public Creatable<Phase4> {
public:
    Phase4();
};

}  // namespace seaglow
