#pragma once

// What nearly every screen needs of the stage, under its plain names.

#include "actions/Actions.h"
#include "audio/Audio.h"
#include "input/Input.h"
#include "scene/Director.h"
#include "scene/Label.h"
#include "scene/Menu.h"
#include "scene/ParticleSystem.h"
#include "scene/ProgressBar.h"
#include "storage/Log.h"
#include "storage/Random.h"

namespace seaglow {
using namespace stage;
}  // namespace seaglow
