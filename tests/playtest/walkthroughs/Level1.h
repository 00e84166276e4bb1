#pragma once

#include <vector>

#include "Driver.h"

namespace seaglow {

/// One drag, or one run of them, in level 1. It starts when its tool is at rest, and ends when the next one is.
struct Level1Step {
    const char* name;
    /// The picture that the player takes.
    const char* tool;
    void (*play)(Driver&);
};

/// From the closed start story to the open end story. The reward screens are steps too.
const std::vector<Level1Step>& level1Steps();

}  // namespace seaglow
