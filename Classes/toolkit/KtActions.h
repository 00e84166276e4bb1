#pragma once

#include <string>

#include "StageNames.h"
#include "skeleton/Skeleton.h"

// Steps that put a side effect at an exact moment of a sequence.

namespace seaglow {

/// Plays a sound for the length of the step, and cuts it off at its end.
class KtSoundAction : public ActionStep {
public:
    static std::unique_ptr<KtSoundAction> create(const std::string& file, float duration, int loop = 0);

    bool init(const std::string& file, float duration, int loop);
    void startWithTarget(Node& target) override;
    void stop() override { audio().stopEffect(effectId); }

    const std::string& getFileName() const { return fileName; }
    SoundId getID() const { return effectId; }
    int getIDD() const { return loop; }
    std::unique_ptr<KtSoundAction> clone() const { return create(fileName, static_cast<float>(duration()), loop); }
    std::unique_ptr<KtSoundAction> reverse() const { return clone(); }

private:
    std::string fileName;
    SoundId effectId = 0;
    int loop = 0;
};

/// Gives its target a value, and takes no time.
template <class Value, void (Node::*Setter)(Value)>
class KtValueAction : public ActionStep {
public:
    static std::unique_ptr<KtValueAction> create(unsigned value) {
        auto action = std::make_unique<KtValueAction>();
        action->init(value);
        return action;
    }

    bool init(unsigned newValue) {
        value = newValue;
        return true;
    }
    void startWithTarget(Node& target) override { (target.*Setter)(static_cast<Value>(value)); }
    unsigned getFileName() const { return value; }

private:
    unsigned value = 0;
};

using KtZorderLocal = KtValueAction<int, &Node::setZ>;
using KtZorderGlobal = KtValueAction<float, &Node::setGlobalZ>;
using KtTagChange = KtValueAction<int, &Node::setTag>;

/// Starts an animation on track 0 of a skeleton, and takes no time.
template <bool Queues>
class KtAnimationAction : public ActionStep {
public:
    static std::unique_ptr<KtAnimationAction> create(Skeleton* skeleton, const std::string& name, bool loop) {
        auto action = std::make_unique<KtAnimationAction>();
        action->initWithAniamtion(skeleton, name, loop);
        return action;
    }

    void initWithAniamtion(Skeleton* newSkeleton, const std::string& newName, bool loops) {
        skeleton = newSkeleton;
        name = newName;
        loop = loops;
    }
    void update(double /*elapsed*/) override {
        if (!skeleton) return;
        if constexpr (Queues) {
            skeleton->addAnimation(0, name, loop);
        } else {
            skeleton->setToSetupPose();
            skeleton->setAnimation(0, name, loop);
        }
    }

private:
    Handle<Skeleton> skeleton;
    std::string name;
    bool loop = false;
};

using KtAddAnimation = KtAnimationAction<true>;
using KtSetAnimation = KtAnimationAction<false>;

}  // namespace seaglow
