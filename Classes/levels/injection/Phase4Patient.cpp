/*
 * Keeps her moving and shows the rewards. act() plays an animation once and marks her as acting
 * for its length. When the mark is gone, update() picks the next idle animation at random, so she
 * never stands still for long. Any reaction can break in through act(), because it drops what was
 * running before.
 */
#include "IdleDirector.h"
#include "Phase4.h"

namespace seaglow {
namespace {

/// Her tag: whether an animation is still playing.
constexpr int Acting = 10;
constexpr int Free = 1;
constexpr int BurstZ = 1000;

/// A name that stands here more than once comes more often.
constexpr std::array IdleAnimations{
    "P_4_Idle",    "P_4_Idle_Happy",    "P_4_Idle_EB",  "P_4_Left",      "P_4_Idle",
    "P_4_Idle_EB", "P_4_Idle_Happy_EB", "P_4_Idle",     "P_4_Right",     "P_4_Idle_EB",
    "P_4_Idle",    "P_4_Idle_EB",       "P_4_Idle_Sad", "P_4_Idle",      "P_4_Idle_Sad_EB",
    "P_4_Idle_EB", "P_4_Idle_Pain_EB",  "P_4_Idle",     "P_4_Idle_Pain", "P_4_Idle_EB",
};
/// Once she is bandaged only the first so many come, and those show no pain.
constexpr int PainlessIdleCount = 13;

/// What belongs to other levels, or comes later in this one.
constexpr std::array HiddenSlots{"Mask",       "wound",      "Bandage1",   "Bandage2",        "Bandage3",
                                 "Bandage4",   "Bandage5",   "injuries_1", "injuries_2",      "injuries_3",
                                 "injuries03", "injuries_4", "injuries_5", "thermometer-use", "02",
                                 "03",         "04",         "up"};
// These are parts of names, so each entry hides a whole group of slots.
constexpr std::array HiddenSlotFamilies{"Mask_", "skin_",      "dark_part_", "pimple_", "dark_Black_part_",
                                        "Snow_", "black_drut_"};

}  // namespace

void Phase4::createGirl() {
    girl = createSkeletonAnimation(this, "girl.json", "girl.atlas", 0.7, {340, 131}, 2);
    girl->setAnimation(ActingTrack, "P_4_Idle_EB", true);
    for (const char* slot : HiddenSlots) HideSlot(girl, slot);
    for (const char* family : HiddenSlotFamilies) HideSlotSubStr(girl, family);
}

void Phase4::update(float /*seconds*/) {
    if (girl->tag() == Acting) return;
    const char* idle = levelFinished ? IdleAnimations.at(randomBelow(PainlessIdleCount)) : randomOf(IdleAnimations);
    // While the syringe waits at her arm she repeats this one animation in place of the idle ones.
    act(spriteOf(toolSyringe)->tag() == tagAtArm ? "P_4_Injection_Stape_2" : idle);
}

void Phase4::setCharAnimation(const std::string& animation, const std::string& sound) {
    playSound(sound);
    act(animation);
}

void Phase4::act(const std::string& animation) {
    // The old wait must go first, or it would free her in the middle of the new animation.
    girl->stopActions();
    girl->setTag(Acting);
    girl->clearTracks();
    girl->setAnimation(ActingTrack, animation, false);
    girl->run(sequence(wait(GetAnimationDuration(girl, animation)), KtTagChange::create(Free)));
}

void Phase4::stopActing() {
    girl->stopActions();
    girl->setTag(Free);
}

// The burst, the sparkle on the checklist icon and the laugh all count from the same delay, the
// sparkle 0.2 seconds later. With a delay of 1 they come at 1, 1.2 and 1.
void Phase4::setParticle(Vec2 point, float delay, bool withIconSparkle, bool levelComplete, bool noLaugh) {
    addChild(ParticleSetup::create(), BurstZ)->ResetParticle(levelComplete, point, delay);
    if (withIconSparkle) {
        const auto sparkle = [this] { addToolBurst(this, BurstZ, checkListIcon->position()); };
        checkListIcon->run(sequence(wait(delay + 0.2F), call(sparkle)));
    }
    // sparkleAt() ends here, so that pointing out the next tool does not interrupt what she is
    // doing.
    if (noLaugh) return;
    const char* laugh = randomBelow(2) == 0 ? "P_4_Laugh" : "P_4_Laugh_EB";
    scheduleOnce("laugh", delay, [this, laugh] { setCharAnimation(laugh, "P_4_Laugh.mp3"); });
}

}  // namespace seaglow
