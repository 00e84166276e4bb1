/*
 * Gives layers and scenes the window's size and a central anchor when built.
 */
#include "scene/Scene.h"

#include "scene/Director.h"

namespace stage {

Layer::Layer() {
    setSize(windowSize());
    setAnchor({0.5, 0.5});
    placeByCorner();
}

Scene::Scene() {
    setSize(windowSize());
    setAnchor({0.5, 0.5});
    placeByCorner();
}

}  // namespace stage
