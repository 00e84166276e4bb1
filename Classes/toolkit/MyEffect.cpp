/*
 * Runs short chains of scale changes on a sprite, most of them relative to the size that fits the
 * screen.
 */
#include "MyEffect.h"

#include "Toolkit.h"

namespace seaglow {
namespace {

// {1, 1} is the fitted size at rest, not a scale of 1.
Action shape(float seconds, Vec2 scale) { return scaleTo(seconds, scale * screenFit()); }

}  // namespace

// Takes the delay plus five steps, as the jump lasts two.
void MyEffect::BouncingJelly(Sprite* sprite, float step, float delay) {
    sprite->run(sequence(wait(delay), shape(step, {1.2, 0.9}), shape(step, {0.85, 1}),
                         jumpBy(2 * step, {0, 0}, 25 * screenFit().y), shape(step, {1, 1})));
}

void MyEffect::SmartJelly(Sprite* sprite, float recoveryTime, float squashTime) {
    sprite->run(sequence(shape(squashTime, {1, 0.4}), easeBackOut(shape(recoveryTime, {1, 1}))));
}

// These scales leave out screenFit(), so the sprite ends at exactly 1.
void MyEffect::SimpleJelly(Sprite* sprite, float step, float) {
    sprite->run(sequence(scaleTo(step, 1.2), scaleTo(step, {1, 1.2}), scaleTo(step, {1.2, 1}), scaleTo(step, {1, 1.2}),
                         scaleTo(step, 1)));
}

// Ends squashed, at {1.1, 0.85} of the fitted size.
void MyEffect::ShakingJelly(Sprite* sprite, float step, float delay) {
    sprite->run(sequence(wait(delay), scaleTo(step, 1.1F * meanScreenFit()),
                         repeat(2, shape(step, {1, 0.85}), shape(step, {1.1, 0.85}))));
}

}  // namespace seaglow
