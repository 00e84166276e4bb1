#pragma once

#include "scene/Node.h"

namespace stage {

/// As big as the window. It is positioned by its corner and scales about its centre.
class Layer : public Node {
public:
    Layer();
};

/// The root of what is shown. It has the shape of a Layer.
class Scene : public Node {
public:
    Scene();
};

/// A node without a look of its own, through which its children are moved as one.
class GridNode : public Node {};

/// Gives a class of nodes its two creators. Its constructor builds it whole.
template <class T>
struct Creatable {
    static std::unique_ptr<T> create() { return std::make_unique<T>(); }

    static std::unique_ptr<Scene> createScene() {
        auto scene = std::make_unique<Scene>();
        scene->addChild(create());
        return scene;
    }
};

}  // namespace stage
