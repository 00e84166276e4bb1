/*
 * Builds the dressing level, shares out its touches and ends it with a photo. The constructor
 * opens the start story and then adds the hall, the character, the wardrobe and the camera. A
 * touch is offered to the camera, the category buttons, the page arrows and the thumbnails in
 * turn, and each does its own hit test. The photo is taken with the controls hidden, and the end
 * story opens three seconds after it. Meanwhile a call on every frame keeps the character moving
 * from the playlist that ChangeAnimation fills.
 */
#include "DressUp.h"

#include "AlbumView.h"
#include "IdleDirector.h"
#include "demoClass.h"

namespace seaglow {
namespace {

constexpr int StoryZ = 1000;

enum IdleMode { Still, Lively, Sad };

}  // namespace

DressUp::DressUp() : NavigatingLevel(6) {
    openStartStory(StoryZ);
    particles = addChild(ParticleSetup::create(), 50);
    addBallroom();
    addCharacter();
    addWardrobe();
    addNavigationButtons();
    addCamera();
    scheduleOnce(&DressUp::Start_Vocal, 1);
    scheduleOnce(&DressUp::EnabledKeyBack, 3);
}

void DressUp::addBallroom() {
    // The sea and its particles lie behind the hall, and show through its windows.
    backBackground = createSprite(this, "back-bg.png", {0, 0});
    waterWave = AddParticle(this, "Water_Wave.plist", {0, 0}, false, false, 0);
    bubbles = AddParticle(this, "BubbleInWater.plist", {0, 0}, false, false, 0);
    background = createSprite(this, "DV_bg.png", windowCentre());
    if (isIphone5) background->setScaleY(TallStretch);
}

void DressUp::addCharacter() {
    character = createSkeletonAnimation(this, "01 - ani.json", "01 - ani.atlas", 1, {379, 133 - I5_Height}, 2);
    character->setScaleX(-1);
    wearFirstOutfit();
    logDebug("===============");

    // Fills the playlist that randomAnimation hands to directIdle, so it must come before the
    // first frame.
    ChangeAnimation(Lively);
    character->setAnimation(ActingTrack, "Idle", true);
    scheduleEveryFrame(&DressUp::randomAnimation);

    shadow = createSprite(this, "DV_shadw.png", {393, 216 - I5_Height});
    shadow->setScaleX(1.2);
}

void DressUp::addCamera() {
    cameraButton =
        createSprite(this, "DV_Camera.png", windowSize().width - 200, windowSize().height - 70 + topOffset, 10);
    flash = createSprite(this, "Photo_Object-1.png", {384, 512}, 10);
    flash->setOpacity(0);
}

bool DressUp::onTouchBegan() {
    if (isTouched(cameraButton)) takePhoto();
    checkCategoryButtons();
    checkPageArrows();
    checkThumbnails();
    checkNavigationButtons();
    return true;
}

void DressUp::onTouchEnded() {
    logDebug("[%d] Vec2(POSX*%.2f,POSY*%.2f)", touchEndCount++, touchPoint.x, touchPoint.y);
}

void DressUp::takePhoto() {
    Touch_Method(20);
    // Parked, the button can't be touched for a second photo, yet it still runs the wait that
    // leads to the end story.
    park(cameraButton);
    cameraButton->run(sequence(wait(3), call([this] { openEndStory(StoryZ); })));
    Tap_Sound();

    // The controls must be gone before the capture, or they would be in the picture. The flash is
    // hidden along with them, and showUI makes it visible again in time for its fade.
    hideUI();
    // A photo that was not kept gets no flash; the level goes on to its end all the same.
    if (AlbumView::CapturePhoto()) {
        flash->run(sequence(fadeIn(0.05), together(KtSoundAction::create("CAMERA CLICK.mp3", 0.56), fadeOut(0.05))));
    }
    demoClass::addViewData(WhichLevel);
    showUI();
}

void DressUp::hideUI() {
    NavigatingLevel::hideUI();
    setControlsVisible(false);
}

void DressUp::showUI() {
    NavigatingLevel::showUI();
    setControlsVisible(true);
}

// Visibility is separate from the scale that picks the page. Showing all thumbnails again
// therefore doesn't bring up those of other pages, which stay at scale 0.
void DressUp::setControlsVisible(bool visible) {
    for (Sprite* control : {cameraButton, leftPanel, rightPanel, upArrow, downArrow, flash}) {
        control->setVisible(visible);
    }
    for (Sprite* button : categoryButtons) button->setVisible(visible);
    for (const auto& row : thumbnails) {
        for (Sprite* thumb : row) thumb->setVisible(visible);
    }
}

// Repeated names give an animation more places in the list: Idle has seven of the twelve lively
// ones, Right has one. A mode other than these three leaves the list as it was.
void DressUp::ChangeAnimation(int mode) {
    if (mode == Still) {
        idlePlaylist = {"Idle", "Idle"};
    } else if (mode == Lively) {
        idlePlaylist = {"Idle_EB", "Idle",    "Idle", "Idle", "Idle",       "Lookaround",
                        "Idle",    "Idle_EB", "Idle", "Idle", "Lookaround", "Right"};
    } else if (mode == Sad) {
        idlePlaylist = {"Sad_EB", "Sad"};
    }
}

void DressUp::randomAnimation() { directIdle(character, idlePlaylist, "Idle_EB", "P_6_", lastIdleAnimation); }

}  // namespace seaglow
