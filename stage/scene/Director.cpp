#include "scene/Director.h"

#include <utility>

#include "audio/Audio.h"
#include "render/Renderer.h"
#include "render/TextureCache.h"
#include "render/View.h"
#include "scene/Transition.h"

namespace stage {

Director::Director() = default;

Director::~Director() = default;

void Director::setView(std::unique_ptr<View> view) { view_ = std::move(view); }

Size Director::windowSize() const { return designSize_.value_or(view_ ? view_->frameSize() : Size{}); }

Transition* Director::runningTransition() const { return dynamic_cast<Transition*>(runningScene()); }

void Director::replaceScene(std::unique_ptr<Scene> scene) { request(Change::Replace, std::move(scene)); }

void Director::pushScene(std::unique_ptr<Scene> scene) { request(Change::Push, std::move(scene)); }

void Director::popScene() {
    if (!runningScene() || runningTransition()) return;
    change_ = Change::Pop;
    if (hook_ && scenes_.size() > 1) hook_(Change::Pop, *runningScene(), *scenes_[scenes_.size() - 2]);
}

void Director::request(Change change, std::unique_ptr<Scene> scene) {
    if (runningTransition()) return;
    if (!runningScene()) return start(std::move(scene), nullptr);
    change_ = change;
    waiting_ = std::move(scene);
    if (hook_) hook_(change, *runningScene(), *waiting_);
}

void Director::start(std::unique_ptr<Scene> scene, std::unique_ptr<Scene> outgoing) {
    scenes_.push_back(std::move(scene));
    if (Transition* transition = runningTransition()) {
        if (outgoing) transition->outgoing_ = transition->addChild(std::move(outgoing));
        transition->onEnter();
        return;
    }
    outgoing.reset();
    textures().dropUnused();
    audio().dropUnused();
}

void Director::changeScene() {
    if (Transition* transition = runningTransition(); transition && transition->finished_) {
        transition->onExit();
        waiting_.reset(static_cast<Scene*>(transition->incoming_->leaveParent().release()));
        change_ = Change::Replace;
        if (hook_) hook_(Change::Replace, *transition, *waiting_);
    }
    const auto change = std::exchange(change_, std::nullopt);
    if (!change) return;
    auto next = std::move(waiting_);
    std::unique_ptr<Scene> outgoing;
    if (change != Change::Push) {
        outgoing = std::move(scenes_.back());
        scenes_.pop_back();
    }
    if (change != Change::Pop) start(std::move(next), std::move(outgoing));
}

void Director::listNodes(Node& node) {
    nodes_.push_back(&node);
    for (const auto& child : node.children()) listNodes(*child);
}

void Director::step(double seconds) {
    if (paused_ || !runningScene()) return;
    // Removed nodes stay in memory until the frame ends, so the list stays good whatever the callbacks do.
    nodes_.clear();
    listNodes(*runningScene());
    const auto forEachNode = [this](auto work) {
        for (Node* node : nodes_) {
            if (!node->isRemoved()) work(*node);
        }
    };
    forEachNode([](Node& node) { node.timers_.arm(); });
    // All start before any moves, so that two moves on one node set out from the same place.
    forEachNode([](Node& node) { node.startActions(); });
    forEachNode([seconds](Node& node) { node.stepActions(seconds); });
    forEachNode([seconds](Node& node) { node.stepTimers(seconds); });
    removed_.clear();
    changeScene();
}

void Director::draw() {
    renderer().begin(view_->picture(), windowSize(), Black);
    if (runningScene()) renderer().drawTree(*runningScene());
    renderer().end();
    textures().releaseFreedMemory();
}

void Director::clear() {
    change_.reset();
    waiting_.reset();
    scenes_.clear();
    removed_.clear();
}

}  // namespace stage
