#pragma once

#include "StageNames.h"
#include "scene/Transition.h"

namespace seaglow {

/// A round opening closes over the outgoing scene and opens again on the incoming one.
class TransitionRoundFade : public Transition {
public:
    static std::unique_ptr<TransitionRoundFade> create(float duration, std::unique_ptr<Scene> incoming,
                                                       Colour colour = Black);

    /// The colour is kept, but the picture brings its own.
    bool initWithDuration(float duration, std::unique_ptr<Scene> incoming, Colour colour = Black);
    void onEnter() override;
    void onExit() override;

private:
    Colour colour = Transparent;
};

/// Replaces the running scene through the usual one-second round fade.
void roundFadeTo(std::unique_ptr<Scene> scene);

/// For the director's hook: the outgoing scene goes back to its natural height, and the next takes the stored one.
void applySceneScaling(Director::Change change, Scene& running, Scene& next);

}  // namespace seaglow
