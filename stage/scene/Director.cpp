#include "scene/Director.h"

#include <utility>

#include "audio/Audio.h"
#include "render/Renderer.h"
#include "render/TextureCache.h"
#include "render/View.h"
#include "scene/Transition.h"
#include "storage/Log.h"

namespace stage {
namespace {

// How many nodes ahead a pass asks for what it will read of them, and of their actions and the steps that those are at.
// The nearer stages wait for what the farther ones asked for to have come.
constexpr size_t NodesAhead = 20;
constexpr size_t ActionsAhead = 12;
constexpr size_t StepsAhead = 6;

}  // namespace

Director::Director() = default;

Director::~Director() = default;

void Director::setView(std::unique_ptr<View> view) { view_ = std::move(view); }

Size Director::windowSize() const { return designSize_.value_or(view_ ? view_->frameSize() : Size{}); }

Transition* Director::runningTransition() const { return dynamic_cast<Transition*>(runningScene()); }

Scene* Director::askingScene() const {
    Scene* asker = asker_ ? asker_ : runningScene();
    const auto* transition = dynamic_cast<const Transition*>(asker);
    return transition ? transition->incoming_ : asker;
}

void Director::replaceScene(std::unique_ptr<Scene> scene) { request(Change::Replace, std::move(scene)); }

void Director::pushScene(std::unique_ptr<Scene> scene) { request(Change::Push, std::move(scene)); }

void Director::popScene() {
    if (runningScene()) request(Change::Pop, nullptr);
}

void Director::request(Change change, std::unique_ptr<Scene> scene) {
    if (isChangingScene()) {
        requests_.push_back({change, std::move(scene), askingScene()});
    } else {
        accept(change, std::move(scene));
    }
}

void Director::accept(Change change, std::unique_ptr<Scene> scene) {
    if (!runningScene()) {
        if (scene) start(std::move(scene), nullptr);
        return;
    }
    change_ = change;
    waiting_ = std::move(scene);
    Scene* next = waiting_.get();
    if (change == Change::Pop) next = scenes_.size() > 1 ? scenes_[scenes_.size() - 2].get() : nullptr;
    if (hook_ && next) hook_(change, *runningScene(), *next);
}

void Director::acceptWaiting() {
    while (!isChangingScene() && !requests_.empty()) {
        Request next = std::move(requests_.front());
        requests_.pop_front();
        if (next.askedBy.get() == runningScene()) {
            accept(next.change, std::move(next.scene));
        } else {
            logDebug("A change of scene is dropped: its scene has left");
        }
    }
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
    acceptWaiting();
}

void Director::listNodes(Node& node, Scene* asker) {
    nodes_.push_back({&node, asker});
    const auto& children = node.children();
    for (size_t i = 0; i < children.size(); ++i) {
        if (i + NodesAhead < children.size()) __builtin_prefetch(children[i + NodesAhead].get());
        listNodes(*children[i], asker);
    }
}

void Director::listNodes() {
    nodes_.clear();
    if (Transition* transition = runningTransition()) {
        // What the outgoing scene asks for meanwhile is the leaving scene's; all else is the incoming one's.
        nodes_.push_back({transition, transition->incoming_});
        for (const auto& child : transition->children()) {
            listNodes(*child, child.get() == transition->outgoing_ ? transition->outgoing_ : transition->incoming_);
        }
    } else {
        listNodes(*runningScene(), runningScene());
    }
}

void Director::stepActions(double seconds) {
    for (size_t i = 0; i < nodes_.size(); ++i) {
        // Each stage ahead reads what the one before it asked for a few nodes earlier.
        if (i + NodesAhead < nodes_.size()) nodes_[i + NodesAhead].node->prefetchNode();
        if (i + ActionsAhead < nodes_.size()) nodes_[i + ActionsAhead].node->prefetchActions();
        if (i + StepsAhead < nodes_.size()) nodes_[i + StepsAhead].node->prefetchActionSteps();
        const auto [node, asker] = nodes_[i];
        if (node->isRemoved()) continue;
        asker_ = asker;
        node->stepActions(seconds);
    }
    asker_ = nullptr;
}

void Director::handOver(std::function<void()> task) {
    const std::scoped_lock lock(handedOverLock_);
    handedOver_.push_back(std::move(task));
}

void Director::runHandedOver() {
    std::vector<std::function<void()>> tasks;
    {
        const std::scoped_lock lock(handedOverLock_);
        tasks.swap(handedOver_);
    }
    for (const auto& task : tasks) task();
}

void Director::step(double seconds) {
    if (paused_) return;
    runHandedOver();
    if (!runningScene()) return;
    // A scene that was not stepped in the frame before may hold actions that were run while it waited.
    const bool otherScene = lastStepped_.get() != runningScene();
    lastStepped_ = runningScene();
    // Removed nodes stay in memory until the frame ends, so the list stays good whatever the callbacks do. It is kept
    // for the frames after for as long as the tree stays the same.
    if (std::exchange(Node::treeChanged_, false) || otherScene) listNodes();
    const auto forEachNode = [this](auto work) {
        for (const auto& [node, asker] : nodes_) {
            if (node->isRemoved()) continue;
            asker_ = asker;
            work(*node);
        }
        asker_ = nullptr;
    };
    Timers::beginFrame();
    // All start before any moves, so that two moves on one node set out from the same place.
    if (std::exchange(Node::mayHaveUnstarted_, false) || otherScene) {
        forEachNode([](Node& node) { node.startActions(); });
    }
    stepActions(seconds);
    if (Timers::anyKept() || Node::updatingNodes_ > 0) forEachNode([seconds](Node& node) { node.stepTimers(seconds); });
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
    requests_.clear();
    scenes_.clear();
    removed_.clear();
}

}  // namespace stage
