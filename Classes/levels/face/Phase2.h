#pragma once

#include <array>
#include <string>
#include <vector>

#include "ShelfLevel.h"

namespace seaglow {

/// Level 2, the face clean-up. One tool at a time waits on the shelf: five in the first round and two in the second.
class Phase2 : public ShelfLevel, public Creatable<Phase2> {
public:
    Phase2();

    void ViewSkip() override;

private:
    /// In the order of play. The numbers are those in the pictures' names.
    enum Tool { NoTool, Towel, Tweezers, Laser, PimpleRemover, Ointment, LightTool, FaceMask };
    enum class Mood { Normal, Happy, Sad };
    enum class Pointing { Left, Right };
    enum class PlateMove { In, Out };
    enum class SpotState { Bare, Dabbed, Clean };
    struct WeedBit;
    struct LaserMark;
    struct Pimple;

    /// Of the rewards and the end story, which cover the other popups.
    static constexpr int RoundEndZ = 1000;
    static constexpr int SpotCount = 8;
    static constexpr int LightCount = 4;
    static constexpr int MaskCount = 8;
    static constexpr Vec2 FaceCentre{385, 607};
    /// Off the board, where finished tools go.
    static constexpr Vec2 ShelfExit{-385, 188};
    static constexpr Vec2 LightToolSlot{381, 267};

    // Phase2.cpp: the scene, the buttons, the rounds and the mermaid's acting.
    void addGirl();
    bool onTouchBegan() override;
    void onTouchMoved() override;
    void onTouchEnded() override;
    int currentRound() const override { return round; }
    void cheer();
    void APp_();
    void Start_Vocal() { playEffect(""); }
    void startRoundTwo();
    void endLevel();
    void ChangeAnimation(Mood mood);
    void randomAnimation();
    void act(const std::string& animation, int times = 1);
    bool isOnFace(const std::string& slot) const { return girl->slotAlpha(slot) != 0; }
    Vec2 placeOfBone(const std::string& bone) const { return toLocal(girl->toWorld(girl->bonePosition(bone))); }

    // Phase2Shelf.cpp: taking a tool, dragging it and putting it back.
    void addShelf();
    void pickUp(Tool tool);
    void takeInHand(Tool tool);
    void dragTool();
    bool isDragging() const { return static_cast<bool>(tipMarker); }
    bool tipReaches(Vec2 target) const;
    void endDrag();
    void workAt(Vec2 toolPlace, float seconds);
    void returnTool();
    Action flyToShelf(Tool tool) const { return flyHome(panelTools[tool]->position()); }
    void backOnShelf(Tool tool);
    void handOver(float delay, Vec2 slotPlace, Action attract = waitingPulse(), Vec2 exit = ShelfExit);
    void clearShelf(Tool first, Tool last);
    void showHints(Tool tool);
    Sprite* showArrow(int arrow, Vec2 place, Pointing pointing, float swing);
    void HideHint();

    // Phase2Towel.cpp
    void useTowel();
    void wipe(const std::string& slot);
    void finishTowel();

    // Phase2Tweezers.cpp
    void hintTweezers();
    void useTweezers();
    void pluck(const WeedBit& bit);
    void liftBit(const WeedBit& bit);
    void PlateEffect(PlateMove direction);

    // Phase2Laser.cpp
    void addLaserRay();
    void hintLaser();
    void useLaser();
    void burnMark(const LaserMark& mark);
    void putLaserBack();

    // Phase2Pimples.cpp
    void hintPimpleRemover();
    void usePimpleRemover();
    void pushPimple(const Pimple& pimple);
    void popPimple(const Pimple& pimple);
    void putPimpleRemoverBack();

    // Phase2Ointment.cpp
    void addCreamSpots();
    void hintOintment();
    void useOintment();
    void dab(int spot);
    void rubDabs();
    void checkSpotClean(int spot);
    void finishRoundOne();

    // Phase2Light.cpp
    void addLights();
    void hintLightTool();
    void useLightTool();
    void lightUp(int area);
    void checkAllLit();
    void hideGlows();

    // Phase2Mask.cpp
    void addMaskPanel();
    void addClock();
    void pressMaskControls();
    void turnMaskPage(Sprite* pressed, Sprite* other);
    void showMaskPage(int page);
    void wearMask(int mask);
    void hideDullSkin();

    /// 3 once the end story is open.
    int round = 1;
    bool rewardOneShown = false;
    ParticleSetup* particles = nullptr;
    SoundId toolSoundId = 0;

    SkeletonAnimation* girl = nullptr;
    std::vector<std::string> idlePool;
    std::string lastIdleName;
    /// Which blink she uses. Once happy she is never sad again. Kept here and not in the background's opacity, which
    /// would keep the background from hiding what lies behind it.
    bool cheeredUp = false;

    Sprite* toolPanel = nullptr;
    Sprite* dummyPanel = nullptr;
    /// By Tool. No tool can be taken unless the ointment's picture is Ready; it is Gone while a dab waits to be rubbed.
    std::array<Sprite*, FaceMask + 1> panelTools{};
    std::array<bool, FaceMask + 1> voicePlayed{};
    /// The one tool that can be taken, and where it stands once it has slid in.
    Tool toolInTurn = Towel;
    Vec2 toolSlot{389, 300};
    Tool currentTool = NoTool;
    Handle<Sprite> heldTool;
    /// Lives for exactly as long as the finger steers `heldTool`.
    Handle<Sprite> tipMarker;
    std::array<Sprite*, 10> hintArrows{};

    Sprite* plate = nullptr;
    Handle<ParticleSystem> laserRay;
    /// 1 once that pimple has been pushed. Afterwards `remover1` counts the ointment's clean spots for the log.
    int remover1 = 0;
    int remover2 = 0;
    std::array<Sprite*, SpotCount> creamSpots{};
    std::array<Sprite*, SpotCount> creamHands{};
    std::array<SpotState, SpotCount> spotState{};
    std::array<Sprite*, LightCount> lights{};

    Sprite* maskPanel = nullptr;
    Sprite* maskNext = nullptr;
    Sprite* maskBack = nullptr;
    std::array<Sprite*, MaskCount> maskThumbs{};
    Layer* clockLayer = nullptr;
    Sprite* clockPanel = nullptr;
    Sprite* clockBack = nullptr;
    Sprite* clockHand2 = nullptr;
    Sprite* clockHand1 = nullptr;
};

}  // namespace seaglow
