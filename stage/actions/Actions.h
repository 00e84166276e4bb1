#pragma once

#include <functional>
#include <string>
#include <vector>

#include "actions/Action.h"
#include "scene/Geometry.h"

// The steps that choreography is written in. Times are in seconds and come first; angles are degrees, clockwise.

namespace stage {

// Over a time. A step takes its starting values when it starts. Moves and jumps on one node add up.

Action wait(float seconds);
Action moveTo(float seconds, Vec2 place);
Action moveBy(float seconds, Vec2 distance);
Action jumpTo(float seconds, Vec2 place, float height, int jumps = 1);
Action jumpBy(float seconds, Vec2 distance, float height, int jumps = 1);
Action scaleTo(float seconds, Vec2 scale);
Action scaleTo(float seconds, float scale);
/// Turns the shorter way.
Action rotateTo(float seconds, float degrees);
Action rotateBy(float seconds, float degrees);
/// Truncates, so a fade from 254 to 255 arrives only at its end.
Action fadeTo(float seconds, int opacity);
Action fadeIn(float seconds);
Action fadeOut(float seconds);
Action tintTo(float seconds, Colour tint);
/// For a ProgressBar.
Action progressTo(float seconds, float percent);

// At once.

Action call(std::function<void()> callback);
Action callOnTarget(std::function<void(Node&)> callback);
Action show();
Action hide();
Action place(Vec2 position);
/// For a Sprite.
Action flipX(bool flipped);
/// For a Sprite.
Action changePicture(std::string file);
/// Steps that follow it at the same instant still run.
Action removeSelf();

// Made of other steps. One that stops or removes its own target ends what follows it.

Action sequence(std::vector<Action> steps);
Action together(std::vector<Action> steps);
Action repeat(unsigned times, Action step);
Action forever(Action step);

Action easeBackIn(Action step);
Action easeBackOut(Action step);
Action easeBackInOut(Action step);
Action easeBounceInOut(Action step);
Action easeSineOut(Action step);

template <class... Steps>
std::vector<Action> listOfSteps(Steps... steps) {
    std::vector<Action> list;
    list.reserve(sizeof...(steps));
    (list.push_back(std::move(steps)), ...);
    return list;
}

template <class... Rest>
Action sequence(Action first, Rest... rest) {
    return sequence(listOfSteps(std::move(first), std::move(rest)...));
}

template <class... Rest>
Action together(Action first, Rest... rest) {
    return together(listOfSteps(std::move(first), std::move(rest)...));
}

template <class... Rest>
Action repeat(unsigned times, Action first, Action second, Rest... rest) {
    return repeat(times, sequence(std::move(first), std::move(second), std::move(rest)...));
}

template <class... Rest>
Action forever(Action first, Action second, Rest... rest) {
    return forever(sequence(std::move(first), std::move(second), std::move(rest)...));
}

}  // namespace stage
