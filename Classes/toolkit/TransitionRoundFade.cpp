#include "TransitionRoundFade.h"

#include "storage/Store.h"

namespace seaglow {
namespace {

constexpr int IrisTag = 1;
constexpr float WideOpen = 17;

}  // namespace

std::unique_ptr<TransitionRoundFade> TransitionRoundFade::create(float duration, std::unique_ptr<Scene> incoming,
                                                                 Colour colour) {
    auto transition = std::make_unique<TransitionRoundFade>();
    transition->initWithDuration(duration, std::move(incoming), colour);
    return transition;
}

bool TransitionRoundFade::initWithDuration(float duration, std::unique_ptr<Scene> incoming, Colour newColour) {
    if (Transition::initWithDuration(duration, std::move(incoming))) colour = newColour * Colour{255, 255, 255, 0};
    return true;
}

void TransitionRoundFade::onEnter() {
    Transition::onEnter();
    auto* iris = addChild(std::make_unique<Sprite>("KtTransitionRoundFade.png"), 2, IrisTag);
    iris->setPosition(windowCentre());
    iris->setScale(WideOpen);
    // Above the scenes' own global z-orders too.
    iris->setGlobalZ(1000);
    iris->run(sequence(scaleTo(duration() / 2, 1), call([this] { swapScenes(); }), scaleTo(duration() / 2, WideOpen),
                       call([this] { finish(); })));
}

void TransitionRoundFade::onExit() {
    if (Node* iris = childByTag(IrisTag)) iris->remove();
}

void roundFadeTo(std::unique_ptr<Scene> scene) {
    director().replaceScene(TransitionRoundFade::create(1, std::move(scene)));
}

void applySceneScaling(Director::Change change, Scene& running, Scene& next) {
    if (change != Director::Change::Replace && store().getBool("AdView") && store().getBool("isAdLoaded")) {
        next.setScaleY(store().getFloat("AdScaleRatio"));
    }
    running.stopActions();
    running.setScaleY(1);
    next.setScaleY(store().getFloat("Scale_Ratio"));
}

}  // namespace seaglow
