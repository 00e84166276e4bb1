#pragma once

#include "StageNames.h"

namespace seaglow {

/// The player's reward: a burst of particles with its sound.
class ParticleSetup : public Layer, public Creatable<ParticleSetup> {
public:
    /// Plays the burst for a finished level, or else the one for a finished tool, which alone takes `scale`. A call
    /// while a burst is pending changes what that burst is, but not its time.
    void ResetParticle(bool levelComplete, Vec2 position, float delay, float scale = 1);
    void ResetTimer();

    /// Five fireworks, one after the other.
    void setViewCompleteParticle();
    /// `colour` is 0 to 4.
    void putParticle(Vec2 position, int colour);

private:
    bool isLevelComplete = false;
    Vec2 burstPosition{0, 0};
    float burstScale = 0;
};

// Each plays one burst, on a layer of its own so that it disturbs no other.

void addToolBurst(Node* parent, int z, Vec2 position, float delay = 0, float scale = 1);
void addLevelBurst(Node* parent, int z, float delay = 0);

}  // namespace seaglow
