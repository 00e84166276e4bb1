#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "scene/Scene.h"

namespace stage {

class Transition;
class View;

/// Keeps the running scene and steps it. A change of scene takes effect when the frame ends, and one at a time: a
/// change asked for while another is on its way waits until that one is over. When its turn comes, it is dropped if the
/// scene that asked for it no longer runs, as the player has left that scene. What is asked from outside the frame
/// counts as asked by the running scene, and a transition stands for the scene that it leads to.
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
    /// With no scene running the new one starts at once.
    void replaceScene(std::unique_ptr<Scene> scene);
    void pushScene(std::unique_ptr<Scene> scene);
    /// Popping the last scene leaves none running.
    void popScene();
    /// True from the request until the new scene runs by itself, after any transition and any change that waited.
    bool isChangingScene() const { return change_.has_value() || runningTransition(); }
    void setSceneChangeHook(SceneChangeHook hook) { hook_ = std::move(hook); }

    void pause() { paused_ = true; }
    void resume() { paused_ = false; }
    bool isPaused() const { return paused_; }

    /// Safe on any thread. The task runs on the thread that steps the director, at the start of the next frame, after
    /// those handed over before it.
    void handOver(std::function<void()> task);
    /// Runs the tasks handed over so far. A task that they hand over waits for the next frame.
    void runHandedOver();

    /// One frame: the tasks handed over, all actions, then all updates and timers, then any change of scene.
    void step() { step(frameInterval_); }
    void step(double seconds);
    /// Draws the running scene into the view, without presenting it.
    void draw();

    void keepUntilFrameEnds(std::unique_ptr<Node> node) { removed_.push_back(std::move(node)); }
    /// Drops every scene.
    void clear();

private:
    struct Request {
        Change change;
        std::unique_ptr<Scene> scene;  // none for a pop
        Handle<Scene> askedBy;
    };
    struct Listed {
        Node* node;
        Scene* asker;  // the scene that a change asked for by the node counts as asked by
    };

    Transition* runningTransition() const;
    Scene* askingScene() const;
    void request(Change change, std::unique_ptr<Scene> scene);
    void accept(Change change, std::unique_ptr<Scene> scene);
    void acceptWaiting();
    void changeScene();
    void start(std::unique_ptr<Scene> scene, std::unique_ptr<Scene> outgoing);
    void listNodes();
    void listNodes(Node& node, Scene* asker);
    void stepActions(double seconds);

    std::unique_ptr<View> view_;
    std::optional<Size> designSize_;
    double frameInterval_ = 1. / 60;
    bool paused_ = false;
    SceneChangeHook hook_;

    std::vector<std::unique_ptr<Scene>> scenes_;  // the last one runs
    std::optional<Change> change_;
    std::unique_ptr<Scene> waiting_;
    std::deque<Request> requests_;  // those that wait for the change on its way
    std::vector<std::unique_ptr<Node>> removed_;
    std::vector<Listed> nodes_;  // those of the frame being stepped
    Scene* asker_ = nullptr;     // while a node is being stepped
    Handle<Scene> lastStepped_;

    std::mutex handedOverLock_;
    std::vector<std::function<void()>> handedOver_;
};

Director& director();

inline Size windowSize() { return director().windowSize(); }
inline Vec2 windowCentre() { return windowSize().centre(); }

}  // namespace stage
