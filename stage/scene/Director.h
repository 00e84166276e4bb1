#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "scene/Scene.h"

namespace stage {

class Transition;
class View;

/// Keeps the running scene and steps it. A change of scene takes effect when the frame ends.
class Director {
public:
    enum class Change { Replace, Push, Pop };
    /// Called for every accepted change away from a running scene.
    using SceneChangeHook = std::function<void(Change, Scene& running, Scene& next)>;

    Director();
    ~Director();

    View* view() const { return view_.get(); }
    void setView(std::unique_ptr<View> view);
    /// The area that the game draws in, which is stretched over the view. Until it is set it is the view's size.
    void setDesignSize(Size size) { designSize_ = size; }
    Size windowSize() const;
    double frameInterval() const { return frameInterval_; }
    void setFrameInterval(double seconds) { frameInterval_ = seconds; }

    Scene* runningScene() const { return scenes_.empty() ? nullptr : scenes_.back().get(); }
    /// With no scene running the new one starts at once. While a transition runs, requests are dropped.
    void replaceScene(std::unique_ptr<Scene> scene);
    void pushScene(std::unique_ptr<Scene> scene);
    /// Popping the last scene leaves none running.
    void popScene();
    /// True from the request until the new scene runs by itself, after any transition.
    bool isChangingScene() const { return change_.has_value() || runningTransition(); }
    void setSceneChangeHook(SceneChangeHook hook) { hook_ = std::move(hook); }

    void pause() { paused_ = true; }
    void resume() { paused_ = false; }
    bool isPaused() const { return paused_; }

    /// One frame: all actions, then all updates and timers, then any change of scene.
    void step() { step(frameInterval_); }
    void step(double seconds);
    /// Draws the running scene into the view, without presenting it.
    void draw();

    void keepUntilFrameEnds(std::unique_ptr<Node> node) { removed_.push_back(std::move(node)); }
    /// Drops every scene.
    void clear();

private:
    Transition* runningTransition() const;
    void request(Change change, std::unique_ptr<Scene> scene);
    void changeScene();
    void start(std::unique_ptr<Scene> scene, std::unique_ptr<Scene> outgoing);
    void listNodes(Node& node);

    std::unique_ptr<View> view_;
    std::optional<Size> designSize_;
    double frameInterval_ = 1. / 60;
    bool paused_ = false;
    SceneChangeHook hook_;

    std::vector<std::unique_ptr<Scene>> scenes_;  // the last one runs
    std::optional<Change> change_;
    std::unique_ptr<Scene> waiting_;
    std::vector<std::unique_ptr<Node>> removed_;
    std::vector<Node*> nodes_;  // those of the frame being stepped
};

Director& director();

inline Size windowSize() { return director().windowSize(); }
inline Vec2 windowCentre() { return windowSize().centre(); }

}  // namespace stage
