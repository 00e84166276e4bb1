#pragma once

#include "scene/Scene.h"

namespace stage {

/// A scene that shows the way from the running scene to another. Both run meanwhile, and input is off.
class Transition : public Scene {
public:
    bool initWithDuration(float duration, std::unique_ptr<Scene> incoming);

    /// Called when the transition has become the running scene and holds both scenes.
    virtual void onEnter();
    /// Called before the incoming scene takes its place.
    virtual void onExit() {}

protected:
    float duration() const { return duration_; }
    Scene& incoming() const { return *incoming_; }
    /// Hides the outgoing scene and shows the incoming one.
    void swapScenes();
    /// Makes the incoming scene the running one with the next frame.
    void finish();

private:
    friend class Director;

    float duration_ = 0;
    Scene* incoming_ = nullptr;  // both are children
    Scene* outgoing_ = nullptr;
    bool finished_ = false;
};

/// Fades the outgoing scene to black, and the incoming one out of it.
class FadeTransition : public Transition {
public:
    static std::unique_ptr<FadeTransition> create(float duration, std::unique_ptr<Scene> incoming);

    void onEnter() override;
};

}  // namespace stage
