#pragma once

#include "Screen.h"

namespace seaglow {

/// A popup of eleven languages. A choice is stored, and takes the player back to the main menu.
class LanguageSelection : public Screen, public Creatable<LanguageSelection> {
public:
    LanguageSelection();

private:
    MenuItem* addItem(const std::string& picture, Vec2 position, int tag);
    void Button_TouchMethod(MenuItem& item);
    void removeFromParents();
    void navigate();
    void OnAcceleration(const Acceleration& /*acceleration*/) {}
    void onTouchEnded() override;
};

}  // namespace seaglow
