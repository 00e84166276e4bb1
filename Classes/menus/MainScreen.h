#pragma once

#include "MenuScreen.h"

namespace seaglow {

/// The title screen: the mermaid, the sound switches, the links, and the way into the game.
class MainScreen : public MenuScreen, public Creatable<MainScreen> {
public:
    MainScreen();

private:
    void startMusic();
    void addTitle();
    void addButtons();
    void addSeaLife();
    static void BounceEffect(Node* node);
    void RandomAnimation();
    void Start_Vocal();

    bool onTouchBegan() override;
    void onBackKey() override;
    void tapTitle();
    void switchEffects();
    void switchMusic();
    void share();
    void play();
    void tickleGirl();

    Sprite* background = nullptr;
    GridNode* titleGrid = nullptr;
    Sprite* title = nullptr;
    Sprite* titleCopy = nullptr;  // stands still for the shared picture
    Sprite* moreGamesButton = nullptr;
    Sprite* effectsButton = nullptr;
    Sprite* shareButton = nullptr;
    Sprite* musicButton = nullptr;
    Sprite* playButton = nullptr;
    Sprite* rateButton = nullptr;
    ParticleSystem* musicParticles = nullptr;
    SkeletonAnimation* girl = nullptr;
};

}  // namespace seaglow
