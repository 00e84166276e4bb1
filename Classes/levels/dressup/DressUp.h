#pragma once

#include "LevelLayer.h"

namespace seaglow {

class DressUp : public LevelLayer, public Creatable<DressUp> {
public:
    DressUp();
};

}  // namespace seaglow
