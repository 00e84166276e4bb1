#pragma once

#include "StageNames.h"

namespace seaglow {

/// The hand, ring and arrow that show the player what to do. A new hint replaces the last of its kind.
class HintAnimation : public Layer, public Creatable<HintAnimation> {
public:
    HintAnimation();

    // The hand. A `repeat` of −1 is as good as for ever.

    /// The fingertip glides from the first point to the second, over and over.
    void OneWayHintAnimation(float delay, float x1, float y1, float x2, float y2, int repeat, int seconds);
    void TwoWayHintAnimation(float delay, float x1, float y1, float x2, float y2, int repeat, int seconds);
    void BlinkHint(Vec2 position);
    void BlinkHint(Vec2 position, float delay);
    void HideHint();

    /// At angle 0 the arrow points down and bounces up; at any other it bounces sideways.
    void ArrowHint(Vec2 position, float angle, float /*unused*/ = 0);
    void Hide_ArrowHint();

    void RoundHint(Vec2 position, float delay);
    void RoundHint_small(Vec2 position, float delay);
    void HideRoundHint();
    /// Two rings that blink in turn.
    void RoundBlinkHint(Vec2 position, float delay);
    void HideRoundBlinkHint();

    // Effects on the owner's nodes.

    void setScalingEffect(Node* node);
    void setScalingEffect(Node* node, float delay);
    void scale_start();
    void StopScalingEffect(Node* node);
    void setRotateEffect(Node* node, float /*unused*/);
    void stopRotateEffect(Node* node, float /*unused*/);
    void ToolPut(Node* node);

private:
    void pulseRing(Vec2 position, float delay, float smallest, float largest, float firstShown);

    Sprite* hand;
    Sprite* ring;
    Sprite* secondRing;
    Sprite* companionRing;
    Sprite* arrow;
    Handle<Node> effectTarget;
};

}  // namespace seaglow
