#pragma once

#include "LevelLayer.h"

namespace seaglow {

/// A level whose home button is one of three: the other two lead to a next and a previous view. Those are parked
/// beyond the edges of every screen, and both views are the level itself.
class NavigatingLevel : public LevelLayer {
protected:
    enum Destination { ToLevelScreen = 1, ToNextView, ToPreviousView };

    using LevelLayer::LevelLayer;

    virtual std::unique_ptr<Scene> createOwnScene() const = 0;
    virtual void Tap_Sound() = 0;
    virtual void playViewButtonSound() { Tap_Sound(); }

    void addNavigationButtons();
    /// For the beginning of a touch.
    void checkNavigationButtons();
    void UINevigate(int destination);
    void hideUI() override;
    void showUI() override;

    void EnabledKeyBack() { EnableKeyBack(); }
    void KeyBackOFF(float seconds);
    void ManageKeyBack() { keyBackOff = false; }
    void Start_Vocal() { Entry_Sound(); }
    void Touch_End_MovingSprite(Sprite* sprite, Vec2 position);

    Sprite*& menuButton = homeButton;
    Sprite* previousViewButton = nullptr;
    Sprite* nextViewButton = nullptr;
    /// A navigation button has been pressed. The back key does not heed it.
    bool keyBackOff = false;
    int touchEndCount = 0;

private:
    void pressViewButton(Sprite* button, Destination destination);
    void leaveBy(Sprite* button, Destination destination);
};

}  // namespace seaglow
