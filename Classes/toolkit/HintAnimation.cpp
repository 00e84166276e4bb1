/*
 * Points the player at things with five sprites that are made once and then reused. A hint begins
 * with startAt(), which stops the sprite's last actions, and ends by being parked. Since startAt()
 * leaves opacity and scale alone, the methods for the hand and the rings bring the opacity up
 * themselves. The other methods animate nodes of the owner, and those that scale first stop every
 * action the node runs.
 */
#include "HintAnimation.h"

#include "Toolkit.h"

namespace seaglow {
namespace {

constexpr float FingertipOffset = 50;  // how far left of the hand's centre it points

void putAway(Sprite* hint) {
    hint->stopActions();
    hint->setOpacity(0);
    park(hint);
}

void startAt(Sprite* hint, Vec2 position) {
    hint->stopActions();
    hint->setRotation(0);
    // A glide that was stopped between its hide() and show() leaves the hand invisible.
    hint->setVisible(true);
    hint->setPosition(position);
}

// One round takes 1.5 seconds. Two blinks with swapped arguments stay opposite, since their steps
// have the same lengths.
Action blink(int first, int second) { return forever(fadeTo(0.5, first), wait(0.5), fadeTo(0.3, second), wait(0.2)); }

// The hint keeps zero size through the delay and then jumps to full size, as the scaling takes no
// time.
void growAfter(Sprite* hint, float delay, Vec2 scale) {
    hint->setScale(0);
    hint->run(sequence(wait(delay), scaleTo(0, scale)));
}

Action attentionPulse() { return forever(scaleTo(0.3, 1.1F * screenFit()), scaleTo(0.3, screenFit())); }

}  // namespace

HintAnimation::HintAnimation()
    : hand(createSprite(this, "Common_Indication_Hand.png", ParkingPlace)),
      ring(createSprite(this, "Common_Indication_Round.png", ParkingPlace)),
      secondRing(createSprite(this, "Common_Indication_Round.png", ParkingPlace)),
      companionRing(createSprite(this, "Common_Indication_Round.png", ParkingPlace)),
      arrow(createSprite(this, "Common_ArrowIndication.png", ParkingPlace)) {
    hand->setScale(meanScreenFit());
    ring->setScale(meanScreenFit());
    for (Sprite* hint : {hand, ring, secondRing, companionRing}) putAway(hint);
}

void HintAnimation::OneWayHintAnimation(float delay, float x1, float y1, float x2, float y2, int repeat, int seconds) {
    // The centre goes right of the target so that the fingertip meets it: at a fit of 1, an x1 of
    // 100 puts the hand at 150.
    const float shift = FingertipOffset * screenFit().x;
    const Vec2 start{x1 + shift, y1};
    startAt(hand, start);
    hand->run(sequence(wait(delay), fadeIn(0),
                       stage::repeat(repeat, moveTo(static_cast<float>(seconds), {x2 + shift, y2}), hide(),
                                     place(start), wait(0.2), show())));
}

void HintAnimation::TwoWayHintAnimation(float delay, float x1, float y1, float x2, float y2, int repeat, int seconds) {
    const auto leg = static_cast<float>(seconds);
    startAt(hand, {x1, y1});
    hand->run(sequence(wait(delay), fadeIn(0), stage::repeat(repeat, moveTo(leg, {x2, y2}), moveTo(leg, {x1, y1}))));
}

void HintAnimation::BlinkHint(Vec2 position) {
    startAt(hand, position);
    hand->run(blink(255, 0));
}

void HintAnimation::BlinkHint(Vec2 position, float delay) {
    // This has to come first: it stops the hand's actions, and would stop the delayed growth too.
    BlinkHint(position);
    growAfter(hand, delay, screenFit());
}

void HintAnimation::HideHint() { putAway(hand); }

void HintAnimation::ArrowHint(Vec2 position, float angle, float) {
    startAt(arrow, position);
    arrow->setRotation(angle);
    arrow->run(bouncing(angle == 0 ? Vec2{0, 30} : Vec2{30, 0}));
}

// Unlike putAway(), this leaves the opacity as it is, because ArrowHint() has no fade to bring the
// arrow back.
void HintAnimation::Hide_ArrowHint() {
    arrow->stopActions();
    park(arrow);
}

void HintAnimation::RoundHint(Vec2 position, float delay) {
    ring->setScale(0);
    pulseRing(position, delay, 0.3, 0.8, 0.5);
}

void HintAnimation::RoundHint_small(Vec2 position, float delay) {
    ring->setScale(0.5F * meanScreenFit());
    pulseRing(position, delay, 0.1, 0.4, 0.4);
}

void HintAnimation::pulseRing(Vec2 position, float delay, float smallest, float largest, float firstShown) {
    const float fit = meanScreenFit();
    startAt(ring, position);
    ring->setZ(100000);
    // The two actions run side by side, so the pulse is already going when the delay ends and the
    // ring fades in. One pulse takes 1.02 seconds.
    ring->run(sequence(wait(delay), fadeIn(0.01), scaleTo(0, firstShown * fit)));
    ring->run(forever(scaleTo(0.5, smallest * fit), wait(0.01), scaleTo(0.5, largest * fit), wait(0.01)));
}

void HintAnimation::HideRoundHint() { putAway(ring); }

void HintAnimation::RoundBlinkHint(Vec2 position, float delay) {
    for (Sprite* hint : {secondRing, companionRing}) {
        startAt(hint, position);
        growAfter(hint, delay, 0.7F * screenFit());
    }
    secondRing->run(blink(255, 0));
    companionRing->run(blink(0, 255));
}

void HintAnimation::HideRoundBlinkHint() {
    putAway(secondRing);
    putAway(companionRing);
}

void HintAnimation::setScalingEffect(Node* node) {
    StopScalingEffect(node);
    node->run(attentionPulse());
}

void HintAnimation::setScalingEffect(Node* node, float delay) {
    // There is one handle for the delayed start, so one node at a time can wait for its pulse.
    effectTarget = node;
    StopScalingEffect(node);
    scheduleOnce(&HintAnimation::scale_start, delay);
}

void HintAnimation::scale_start() {
    if (effectTarget) effectTarget->run(attentionPulse());
}

void HintAnimation::StopScalingEffect(Node* node) {
    node->stopActions();
    node->setScale(screenFit());
}

void HintAnimation::setRotateEffect(Node* node, float) {
    effectTarget = node;
    node->setRotation(0);
    node->run(forever(rotateTo(0.4, 5), rotateTo(0.4, -5)));
}

void HintAnimation::stopRotateEffect(Node* node, float) {
    node->stopActions();
    node->setRotation(0);
}

void HintAnimation::ToolPut(Node* node) {
    const Vec2 fit = screenFit();
    StopScalingEffect(node);
    // A squash, a stretch and a return, 0.3 seconds in all. The factors multiply the screen fit,
    // so the node ends at its usual size.
    node->run(sequence(scaleTo(0.1, Vec2{1.1, 0.9} * fit), scaleTo(0.1, Vec2{0.9, 1.1} * fit), scaleTo(0.1, fit)));
}

}  // namespace seaglow
