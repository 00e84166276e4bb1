/*
 * Makes the short movements that buttons, hints and tools answer with, either as actions for the
 * caller to run or started at once on a node. Swelling and turning share one tag, while taps and
 * flights have their own.
 */
#include "Toolkit.h"

namespace seaglow {
namespace {

constexpr int PulseTag = 5556;
constexpr int TapTag = 555;
constexpr int FlightTag = 5555;

Action swell(float seconds) { return sequence(scaleTo(seconds, 1.1F * screenFit()), scaleTo(seconds, screenFit())); }

}  // namespace

Action pulse(float seconds, float scale) { return sequence(scaleTo(seconds, scale), scaleTo(seconds, 1)); }

Action pressPulse() { return sequence(scaleTo(0.2, 0.8), scaleTo(0.1, 1)); }

Action bouncing(Vec2 distance) { return forever(easeBackOut(moveBy(0.5, distance)), moveBy(0.25, -distance)); }

void ScaleInOutEffect(Node* node) { node->run(forever(swell(0.5)), PulseTag); }

void ScaleInOutEffect(Node* node, float delay) {
    if (node->runsAction(PulseTag)) return;
    // Both sizes are fixed at the call, before the wait: a node at scale 1 swings between 1.1 and
    // 1.
    node->run(sequence(wait(delay), forever(scaleTo(0.5, node->scale() + 0.1F), scaleTo(0.5, node->scale()))),
              PulseTag);
}

void ScaleInOutEffectOnce(Node* node) { node->run(swell(0.2), PulseTag); }

void TapEffect(Node* node) { node->run(easeBackOut(swell(0.2)), TapTag); }

void RotateEffect(Node* node) {
    const auto leg = [](float degrees) {
        return rotateTo(0.8F + 0.3F * static_cast<float>(randomNumber()) / 0x1p32F, degrees);
    };
    // Made in its own statement because C++ does not fix the order in which arguments are
    // evaluated, and each leg draws a random number.
    Action right = leg(10);
    node->run(forever(std::move(right), leg(-10)), PulseTag);
}

void MoveToPositionEffect(Node* node, Vec2 position, float delay) {
    node->run(sequence(wait(delay), easeBackOut(moveTo(1, position))), FlightTag);
}

void ToolBackToPositionEffect(Node* tool, Node* other, Vec2 position, float delay) {
    tool->run(sequence(wait(delay), easeSineOut(moveTo(1, position)), place({200000, 200000})), FlightTag);
    // The extra second is the length of the tool's flight, so the two must change together.
    other->run(sequence(wait(delay + 1), show()));
}

}  // namespace seaglow
