#pragma once

#include <array>

#include "Screen.h"
#include "SprayOpener.h"

namespace seaglow {

class HintAnimation;
class ParticleSetup;

/// The burst layer of the spray popup that is open.
inline Handle<ParticleSetup> SprayPar;

/// The mixing of the magic spray: three of eight bottles go into the bowl, in the order that the panel shows. A level
/// that is a SprayOpener adds it under PopupLayerTag. Touches pass through, so the level has to ignore them meanwhile.
class Spray_Popup : public Screen, public Creatable<Spray_Popup> {
public:
    Spray_Popup();

    /// Opens the popup out of a point, to which it also closes.
    void SprayViewZoomOutAtPoint(Vec2 point);

private:
    struct Pour;
    /// The pictures in `bowls`. The back is the drop zone.
    enum BowlSide { Front, Back };

    struct Bottle {
        int number = 0;  // 1 to 8
        Sprite* sprite = nullptr;
        Sprite* shadow = nullptr;
        Vec2 home{0, 0};
    };

    void addBottles();
    void addFormula();
    void addBowl();
    void PlayHint();
    Bottle& recipeBottle(int entry) { return bottles.at(Uniq_Number.at(entry) - 1); }
    /// Redraws entries of the recipe until they all differ.
    void random_array_check();
    void random_array_set(int entry);

    void Start_Vocal();
    /// 1 and 2 are lines; any other number is silence.
    void Wrong_Vocal(int line);
    void PlayVocal(const std::string& file);
    void PlaySfx(const std::string& file);
    void Tap_Sound() { PlaySfx("Tap Button.mp3"); }

    /// Null if the parent is of another kind.
    SprayOpener* opener() const { return dynamic_cast<SprayOpener*>(parent()); }
    void pressClose();
    void ViewZoomInAtPoint1();
    void ViewZoomInAtPoint();
    void shrinkAway(float seconds);
    // These switch all input of the game.
    void Touch_Enable() { input().setEnabled(true); }
    void Touch_Disable() { input().setEnabled(false); }

    // Spray_PopupBottles.cpp
    bool onTouchBegan() override;
    void onTouchMoved() override;
    void onTouchEnded() override;
    void takeBottle(Bottle& bottle);
    void letBottleGo();
    void dropBottle();
    /// Sends the released bottle home.
    void touchEndAction();
    void sendReleasedBottleHome(Action sound);
    void holdTouchOff(float seconds);
    void setIsTouch();

    // Spray_PopupPouring.cpp
    /// `layer` is 0 to 2, from the bottom of the bowl.
    void pourLayer(int layer);
    void tipBottle(const Bottle& bottle, const Pour& pour);
    void layerFull(int layer);
    void finishMixture();
    void LiquidePar();
    void BottlePar();
    void Stop_Particle();
    void ChangeWaterColor() {}
    void HideLiquide() {}
    /// Another ending, in which the mixture is stirred and put in a jar.
    void BottleCompleteAction();
    void PopupDone();

    /// The recipe: the bottles' numbers in the order of pouring.
    std::array<int, 3> Uniq_Number{6, 4, 3};
    /// [1]: the first bottle of the recipe is in the hand or poured. [2]: so is the second, after it.
    std::array<bool, 3> seq_complete{};
    std::array<Bottle, 8> bottles;
    Bottle* heldBottle = nullptr;
    Bottle* releasedBottle = nullptr;
    bool touchBusy = false;  // no bottle can be taken
    bool touchLock = false;  // lifting the finger does nothing
    Colour pourColour;
    Vec2 zoomPoint{0, 0};
    SoundId lastEffectId = 0;

    HintAnimation* hintLayer = nullptr;
    Sprite* tableSprite = nullptr;
    Sprite* closeButton = nullptr;
    Sprite* formulaPanel = nullptr;  // whatever runs on it holds off the voices
    std::array<Sprite*, 3> formulaIcons{};
    std::array<Sprite*, 2> bowls{};
    Sprite* bowlShadow = nullptr;
    std::array<Sprite*, 3> jars{};
    std::array<ProgressBar*, 3> mixtureBars{};
    Sprite* liquidStream = nullptr;
    ParticleSystem* pourParticle = nullptr;
};

}  // namespace seaglow
