#pragma once

#include <array>

#include "Screen.h"

namespace seaglow {

/// What the microscope round asks of its parent.
class MicroscopeOpener {
public:
    virtual ~MicroscopeOpener() = default;

    /// The germs are found, and the round is about to remove itself.
    virtual void microScopDone() = 0;
};

/// The view through the microscope. The player steers a bright spot over it with a pad, to find three germs.
class Phase3_FindObject : public Screen, public Creatable<Phase3_FindObject> {
public:
    Phase3_FindObject();

private:
    static constexpr size_t GermCount = 3;

    void addPanel();
    void addPad();
    bool onTouchBegan() override;
    void checkPad();
    void onTouchEnded() override;
    void update(float seconds) override;
    void moveSpot();
    void fillNextSlot();
    void setParticle(Vec2 position, float delay, bool levelComplete);
    void finishRound();
    Sprite* knob() const { return padButton.back(); }

    const float topOffset;
    int touchEndCount = 0;
    Sprite* viewBackground = nullptr;
    Sprite* darkOverlay = nullptr;  // its position is the spot's
    std::array<Sprite*, GermCount> hiddenObject{};
    Sprite* panel = nullptr;
    std::array<Sprite*, GermCount> panelHint{};
    std::array<Sprite*, GermCount> panelObject{};
    std::array<Sprite*, 5> padButton{};
    Sprite* finishButton = nullptr;

    bool padActive = false;
    bool knobDragging = false;
    Vec2 knobStart{0, 0};
};

}  // namespace seaglow
