/*
 * Plays reward particles and their sounds after a delay. ResetParticle() leaves its arguments in
 * members, and ResetTimer() reads them when the timer fires, which is why one layer can hold only
 * one pending burst. The fireworks carry their data in the timers instead.
 */
#include "ParticleSetup.h"

#include "Toolkit.h"

namespace seaglow {
namespace {

struct Firework {
    const char* file;
    Vec2 position;
};

// Positions are in design units; screenFit() is applied at launch.
constexpr std::array<Firework, 5> Fireworks{{
    {"FW_Blue.plist", {576, 256}},
    {"FW_Green.plist", {192, 256}},
    {"FW_Pink.plist", {384, 512}},
    {"FW_Red.plist", {576, 768}},
    {"FW_Yellow.plist", {192, 768}},
}};

}  // namespace

void ParticleSetup::ResetParticle(bool levelComplete, Vec2 position, float delay, float scale) {
    isLevelComplete = levelComplete;
    burstPosition = position;
    burstScale = scale;
    scheduleOnce(&ParticleSetup::ResetTimer, delay);
}

void ParticleSetup::ResetTimer() {
    playEffect(isLevelComplete ? "Level complete particle.mp3" : "PARTICLE 1.mp3");
    const char* file = isLevelComplete ? "PhaseCompleteParticle.plist" : "ToolCompleteParticle.plist";
    AddParticle(this, file, burstPosition, false, false, 10000)->setScale(isLevelComplete ? 1 : burstScale);
}

void ParticleSetup::setViewCompleteParticle() {
    playEffect("FireWorks.mp3");
    for (int colour = 0; colour < std::ssize(Fireworks); ++colour) {
        // Colour 0 starts after 0.2 s as "full_1" and colour 4 after 1 s as "full_5". The lambda
        // holds its own copy of the loop variable, which has moved on by the time it runs.
        scheduleOnce(getFormatedString("full_%d", colour + 1), 0.2F * static_cast<float>(colour + 1),
                     [this, colour] { putParticle(Fireworks.at(colour).position * screenFit(), colour); });
    }
}

void ParticleSetup::putParticle(Vec2 position, int colour) {
    // Without this test, at() would throw for a colour outside the table.
    if (colour < 0 || colour >= std::ssize(Fireworks)) return;
    AddParticle(this, Fireworks.at(colour).file, position, false, false, 1000);
}

void addToolBurst(Node* parent, int z, Vec2 position, float delay, float scale) {
    parent->addChild(ParticleSetup::create(), z)->ResetParticle(false, position, delay, scale);
}

void addLevelBurst(Node* parent, int z, float delay) {
    parent->addChild(ParticleSetup::create(), z)->ResetParticle(true, {0, 0}, delay);
}

}  // namespace seaglow
