/*
 * Builds the make-up level and moves the parts of her face. The constructor makes the face with
 * its paint layers first, then the panels, brushes and buttons, and last sets the paint to its
 * starting state. Lenses and lashes are shown by swapping pictures, while lips, liner, shadow and
 * blush are painted through `drawMakeover`. Eye movements are measured from the home positions
 * stored when the eyeballs are made.
 */
#include "Makeup_View.h"

#include "KtSpriteWithHue.h"

namespace seaglow {
namespace {

// Both eyeball pictures use this one place.
constexpr Vec2 EyeBallPlace{278, 655};
// Shared by the captured liner and the outline over it, which must coincide.
constexpr Vec2 LinerPlace{286, 669};
/// A finger here leaves her looking straight ahead.
constexpr Vec2 GazeCentre{312, 770};
/// The outline is the first liner's own picture and lies over the paint. At full strength it would hide every liner.
constexpr int LinerOutlineOpacity = 16;

}  // namespace

Makeup_View::Makeup_View() : LevelLayer(5) {
    isLipSelected = false;
    // Has to be false before `Create_Character`, because `createKind` reads it to decide between
    // capturing the face afresh and keeping old paint.
    isMakeupMaintain = false;
    Init_Maintain();
    openStartStory(1000);

    background = createSprite(this, "MU_BG.png", windowCentre());
    if (isIphone5) background->setScaleY(TallStretch);
    Create_Character();
    Create_Bottom_Panel();
    Create_EyeBall_Panel();
    Create_Lipstick_Panel();
    Create_Liner_Panel();
    Create_Blush_Panel();
    Create_EyeLash_Panel();
    Create_EyeShadow_Panel();
    Create_Move_Objects();
    createButtons();
    sparkle = addChild(ParticleSetup::create(), 100);
    Create_Loading();

    // Moves still paint nothing at this point, because the lips also wait for `isLipSelected`.
    drawMakeover->currentKind = MakeupKind::Lips;
    // Creating the lips left their buffer empty, and this copies the captured bare lips back. The
    // other three kinds keep no original, so for them clearing means an empty layer.
    drawMakeover->Clear_Lips();
    drawMakeover->Clear_Blush();
    drawMakeover->Clear_EyeLiner();
    drawMakeover->Clear_EyeShadow();
    scheduleOnce(&Makeup_View::Start_Vocal, 0.2);
    scheduleOnce(&Makeup_View::EnabledKeyBack, 1);
}

// Children stack in the order they are added: the eyeballs go behind the body, the paint on top of
// it, and the lashes, hair and jewellery over the paint.
void Makeup_View::Create_Character() {
    characterLayer = addChild(std::make_unique<Layer>(), 1, 105);
    characterLayer->setY(-topOffset);

    eyeBack = createSprite(characterLayer, "MU_eye-back-part.png", {280, 658});
    eyeBallLeft = createSprite(characterLayer, "EYE_ball_L_df.png", EyeBallPlace);
    eyeBallRight = createSprite(characterLayer, "EYE_ball_R_df.png", EyeBallPlace);
    eyeBallLeftHome = eyeBallLeft->position();
    eyeBallRightHome = eyeBallRight->position();
    body = createSprite(characterLayer, "MU_body.png", {409, 438});

    createPaintKinds();
    createSprite(characterLayer, "MU_EyeLiner01.png", LinerPlace)->setOpacity(LinerOutlineOpacity);
    eyeLash = createSprite(characterLayer, getFormatedString("MU_EYELash0%d.png", Selected_Character), {284, 676});
    eyeLash->setVisible(false);

    const auto addAccessory = [this](const char* file, Vec2 position) {
        Sprite* accessory = characterLayer->addChild(SpriteWithHue::create(file));
        accessory->setPosition(position);
        return accessory;
    };
    hair = addAccessory("MU_hair.png", {290, 700});
    earring = addAccessory("MU_earring.png", {476, 612});
    necklace = addAccessory("MU_nacklace.png", {391, 330});
}

// The order of creation is the order of stacking, so liner lies over eye shadow. The sprites can
// be locals because `createKind` copies their pixels into a buffer. All kinds share one colour
// pattern, which ends up holding the blush, so another kind needs its colour loaded before it is
// painted.
void Makeup_View::createPaintKinds() {
    drawMakeover = characterLayer->addChild(DrawMakeover::create());
    Sprite lips("MU_LipsDF.png");
    drawMakeover->create_Lips(lips, {302, 537}, true);
    // Must follow the creation, which sets the lips' offset back to zero. With 70 added, a finger
    // at height 467 paints at 537, the middle of the lips.
    drawMakeover->LipsDrawAdjustment(0, 70);
    Sprite lids("Default_Visit.png");
    drawMakeover->create_EyeShadow(lids, {274, 695});
    drawMakeover->EyeShadowDrawAdjustment(-25, 50);
    Sprite liner("MU_EyeLiner01.png");
    drawMakeover->create_EyeLiner(liner, LinerPlace);
    drawMakeover->EyeLinerDrawAdjustment(0, 90);
    Sprite cheeks("Default_Visit_Blush.png");
    drawMakeover->create_Blush(cheeks, {314, 565});
    drawMakeover->BlushDrawAdjustment(-10, 80);
}

void Makeup_View::createButtons() {
    resetMenu = addChild(std::make_unique<Menu>(), 50);
    resetButton = addButton(*resetMenu, "Common_Reset_Button.png", {59, 864}, &Makeup_View::Reset_Action);
    showHideMenu = addChild(std::make_unique<Menu>(), 50);
    showHideButton = addButton(*showHideMenu, "Common_show.png", {59, 224}, &Makeup_View::PanelHide_Action);
    for (MenuItem* button : {resetButton, showHideButton}) button->setScale({BtnScaleX, 1});

    homeMenu = addChild(std::make_unique<Menu>(), 20);
    homeButton = addButton(*homeMenu, "setting_menu.png", {59, 969 + topOffset}, &Makeup_View::Level_Action);
    // A plain sprite outside the menus, so it has no action of its own here, and
    // `setSettingsVisible` leaves it alone.
    skipButton =
        createSprite(this, "setting_skip.png", windowSize().width - 60, windowSize().height - 50 + topOffset, 100);
    nextMenu = addChild(std::make_unique<Menu>(), 20);
    nextButton = addButton(*nextMenu, "Common_Setting_next.png", {570, 969}, &Makeup_View::Nextt_Action);
}

// The menu owns the button, and the returned pointer is good only as long as the menu keeps it.
// The callback holds `this`, which is fine for a button that lives in the view's own tree.
MenuItem* Makeup_View::addButton(Menu& menu, const std::string& file, Vec2 position, void (Makeup_View::*action)()) {
    MenuItem* button =
        menu.addChild(std::make_unique<MenuItem>(file, [this, action](MenuItem&) { (this->*action)(); }));
    button->setPosition(position);
    return button;
}

void Makeup_View::setSettingsVisible(bool visible) {
    for (Node* button : std::array<Node*, 4>{homeButton, nextButton, resetButton, showHideButton}) {
        button->setVisible(visible);
    }
}

void Makeup_View::showLenses(int item) {
    const bool bare = item == SidePanelData::NoneItem;
    // The 0 is part of the file name: item 3 gives "MU_EYEBall_L_03.png", so the numbers are meant
    // to have one digit.
    eyeBallLeft->setPicture(bare ? "EYE_ball_L_df.png" : getFormatedString("MU_EYEBall_L_0%d.png", item));
    eyeBallRight->setPicture(bare ? "EYE_ball_R_df.png" : getFormatedString("MU_EYEBall_R_0%d.png", item));
}

void Makeup_View::showLashes(int item) {
    const bool bare = item == SidePanelData::NoneItem;
    eyeLash->setVisible(!bare);
    // Without lashes the hidden sprite still needs a picture that exists, so it takes the first.
    eyeLash->setPicture(getFormatedString("MU_EYELash0%d.png", bare ? 1 : item));
}

void Makeup_View::Eye_Rotate(Vec2 point) {
    // Scales the finger's distance down to a few points: at {512, 370} the offset is {200, -400}
    // times 0.0095, or {1.9, -3.8}. Adding it to the home position, not the current one, keeps the
    // eyes from drifting over many moves.
    const Vec2 offset = (point - GazeCentre) * (isIphone5 ? 0.0085F : 0.0095F);
    eyeBallLeft->setPosition(eyeBallLeftHome + offset);
    eyeBallRight->setPosition(eyeBallRightHome + offset);
}

void Makeup_View::StopEyeRotation() {
    eyeBallLeft->setPosition(eyeBallLeftHome);
    eyeBallRight->setPosition(eyeBallRightHome);
}

void Makeup_View::random_EyeAction() {
    // Chosen once for both eyes, so that they look the same way.
    const Vec2 aside{randomBelow(2) == 0 ? -5 : 5, 0};
    // Takes four seconds in all and ends exactly at home, wherever the eye started.
    const auto glance = [aside](Vec2 home) { return sequence(moveTo(0.5, home + aside), wait(3), moveTo(0.5, home)); };
    eyeBallLeft->run(glance(eyeBallLeftHome));
    eyeBallRight->run(glance(eyeBallRightHome));
}

}  // namespace seaglow
