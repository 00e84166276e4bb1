#pragma once

#include <array>

#include "HintAnimation.h"
#include "LevelLayer.h"
#include "SprayOpener.h"

namespace seaglow {

/// Level 1, the body clean-up, in two check-list pages. On the first the spray is mixed and the mermaid is washed; on
/// the second her tail is mended. Each tool is brought in by the step before it.
class Phase1 : public LevelLayer, public SprayOpener, public Creatable<Phase1> {
public:
    Phase1();

    void ViewStart() override { scheduleOnce(&Phase1::Start_Vocal, 1); }
    void ViewSkip() override { Skeep_click1(); }
    void ViewEnd() override;
    void sprayMixed() override;

private:
    /// The spray and the wand are each taken twice: to lift them into place, and to sweep them down.
    enum class Tool {
        None,
        Cap,
        SprayAim,
        SpraySweep,
        WandAim,
        WandSweep,
        Towel,
        Tweezers,
        Knife,
        Scissors,
        Needle,
        Tube
    };
    enum Page { WashingPage = 1, MendingPage, Ended };
    /// The values of itemsDone, on the first page and on the second.
    enum WashingItem { SprayMixed = 1, CapOn, Washed, Dried };
    enum MendingItem { SpecksPlucked = 1, SpotCut, FlapOff, Stitched, RubbedIn };
    enum BodyLayer { Muddy, Foamy, Clean };
    /// In `pinkDust`, the specks come first. The last of them is a spare that never shows.
    enum PinkDust { SpareSpeck = 3, CutSpot, Flap };
    /// The order in which `wounds` draw.
    enum Wound { Bare, Outlined, Fading, DrawnTogether };

    /// What a waiting tool comes in to, and goes back to.
    struct Shelf {
        static constexpr Vec2 Cap{592, 292};
        static constexpr Vec2 Spray{390, 365};
        static constexpr Vec2 Wand{398, 295};
        static constexpr Vec2 Towel{381, 312};
        static constexpr Vec2 Tweezers{383, 253};
        static constexpr Vec2 Knife{520, 230};
        static constexpr Vec2 Scissors{384, 240};
        static constexpr Vec2 Needle{393, 247};
        static constexpr Vec2 Tube{152, 317};
        static constexpr Vec2 Plate{593, 350};
        static constexpr Vec2 PlateAway{1000, 350};
        /// A finished tool leaves to this x.
        static constexpr float Exit = -500;
    };
    static constexpr Vec2 BodyCentre{384, 640};
    static constexpr int BurstZ = 100;
    static constexpr int PopupZ = 1000;

    void addBody();
    void addDirt();
    void addWashingTools();
    void addMendingTools();
    void addWound();
    void addOintment();

    // Phase1Pages.cpp
    void Start_Vocal();
    void Tap_Sound() { playEffect("otherbutton.mp3"); }
    void Appreciation();
    /// Returns whether one was pressed.
    bool pressTopButton();
    void openCheckList() { showCheckList(PopupZ, checkListPage); }
    void checklistParticle(float delay);
    /// Ticks the check list up to `item`.
    void finishItem(int item);
    void Skeep_click1();
    void turnToMendingPage();
    void endLevel();

    // Phase1Touch.cpp
    bool onTouchBegan() override;
    void onTouchMoved() override;
    void onTouchEnded() override;
    void takeWashingTool();
    void takeMendingTool();
    void releaseTool();
    /// Ends the pulse of what waits on the shelf, and any flight that it is on.
    static void settle(Node* waiting, Vec2 place);
    static void bringIn(Node* waiting, Vec2 place, float delay);
    /// The sprite that stands for `tool` in the hand appears at `offset` from the finger.
    void takeInHand(Tool tool, Node* inUse, Vec2 offset, Vec2 home);
    void follow(Node* tool, Vec2 offset);
    void placeTip(Vec2 offset, float scale);
    bool tipMeets(const Node* target) const { return tipMarker->box().overlaps(target->box()); }
    /// For a tool that is its own waiting picture.
    void easeHome(Node* tool, Node* shadow);
    /// For a tool whose waiting picture shows again after `delay`. It can't be taken until it has stopped.
    void putBack(Node* tool, Node* waiting, float delay = 0.25);
    /// The same for a finished tool, whose waiting picture then leaves in `seconds`.
    void putAway(Node* tool, Node* waiting, float seconds);
    /// Starts the sound of rubbing anew, at most every `seconds`.
    void playRubbing(const std::string& file, float seconds);

    // Phase1Mixing.cpp
    void openSprayPopup();
    void takeCap();
    void dragCap();

    // Phase1Sweeps.cpp
    void takeSpray();
    void aimSpray();
    void takePlacedSpray();
    void sweepSpray();
    void finishSpray();
    void takeWand();
    void aimWand();
    void takePlacedWand();
    void sweepWand();
    void finishWand();
    void showPinkDust();
    Vec2 topOfSweep() const { return {bodyLayers[Muddy]->x(), bodyLayers[Muddy]->size().height + 100}; }
    void placeForSweep(Node* tool, Vec2 place);
    /// Returns false for a touch below where the sweep has got to.
    bool resumeSweep(Node* tool, Node* shadow);
    /// Returns whether the touch is lower than any before.
    bool lowerWithTouch(Node* tool);
    /// Shows `to` in place of `from` down to a tool at `y`. Returns whether `y` lies in one of the bands.
    bool reveal(float y, BodyLayer from, BodyLayer to);
    void endSweep(Node* tool, BodyLayer from, BodyLayer to);
    void washBodyTop();

    // Phase1Towel.cpp
    std::array<Sprite*, 4> towelDirt() const { return {blackDust[0], greenDust[0], blackDust[1], greenDust[1]}; }
    void takeTowel();
    void rubTowel();
    void finishTowel();

    // Phase1Tweezers.cpp
    void addSpeckArrows();
    void hideSpeckArrows();
    void takeTweezers();
    void dragTweezers();
    void pluck(int speck);
    void dropSpeckOnPlate();
    void checkSpecks();
    void DirtHide(Node* dirt) { dirt->setVisible(false); }

    // Phase1Wound.cpp
    void warnOfPain(Node* panel);
    void takeKnife();
    void dragKnife();
    void finishCut();
    void takeScissors();
    void dragScissors();
    void snip();
    void dropFlapOnPlate();
    void takeNeedle();
    void dragNeedle();
    void sewStitch();
    void finishStitch(int stitch);
    void returnNeedle();

    // Phase1Ointment.cpp
    void takeTube();
    void dragTube();
    void releaseTube();
    bool touchesOintment() const;
    void tapOintment();
    void rubOintment();
    void spreadOintment(int amount);
    void finishOintment();

    int checkListPage = WashingPage;
    Tool currentTool = Tool::None;
    /// Where the held tool goes back to. In a sweep, its y is just above the lowest point reached.
    Vec2 homePosition{0, 0};
    SoundId toolSoundId = 0;  // stopped whenever a touch ends
    SoundId rubVoiceId = 0;
    HintAnimation* hint = nullptr;
    ParticleSetup* particles = nullptr;

    Sprite* toolPanel = nullptr;
    Sprite* dummyPanel = nullptr;

    // The mermaid. The tips of her fin lie above the body layers, in pictures of their own.
    std::array<ProgressBar*, 3> bodyLayers{};
    Sprite* bodyTopFiller = nullptr;
    Sprite* bodyTopClean = nullptr;
    std::array<Sprite*, 2> blackDust{};
    std::array<Sprite*, 2> greenDust{};
    std::array<Sprite*, 6> pinkDust{};
    std::array<Sprite*, 4> wounds{};
    std::array<Sprite*, 3> stitches{};

    // Page 1. The cap is Ready once the spray is mixed. The spray and the wand are Used once they are in place.
    Sprite* sprayBottle = nullptr;
    Sprite* sprayBottleShadow = nullptr;
    Sprite* sprayCap = nullptr;
    Sprite* sprayCapShadow = nullptr;
    Sprite* sprayInUse = nullptr;
    Sprite* sprayInUseShadow = nullptr;
    ParticleSystem* sprayParticle = nullptr;
    ParticleSystem* magicTail = nullptr;
    Sprite* wand = nullptr;
    Sprite* wandShadow = nullptr;
    ParticleSystem* wandParticle = nullptr;
    Sprite* towelBox = nullptr;
    Sprite* towelTop = nullptr;
    Sprite* towelInUse = nullptr;

    // Page 2. A tool's panel is its waiting picture, and is Gone while the tool is in the hand.
    Sprite* tipMarker = nullptr;
    Sprite* tweezersPanel = nullptr;
    Sprite* tweezersInUse = nullptr;
    std::array<Sprite*, 5> hintArrows{};  // the first is Used once a speck has been plucked
    Sprite* plate = nullptr;
    Sprite* plateDirt = nullptr;
    Sprite* knifePanel = nullptr;
    Sprite* knifeInUse = nullptr;
    Sprite* scissorsPanel = nullptr;
    Sprite* scissorsInUse = nullptr;
    Sprite* needlePanel = nullptr;
    Sprite* needleInUse = nullptr;
    Sprite* tube = nullptr;
    Sprite* tubeInUse = nullptr;
    Sprite* ointment = nullptr;  // its opacity counts the rubbing down
    Sprite* rubHand = nullptr;
};

}  // namespace seaglow
