#pragma once

#include <array>
#include <optional>

#include "HintAnimation.h"
#include "Phase3_FindObject.h"
#include "ShelfLevel.h"
#include "Spray_Popup.h"

namespace seaglow {

/// Level 3: a treatment in five steps. Each step's tools slide onto the shelf from the right when it is their turn,
/// and leave to the left.
class Phase3 : public ShelfLevel, public SprayOpener, public MicroscopeOpener, public Creatable<Phase3> {
public:
    Phase3();

    void ViewStart() override;
    void ViewSkip() override;

private:
    /// The twelve on the shelf, and three props that are held in the same way.
    enum Tool {
        NoTool,
        MagicLiquid,
        Thermometer,
        IcePack,
        Stethoscope,
        Belt,
        Alcohol,
        Injection,
        Bandage,
        Slide,
        Dropper,
        Medicine,
        Spoon,
        Tweezers = 100,
        Swab,
        TestTube
    };
    enum Step { Wounds = 1, CheckUp, BloodSample, Laboratory, Medication, EndStory };
    enum Mood { Neutral, Happy, Sad };

    using Handler = void (Phase3::*)();

    /// How a thing lies in the hand. Offsets are from the finger.
    struct Grip {
        const char* picture = nullptr;
        Vec2 anchor{0.5, 0.5};
        float rotation = 0;
        Vec2 offset{0, 0};
        Vec2 firstTip{0, 0};  // until the finger moves
        Vec2 tip{0, 0};
        float tipScale = 0.5;
        Handler use = nullptr;  // tried on every move
    };

    struct Arrow {
        Vec2 place;
        float angle;
    };

    struct ShelfTool {
        const char* toolImage;
        Vec2 home;
        float exitDistance = 600;  // to the left
        const char* voice = nullptr;
        std::optional<Arrow> arrow = {};
        Handler onTaken = nullptr;
        std::optional<Grip> grip = {};  // none for a tool that is only tapped
    };

    static constexpr int toolCount = Spoon;
    static constexpr int RewardZ = 1000;
    static constexpr int HeldZ = 20;
    static constexpr int ShelfZ = 3;
    static constexpr Vec2 GirlPlace{340, 131};
    static constexpr float GirlScale = 0.7F;
    /// Where she goes to make room for the close-up of her arm.
    static constexpr Vec2 GirlExit{677, 549};
    /// Of a tool that has been put back.
    static constexpr float RestingScale = 0.8F;
    static constexpr const char* ThermometerSlot = "thermometer-use";
    static constexpr const char* FeverSlot = "Mask";
    /// On the magic liquid and on the alcohol: the cotton has been dipped into it.
    static constexpr Mark Dipped{252};

    // Phase3.cpp: the scene and the patient
    void addRoom();
    void addPatient();
    void addCloseUp();
    void addShelf();
    void addProps();
    void addMicroscope();
    void addPanels();
    void ChangeAnimation(Mood mood);
    void randomAnimation();
    void showCloseUp();
    std::array<Sprite*, 7> closeUp() const;
    /// The one layer that the steps use.
    HintAnimation* hint() const { return hints[1]; }
    void showArrow(Vec2 place, float angle);
    void HideHint();
    void burst(Vec2 place, float delay = 0);
    void playRubbingSound(const char* file);
    void Start_Vocal() { playVocal("Make a magical liquid.mp3"); }
    void AfterBottleVocal() { playVocal("Deep the cotton balls into liquid.mp3"); }

    // Phase3Steps.cpp: from one step to the next
    int currentRound() const override { return step; }
    void openReward();
    void goOnTo(Step next, Handler layOut);
    void layOutCheckUp();
    void layOutBloodSample();
    void layOutLaboratory();
    void layOutMedication();
    void clearShelf();

    // Phase3Tools.cpp: the shelf and the hand
    static const ShelfTool& shelfTool(Tool tool);
    static Vec2 toolHome(Tool tool) { return shelfTool(tool).home; }
    static Vec2 exitOf(Tool tool);
    static void startWaiting(Node* node);
    static Action slideTo(Vec2 place, float delay = 0.5);
    static Action comeBack(float delay, float scale = RestingScale);
    void bringIn(Tool tool, float delay = 0.5);
    void sendAway(Tool tool, float delay = 0.5);
    void putOnShelf(Tool tool);
    void putAway(Tool tool);
    bool onTouchBegan() override;
    void onTouchMoved() override;
    void onTouchEnded() override;
    void takeFromShelf(Tool tool);
    void takeProp(Tool tool, Sprite* prop, const Grip& how);
    void hold(const Grip& how);
    void followFinger();
    Sprite* detachHeld();
    void emptyHand();
    void useUpHeld();
    void flyHeldTo(Vec2 place);
    void release();
    void releaseShelfTool();
    Rect tipCornerBox() const;
    Rect tipSquare() const;
    bool tipIsAtLips() const;

    // Phase3Wounds.cpp: step 1
    void openSprayPopup();
    void sprayMixed() override;
    void sprayAbandoned() override;
    void dismissPopup(Node& popup) override;
    void tryTakeTweezers();
    void useTweezers();
    void pickCotton();
    void wetCotton();
    bool rubWound();
    void finishWounds();
    void releaseTweezers();

    // Phase3CheckUp.cpp: step 2
    void useThermometer();
    void refreshReading();
    void useIcePack();
    void showChestHint();
    void useStethoscope();

    // Phase3BloodSample.cpp: step 3
    void useBelt();
    void tryTapBuckle();
    void rubArm();
    void showSwab();
    void openAlcohol();
    void tryTakeSwab();
    void useSwab();
    void dipSwab();
    void finishSwabbing();
    void releaseSwab();
    void useInjection();
    void tryTakeTestTube();
    void useTestTube();
    void fillTestTube();
    void addStand(Vec2 place);
    void bringStand();
    void releaseTestTube();
    void clearGlassware();

    // Phase3Laboratory.cpp: step 4
    void openChooser();
    void tryChooseBandage();
    void applyBandage(int design);
    void useDropper();
    void tryTapDropper();
    /// `squeeze` counts from 1.
    Action squeezeDropper(int squeeze);
    void hideStand();
    void bringMicroscope();
    void useSlide();
    void prepareMedication();
    void microScopDone() override;

    // Phase3Medicine.cpp: step 5
    void tryTapCap();
    void useMedicine();
    void takeSpoonful();
    void useSpoon();
    void releaseSpoon();

    Step step = Wounds;
    SoundId soundId = 0;
    ParticleSetup* particles = nullptr;
    /// Arrays whose things have numbers leave entry 0 empty.
    std::array<HintAnimation*, 10> hints{};
    Sprite* backBackground = nullptr;

    SkeletonAnimation* girl = nullptr;
    std::vector<std::string> idlePlaylist;
    std::string lastIdleAnimation;

    Sprite* toolPanel = nullptr;
    Sprite* dummyPanel = nullptr;
    std::array<Sprite*, toolCount + 1> toolSprite{};

    // The hand. A picture that flies off is let go of first, so that its end can't touch the next tool's.
    Tool heldTool = NoTool;
    Grip grip;
    Handle<Sprite> heldSprite;
    Handle<Sprite> tipSprite;  // invisible; there for as long as something follows the finger

    // Step 1
    Handle<Spray_Popup> sprayPopup;
    std::array<Sprite*, 3> woundGlow{};
    Sprite* plate = nullptr;
    Sprite* tweezers = nullptr;
    Handle<Sprite> bottleCopy;
    Handle<Sprite> bottleUpper;

    // Step 2
    Sprite* thermoPopup = nullptr;
    Label* thermoLabel = nullptr;
    float thermoReading = 96;
    Sprite* heartButton = nullptr;
    Sprite* heart = nullptr;

    // Step 3
    Sprite* armPanel = nullptr;
    Sprite* armBody = nullptr;
    Sprite* pillow = nullptr;
    Sprite* armHand = nullptr;
    Sprite* armRubRed = nullptr;
    Sprite* armSwabRed = nullptr;
    Sprite* beltLoose = nullptr;
    Handle<Sprite> beltTight;
    Handle<Sprite> rubHand;
    Sprite* alcoholCap = nullptr;
    Sprite* alcoholTop = nullptr;
    Sprite* sponge = nullptr;
    Sprite* testTube = nullptr;
    Sprite* glassTopHidden = nullptr;
    Handle<Sprite> needleInArm;
    Handle<Sprite> bloodInGlass;
    Handle<Sprite> standGlass;  // the test tube, once it is being filled
    Handle<Sprite> standGlassCopy;
    Handle<Sprite> glassInPart;    // its filling
    Handle<Sprite> glassBackPart;  // the stand's back
    Handle<Sprite> standGlassTop;  // and its front

    // Step 4
    Sprite* bandagePanel = nullptr;
    std::array<Sprite*, 6> bandageDesign{};
    int chosenBandage = 0;
    Sprite* bandageOnArm = nullptr;
    Sprite* dropperInUse = nullptr;
    ProgressBar* dropperFill = nullptr;
    Sprite* slideTop = nullptr;
    Sprite* microscope = nullptr;
    Sprite* microscopeTop = nullptr;
    Sprite* microscopeSlide = nullptr;
    Sprite* microscopeBlood = nullptr;

    // Step 5
    Sprite* bottleCap = nullptr;
    Sprite* spoonInPart = nullptr;
    Handle<Sprite> heldSpoonInPart;
};

}  // namespace seaglow
