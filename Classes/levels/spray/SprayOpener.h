#pragma once

namespace seaglow {

/// What Spray_Popup asks of the level that is its parent. It makes at most one of these calls, and none when the level
/// removes it.
class SprayOpener {
public:
    virtual ~SprayOpener() = default;

    /// The bowl is full. All input is off until the popup removes itself, 1.6 seconds later.
    virtual void sprayMixed() = 0;
    /// The close button was pressed. The popup is gone half a second later.
    virtual void sprayAbandoned() {}
};

}  // namespace seaglow
