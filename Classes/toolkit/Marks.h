#pragma once

#include "StageNames.h"

namespace seaglow {

/// A node's opacity doubles as its state: the highest values all look the same, and a fade from Used to Ready is a
/// timer. A level that needs more marks names them the same way, such as `constexpr Mark Soaked{252}`.
enum class Mark { Ready = 255, Used = 254, Finished = 253, Dimmed = 150, Gone = 0 };

inline void setMark(Node* node, Mark mark) { node->setOpacity(static_cast<int>(mark)); }
inline bool hasMark(const Node* node, Mark mark) { return node->opacity() == static_cast<int>(mark); }
inline bool isReady(const Node* node) { return hasMark(node, Mark::Ready); }
inline Action markAs(Mark mark) { return fadeTo(0, static_cast<int>(mark)); }

/// Makes the node Used now, and Ready after a time.
inline void readyAfter(Node* node, float seconds) {
    setMark(node, Mark::Used);
    node->run(fadeIn(seconds));
}

/// Far off screen, where a node can be neither seen nor hit.
inline constexpr Vec2 ParkingPlace{100000, 100000};

/// Ends what the nodes were doing and parks them, so that no move of theirs, such as a jiggle that runs forever,
/// brings them back. A timeline that must go on is started after the parking, or ends in a `place(ParkingPlace)`.
/// Nodes that do not exist are passed over.
template <class... Nodes>
void park(Nodes*... nodes) {
    const auto putAway = [](Node* node) {
        node->stopActions();
        node->setPosition(ParkingPlace);
    };
    ((nodes ? putAway(nodes) : void()), ...);
}

}  // namespace seaglow
