#pragma once

#include "DrawMakeover.h"
#include "LevelLayer.h"
#include "SidePanelData.h"

namespace seaglow {

/// Level 5. The player turns a carousel to a tool, picks from that tool's side panel, and either sees the pick on her
/// face at once or paints it on with a brush. Any order will do, and the level ends when the player says so.
class Makeup_View : public LevelLayer, public Creatable<Makeup_View> {
public:
    /// In the order of the carousel and of the check list.
    enum Tool { Lenses, Liner, Shadow, Lashes, Blusher, Lipstick, ToolCount };

    Makeup_View();

    void ViewSkip() override;
    void ViewEnd() override;
    bool isCheckListFlagSet(int item) const override { return item >= 1 && item <= ToolCount && checkListFlags[item]; }

    /// The held brush has changed a pixel. The paint layer sets it.
    bool isPainted = false;

private:
    struct Brush;

    static constexpr int NoTool = 1003;
    static constexpr int NoBrush = -1;

    // Makeup_View.cpp: the face and the buttons.
    void Create_Character();
    void createPaintKinds();
    void createButtons();
    MenuItem* addButton(Menu& menu, const std::string& file, Vec2 position, void (Makeup_View::*action)());
    void Hide_Settings() { setSettingsVisible(false); }
    void Show_Settings() { setSettingsVisible(true); }
    void setSettingsVisible(bool visible);
    void showLenses(int item);
    void showLashes(int item);
    void Eye_Rotate(Vec2 point);
    void StopEyeRotation();
    void random_EyeAction();
    void EnabledKeyBack() { EnableKeyBack(); }
    bool isTouchEnabled() const { return touchListener->enabled; }
    // Hooks that this platform has no use for.
    void Init_Maintain() {}
    void Create_Loading() {}
    void Show_Loading() {}

    // Makeup_ViewCarousel.cpp
    void Create_Bottom_Config();
    void Create_Bottom_Panel();
    void Action_BottomPanel(MenuItem& sender);
    void turnCarousel(MenuItem& arrow);
    void showCarouselPage(int page);
    void tapTool(Tool tool);
    void AllPanel_Out();
    void AllPanel_In();
    void S_Tool_Pick_Sound(int tool);

    // Makeup_ViewPanels.cpp: the six side panels are one mechanism.
    SidePanelData& panelOf(Tool tool);
    void configurePanel(Tool tool);
    void buildPanel(Tool tool, void (Makeup_View::*configure)(), void (Makeup_View::*action)(MenuItem&));
    void Hide_AllSidePanel();
    void Reset_AllSidePanel();
    void tapPanel(Tool tool, MenuItem& sender);
    void putOn(Tool tool, int item);
    void takeOff(Tool tool);

    // The same, by each panel's name.
    void Create_EyeBall_Panel_Config() { configurePanel(Lenses); }
    void Create_Lipstick_Panel_Config() { configurePanel(Lipstick); }
    void Create_Liner_Panel_Config() { configurePanel(Liner); }
    void Create_Blush_Panel_Config() { configurePanel(Blusher); }
    void Create_EyeLash_Panel_Config() { configurePanel(Lashes); }
    void Create_EyeShadow_Panel_Config() { configurePanel(Shadow); }

    void Create_EyeBall_Panel();
    void Create_Lipstick_Panel();
    void Create_Liner_Panel();
    void Create_Blush_Panel();
    void Create_EyeLash_Panel();
    void Create_EyeShadow_Panel();

    void EyeBall_Panel_In() { eyeBallPanel.slideIn(); }
    void Lipstick_Panel_In() { lipstickPanel.slideIn(); }
    void Liner_Panel_In() { linerPanel.slideIn(); }
    void Blush_Panel_In() { blushPanel.slideIn(); }
    void EyeLash_Panel_In() { eyeLashPanel.slideIn(); }
    void EyeShadow_Panel_In() { eyeShadowPanel.slideIn(); }

    void EyeBall_Panel_Out() { eyeBallPanel.slideOut(); }
    void Lipstick_Panel_Out() { lipstickPanel.slideOut(); }
    void Liner_Panel_Out() { linerPanel.slideOut(); }
    void Blush_Panel_Out() { blushPanel.slideOut(); }
    void EyeLash_Panel_Out() { eyeLashPanel.slideOut(); }
    void EyeShadow_Panel_Out() { eyeShadowPanel.slideOut(); }

    void Reset_EyeBall_Panel() { eyeBallPanel.showFirstPage(); }
    void Reset_Lipstick_Panel() { lipstickPanel.showFirstPage(); }
    void Reset_Liner_Panel() { linerPanel.showFirstPage(); }
    void Reset_Blush_Panel() { blushPanel.showFirstPage(); }
    void Reset_EyeLash_Panel() { eyeLashPanel.showFirstPage(); }
    void Reset_EyeShadow_Panel() { eyeShadowPanel.showFirstPage(); }

    void Action_EyeBallPanel(MenuItem& sender) { tapPanel(Lenses, sender); }
    void Action_LipstickPanel(MenuItem& sender) { tapPanel(Lipstick, sender); }
    void Action_LinerPanel(MenuItem& sender) { tapPanel(Liner, sender); }
    void Action_BlushPanel(MenuItem& sender) { tapPanel(Blusher, sender); }
    void Action_EyeLashPanel(MenuItem& sender) { tapPanel(Lashes, sender); }
    void Action_EyeShadowPanel(MenuItem& sender) { tapPanel(Shadow, sender); }

    // Makeup_ViewBrushes.cpp. A brush is known by its index in `moveObjects`.
    static const std::array<Brush, 4> Brushes;
    /// NoBrush for the lenses and the lashes.
    static int brushOf(Tool tool);
    void Create_Move_Objects_Config();
    void Create_Move_Objects();
    void Hide_AllMove_Objects();
    /// The tool's panel has opened.
    void readyBrush(int index);
    /// A colour has been picked for it.
    void dipBrush(int index);
    void offerBrush(int index, Vec2 offset);
    void cleanBrush(int index);
    Vec2 placeOfBrush(const Brush& brush, Vec2 offset) const;
    bool onTouchBegan() override;
    void onTouchMoved() override;
    void onTouchEnded() override;
    void grabBrush(int index);
    void aimBrush();
    void releaseBrush();
    void praiseStroke(Tool tool);

    // Makeup_ViewFlow.cpp: what the buttons do, the sounds, and the end of the level.
    void Level_Action();
    void Nextt_Action();
    void pressToLeave(Node& button);
    void Reset_Action();
    void PanelHide_Action();
    void Navigate_To_Level() { goToLevelSelection(); }
    void Navigate_To_Dressup();
    void finishMakeup();
    void ViewChange() { goToLevelSelection(); }
    void tick(Tool tool) { checkListFlags[tool + 1] = true; }
    int toolsDone() const;
    void CheckViewDone();
    void Compete_particle();
    void Appriciation();
    void Reset_Vocal() { isVoiceLocked = false; }
    void Start_Vocal() { voiceId = playEffect("Makeup_StartVocal.mp3"); }
    static void Tap_Sound() { playEffect("Tap sound.mp3"); }
    static void Button_Tap() { TapSound(); }
    static void OtherButton_Sound() { TapSound(); }
    static void Sparkle_Random() { playEffect(getFormatedString("Sparkle %d.mp3", 1 + randomBelow(4))); }
    static void S_Panel_Out() { playEffect("Panel Exit.mp3"); }
    static void S_Panel_In() { playEffect("Panel Entry.mp3"); }
    static void S_Tool_In() { playEffect("Tool Entry & Exit 1.mp3"); }
    static void S_Tool_Out() { playEffect("Tool Entry & Exit 2.mp3"); }

    // Her face.
    Layer* characterLayer = nullptr;
    Sprite* body = nullptr;
    Sprite* eyeBack = nullptr;
    Sprite* eyeBallLeft = nullptr;
    Sprite* eyeBallRight = nullptr;
    Sprite* eyeLash = nullptr;
    Sprite* hair = nullptr;
    Sprite* earring = nullptr;
    Sprite* necklace = nullptr;
    Vec2 eyeBallLeftHome{0, 0};
    Vec2 eyeBallRightHome{0, 0};
    DrawMakeover* drawMakeover = nullptr;

    // The carousel.
    Layer* bottomLayer = nullptr;
    Sprite* bottomBackground = nullptr;
    Menu* bottomMenu = nullptr;
    std::vector<MenuItem*> bottomItems;
    std::vector<Vec2> bottomPositions;
    std::vector<std::string> bottomFiles;
    MenuItem* bottomNext = nullptr;
    MenuItem* bottomPrevious = nullptr;
    std::vector<int> bottomPerPage;
    int bottomPage = 0;
    int bottomShown = 0;  // tools on this page and those before it
    int bottomCount = 0;
    int selectedTool = NoTool;  // the last one tapped
    std::array<bool, ToolCount> isToolNamed{};

    SidePanelData eyeBallPanel;
    SidePanelData lipstickPanel;
    SidePanelData linerPanel;
    SidePanelData blushPanel;
    SidePanelData eyeLashPanel;
    SidePanelData eyeShadowPanel;
    bool isSidePanelOpen = false;
    bool isPanelHidden = false;  // by the show/hide button

    // The brushes.
    std::vector<Sprite*> moveObjects;
    std::vector<std::string> moveObjectFiles;
    Vec2 moveObjectHome{0, 0};
    int moveObjectCount = 0;
    int heldBrush = NoBrush;

    MenuItem* resetButton = nullptr;
    MenuItem* showHideButton = nullptr;
    MenuItem* nextButton = nullptr;
    Menu* resetMenu = nullptr;
    Menu* showHideMenu = nullptr;
    Menu* homeMenu = nullptr;
    Menu* nextMenu = nullptr;
    ParticleSetup* sparkle = nullptr;

    /// Counted from 1, as the check list is. Taking make-up off leaves its flag set.
    std::array<bool, ToolCount + 1> checkListFlags{};
    bool isViewDone = false;
    bool isSkipTaken = false;
    bool isVoiceLocked = false;
};

}  // namespace seaglow
