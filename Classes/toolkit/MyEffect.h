#pragma once

#include "StageNames.h"

namespace seaglow {

/// Squash and stretch. `step` is the time of one change of shape.
class MyEffect {
public:
    static void BouncingJelly(Sprite* sprite, float step, float delay);
    static void SmartJelly(Sprite* sprite, float recoveryTime, float squashTime);
    static void SimpleJelly(Sprite* sprite, float step, float /*unused*/);
    static void ShakingJelly(Sprite* sprite, float step, float delay);
};

}  // namespace seaglow
