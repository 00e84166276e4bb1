/*
 * Builds the title screen and answers its taps. The constructor lays out the scene with staggered
 * entrances and keeps touch off until Start_Vocal runs a second later; from then on onTouchBegan
 * hands a tap to the first handler that matches. Running actions double as locks: while the screen
 * or the girl runs one, a tap on the title or on her is not taken up. The sound switches and
 * isMainScreen are globals, so they outlive the screen and shape how the next one starts.
 */
#include "MainScreen.h"

#include "BuildSettings.h"
#include "IdleDirector.h"
#include "Language.h"
#include "LevelScreen.h"
#include "TransitionRoundFade.h"
#include "demoClass.h"
#include "input/Device.h"

namespace seaglow {
namespace {

// Reaches from x 405 to 752 and from y 718 to 1000. Being fixed, it does not follow the title's
// swing or its tap animation.
constexpr Rect TitleArea{405, 718, 347, 282};

const char* effectsPicture() { return effects ? "MainScreen_Vocal_On.png" : "MainScreen_Vocal_Off.png"; }
const char* musicPicture() { return music ? "Mainscreen_Soundon.png" : "Mainscreen_Soundoff.png"; }

Sprite* popIn(Sprite* sprite, float delay, float seconds = 0.5) {
    sprite->setScale(0);
    sprite->run(sequence(wait(delay), easeBounceInOut(scaleTo(seconds, 1))));
    return sprite;
}

// A leg takes ten seconds whatever its length: the left fish first covers 957 units, from 43 to
// 1000, and then 1200 on each later leg.
void swim(Sprite* fish, float firstTurn, float secondTurn) {
    fish->run(
        forever(flipX(false), moveTo(10, {firstTurn, fish->y()}), flipX(true), moveTo(10, {secondTurn, fish->y()})));
}

void openPage(const std::string& address) {
    if (!address.empty()) device().openUrl(address);
}

}  // namespace

MainScreen::MainScreen() {
    WhichLevel = 0;
    countEntry(MainScreenEntries, "Mainscreen");
    startMusic();

    background = createSprite(this, "MainScreen_Bg.png", windowCentre());
    // The layer ends up squeezed to 0.8 of its height, and 0.8 × 1.26 is 1.008, so the background
    // still just covers it.
    background->setScaleY(1.26);
    AddParticle(this, "BubbleParticle.plist", {384, -100}, false, false, 5);
    addTitle();
    addButtons();
    addSeaLife();
    setScale(1.3);
    run(scaleTo(0.5, {1, TallSqueeze}));

    DisableTouch();
    scheduleOnce(&MainScreen::Start_Vocal, 1);
    scheduleEveryFrame(&MainScreen::RandomAnimation);
}

void MainScreen::startMusic() {
    std::function<void()> first = [] { audio().playMusic("main screen.mp3"); };
    std::function<void()> later = [] {
        demoClass::KVOPromotion_ShowMoreButton();
        demoClass::KVOPromotion_ShowHomeScreenPopup(true);
    };
    // In a new run, or after play(), the music starts at once and the promotions follow a second
    // later. If isMainScreen is still set, an earlier menu has already started the music, so the
    // promotions come first and the track a second after them.
    if (isMainScreen) std::swap(first, later);
    first();
    run(sequence(wait(1), call(later)));
    isMainScreen = true;
}

void MainScreen::addTitle() {
    const std::string picture = getFormatedString("MainScreen_Title_%d.png", English);
    titleGrid = addChild(std::make_unique<GridNode>());
    titleGrid->setPosition({539, 959});
    titleGrid->run(forever(rotateTo(0.5, -5), rotateTo(0.5, 5)));
    title = popIn(createSprite(titleGrid, picture, {0, 0}, 2), 1);
    titleCopy = createSprite(this, picture, {539, 839}, 2);
    titleCopy->setVisible(false);
}

void MainScreen::addButtons() {
    shareButton = popIn(addChild(std::make_unique<Sprite>()), 1.4);
    shareButton->setPosition({70, 911});
    shareButton->setScaleY(3);
    effectsButton = popIn(createSprite(this, effectsPicture(), {70, 799}, 3), 1.2);
    rateButton = popIn(createSprite(this, "Rate_Button.png", {70, 699}, 5), 1.2);
    moreGamesButton = popIn(createSprite(this, "MainScreen_Multi.png", {70, 986}, 3), 1);
    musicButton = createSprite(this, musicPicture(), {-200, 891}, 3);
    musicButton->run(sequence(wait(1.6), easeBackOut(moveTo(1, {70, 891}))));
    musicParticles =
        AddParticle(musicButton, "Blue.plist", {35'000'000, musicButton->size().height / 3}, false, false, 0);
    playButton = popIn(createSprite(this, "MainScreen_Play.png", {571, 276}), 1.4, 1);
    // The button now hangs from its top edge, so y 276 is its top, and play() has to ask box() for
    // the middle.
    playButton->setAnchor({0.5, 1});

    const auto bounce = [](Sprite* button) { return sequence(call([button] { BounceEffect(button); }), wait(0.3)); };
    // One round takes 5.5 seconds: a wait of 4, then five bounces 0.3 apart. The first comes after
    // the last entrance, the music button's, which ends at 2.6 seconds.
    background->run(forever(wait(4), bounce(moreGamesButton), bounce(effectsButton), bounce(shareButton),
                            bounce(playButton), bounce(rateButton)));
}

void MainScreen::addSeaLife() {
    swim(createSprite(this, "MainScreen_Left_Fish.png", {43, 647}), 1000, -200);
    swim(createSprite(this, "MainScreen_Right_Fish.png", {753, 647}), -200, 1000);
    girl = createSkeletonAnimation(this, "mainGirl.json", "mainGirl.atlas", 1, {271, -1030}, 0);
    girl->setAnimation(ActingTrack, "Idle_EB", true);
    girl->run(sequence(wait(1), easeBackOut(moveTo(1, {271, -63}))));
}

void MainScreen::BounceEffect(Node* node) { node->run(easeBounceInOut(sequence(scaleTo(0.2, 0.9), scaleTo(0.1, 1)))); }

void MainScreen::RandomAnimation() {
    // This runs every frame, so the queue is refilled only once it has run out. A refill is twelve
    // animations in a fixed order, with LookAround ninth.
    if (girl->hasQueuedAnimation(ActingTrack)) return;
    for (const char* idle : {"Idle", "Idle_EB", "LookAround"}) {
        for (const char* animation : {idle, "Idle", "Idle_EB", "Idle"})
            girl->addAnimation(ActingTrack, animation, false);
    }
}

void MainScreen::Start_Vocal() {
    EnableTouch();
    playEffect("tandrivel quorbelin.mp3");
    run(wait(3));  // the title does not answer while its jingle plays
}

bool MainScreen::onTouchBegan() {
    if (TitleArea.contains(touchPoint) && !runsAction()) {
        tapTitle();
    } else if (isTouched(effectsButton)) {
        switchEffects();
    } else if (isTouched(rateButton)) {
        Tap_Sound();
        rateButton->run(sequence(wait(0.5), call([] { openPage(settings::StorePage); })));
    } else if (isTouched(musicButton)) {
        switchMusic();
    } else if (isTouched(moreGamesButton)) {
        Tap_Sound();
        moreGamesButton->run(pressPulse());
        openPage(settings::MakerPage);
    } else if (isTouched(shareButton)) {
        share();
    } else if (isTouched(playButton)) {
        play();
    } else if (isTouched(girl) && !girl->runsAction()) {
        tickleGirl();
    }
    return true;
}

void MainScreen::onBackKey() { demoClass::getInstance(); }

void MainScreen::tapTitle() {
    Start_Vocal();
    title->run(sequence(scaleTo(0.3, 0.8), scaleTo(0.5, 1.01), scaleTo(0.2, 1)));
}

void MainScreen::switchEffects() {
    Tap_Sound();
    effects = !effects;
    effectsButton->setPicture(effectsPicture());
    effectsButton->run(pressPulse());
    audio().setEffectsVolume(effects ? 1 : 0);
}

void MainScreen::switchMusic() {
    Tap_Sound();
    music = !music;
    musicButton->setPicture(musicPicture());
    musicButton->run(pressPulse());
    // Only the volume changes. The track is not stopped, so switching back on needs no new
    // playMusic().
    audio().setMusicVolume(music ? 1 : 0);
    if (music) {
        musicParticles->restart();
    } else {
        musicParticles->stop();
    }
}

void MainScreen::share() {
    Tap_Sound();
    shareButton->run(pressPulse());
    demoClass::KVOPromotion_HideMoreButton();
    // Input stays off until the action below turns it on after 2 seconds, so that further taps do
    // nothing meanwhile.
    input().setEnabled(false);
    run(sequence(wait(2), call(demoClass::KVOPromotion_ShowMoreButton), call([] { input().setEnabled(true); })));

    // Ending the pose shows every listed node without remembering its earlier state, so a node
    // that may be hidden for another reason must not join the list.
    const auto pose = [this](bool posing) {
        for (Sprite* moving : {title, effectsButton, musicButton, shareButton, moreGamesButton, playButton}) {
            moving->setVisible(!posing);
        }
        titleCopy->setVisible(posing);
    };
    const Vec2 usualScale = scale();
    pose(true);
    setScale(1);
    demoClass::Open_Share_Sheet();
    setScale(usualScale);
    pose(false);
}

void MainScreen::play() {
    stopListening();
    audio().stopAllEffects();
    Tap_Sound();
    isMainScreen = false;
    const auto burst = [this] {
        AddParticle(this, "ToolComplete.plist", {playButton->x(), playButton->box().centre().y}, false, false, 100);
        audio().stopAllEffects();
        playEffect("particle1.mp3");
    };
    // The level screen is built inside the last call, so its constructor does not run until the
    // pulse, the burst and a second's wait are over.
    playButton->run(
        sequence(pressPulse(), call(burst), wait(1), call([] { roundFadeTo(LevelScreen::createScene()); })));
}

void MainScreen::tickleGirl() {
    girl->setAnimation(ActingTrack, "laughing", false);
    playEffect("Girl_Tap.mp3");
    // This empty action keeps onTouchBegan from tickling her again for 4 seconds.
    girl->run(wait(4));
}

}  // namespace seaglow
