/*
 * Keeps a character acting by queueing a random animation and a blink whenever its queue is empty,
 * and voices each animation as its name changes. The caller must keep `lastAnimation` between
 * frames, or the voice would start again at every call.
 */
#include "IdleDirector.h"

#include "Toolkit.h"
#include "storage/Files.h"

namespace seaglow {

void directIdle(Skeleton* character, const std::vector<std::string>& playlist, const std::string& blink,
                const std::string& voicePrefix, std::string& lastAnimation) {
    if (!character || playlist.empty()) return;
    if (!character->hasQueuedAnimation(ActingTrack)) {
        character->addAnimation(ActingTrack, randomOf(playlist), false);
        character->addAnimation(ActingTrack, blink, false);
    }
    const std::string& current = character->currentAnimation(ActingTrack);
    if (current == lastAnimation) return;
    lastAnimation = current;
    if (const std::string voice = voicePrefix + current + ".mp3"; files().exists(voice)) playEffect(voice);
}

}  // namespace seaglow
