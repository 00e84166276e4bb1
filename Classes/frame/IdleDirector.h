#pragma once

#include <string>
#include <vector>

#include "SkeletonAnimation.h"

namespace seaglow {

/// The track on which the mermaid acts.
inline constexpr int ActingTrack = 1;

/// Call it every frame to keep a character alive. When nothing is queued it queues one animation drawn from
/// `playlist`, and then `blink`. When another animation than `lastAnimation` has begun, it plays the sound named
/// `voicePrefix` + the animation + ".mp3", if there is one.
void directIdle(Skeleton* character, const std::vector<std::string>& playlist, const std::string& blink,
                const std::string& voicePrefix, std::string& lastAnimation);

}  // namespace seaglow
