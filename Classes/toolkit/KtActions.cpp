/*
 * Starts a sound when its step begins and keeps the id, which stop() needs to end that sound.
 */
#include "KtActions.h"

namespace seaglow {

std::unique_ptr<KtSoundAction> KtSoundAction::create(const std::string& file, float duration, int loop) {
    auto action = std::make_unique<KtSoundAction>();
    action->init(file, duration, loop);
    return action;
}

bool KtSoundAction::init(const std::string& file, float duration, int loops) {
    setDuration(duration);
    fileName = file;
    loop = loops;
    return true;
}

// Any loop value but 0, even a negative one, makes the sound repeat.
void KtSoundAction::startWithTarget(Node& /*target*/) { effectId = audio().playEffect(fileName, loop != 0); }

}  // namespace seaglow
