/*
 * Replaces one scene by another, both held as children, by switching their visibility.
 * initWithDuration() must succeed before onEnter(), which uses the incoming scene unchecked.
 */
#include "scene/Transition.h"

#include <limits>

#include "actions/Actions.h"
#include "scene/Sprite.h"

namespace stage {

bool Transition::initWithDuration(float duration, std::unique_ptr<Scene> incoming) {
    if (!incoming) return false;
    duration_ = duration;
    incoming_ = addChild(std::move(incoming));
    return true;
}

void Transition::onEnter() { incoming_->setVisible(false); }

void Transition::swapScenes() {
    if (outgoing_) outgoing_->setVisible(false);
    incoming_->setVisible(true);
}

void Transition::finish() {
    swapScenes();
    // Undoes whatever moving, scaling or turning a transition did to the scenes. There may be no
    // outgoing one.
    for (Scene* scene : {incoming_, outgoing_}) {
        if (!scene) continue;
        scene->setPosition({0, 0});
        scene->setScale(1);
        scene->setRotation(0);
    }
    finished_ = true;
}

std::unique_ptr<FadeTransition> FadeTransition::create(float duration, std::unique_ptr<Scene> incoming) {
    auto transition = std::make_unique<FadeTransition>();
    transition->initWithDuration(duration, std::move(incoming));
    return transition;
}

void FadeTransition::onEnter() {
    Transition::onEnter();
    // One black pixel, stretched from the corner over the whole transition.
    auto* veil = addChild(std::make_unique<Sprite>(std::make_shared<Texture>(Image{1, 1, {Black}})), 1);
    veil->setAnchor({0, 0});
    veil->setScale({size().width, size().height});
    veil->setOpacity(0);
    veil->setGlobalZ(std::numeric_limits<float>::max());  // above the scenes' own global z-orders too
    // The swap happens while the veil is opaque: with a duration of 1, after 0.5 seconds.
    veil->run(sequence(fadeIn(duration() / 2), call([this] { swapScenes(); }), fadeOut(duration() / 2),
                       call([this] { finish(); })));
}

}  // namespace stage
