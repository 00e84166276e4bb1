/*
 * Starts the game for its host and takes it into the background and back. finishLaunching fills in
 * the language, device and layout globals before it creates the first scene. isAppBackground ties
 * the later calls to the advertisement callbacks: enterBackground raises it, the callbacks may
 * lower it, and enterForeground asks for an advertisement only if it is still up.
 */
#include "AppDelegate.h"

#include <algorithm>

#include "AlbumView.h"
#include "Language.h"
#include "LevelScreen.h"
#include "SplashScreen.h"
#include "TransitionRoundFade.h"
#include "demoClass.h"
#include "storage/Store.h"

namespace seaglow {
namespace {

struct Phone {
    Size frame;  // upright
    bool isLarge = false;
};

// Sizes must match exactly, as the search compares whole frames; a frame that is not listed counts
// as no known phone.
constexpr std::array<Phone, 4> KnownPhones{{
    {{320, 568}, false},
    {{640, 1136}, false},
    {{750, 1334}, true},
    {{1242, 2208}, true},
}};

void recordDeviceClass(Size frame) {
    GlobalSizeX = frame.width;
    GlobalSizeY = frame.height;
    // The same swap serves both ways. A sideways frame of 1136 by 640 is looked up as 640 by 1136,
    // and the size found for it, 320 by 480, is stored as 480 by 320.
    const auto turned = [upright = frame.width < frame.height](Size size) {
        return upright ? size : Size{size.height, size.width};
    };
    const auto* phone = std::ranges::find(KnownPhones, turned(frame), &Phone::frame);
    // Frames outside the table get the design size, and every phone in it gets 320 by 480.
    My_ScreenSize = turned(phone == KnownPhones.end() ? AppDelegate::DesignSize : Size{320, 480});
    isIphone6 = phone != KnownPhones.end() && phone->isLarge;
}

/// Every device gets the tall-screen layout, whatever its class.
void setUpLayout() {
    store().set("AdScaleRatio", 1.F);
    store().set("Scale_Ratio", 1.F);
    store().save("Ad_Gravity_Bottom", true);
    isIphone5 = true;
    I5_Width = 44;
    I5_Height = 44;
    BtnScaleY = TallSqueeze;
}

}  // namespace

AppDelegate::~AppDelegate() {
    mydata = {};  // its textures must not outlive the view
}

bool AppDelegate::finishLaunching() {
    // A view that the host has already set is kept.
    if (!director().view()) {
        director().setView(
            std::make_unique<View>("AndroidSampleProject", FirstWindowWidth, FirstWindowHeight, glContextAttributes()));
    }
    refreshLanguageID();
    demoClass::My_LanguageCodeIs(LanguageID);
    resetSkeletonCache();
    towerPositions = readPlist("MultiLanguage.plist");
    // The window is measured before setDesignSize below gives the director another size to work
    // in.
    recordDeviceClass(windowSize());
    setUpLayout();
    AlbumView::fillGallery();
    isAppBackground = false;
    uiCounter[MainScreenEntries] = 0;
    uiCounter[LevelScreenEntries] = 0;

    director().setFrameInterval(1. / 60);
    director().setDesignSize(DesignSize);
    // The hook and the factory are set before the first replaceScene, so they are in place from
    // the splash on.
    director().setSceneChangeHook(applySceneScaling);
    setLevelSelectionFactory(LevelScreen::createScene);
    director().replaceScene(SplashScreen::createScene());
    demoClass::Initialize_AdmobBanner();
    demoClass::LoadKVOPromotion();
    return true;
}

void AppDelegate::enterBackground() {
    director().pause();
    audio().pauseAllEffects();
    audio().setEffectsVolume(0);
    audio().setMusicVolume(0);
    isAppBackground = true;
}

void AppDelegate::enterForeground() {
    director().resume();
    // What the host reported meanwhile comes first: an advertisement that it has closed asks for no other.
    director().runHandedOver();
    if (isAppBackground) demoClass::show_chartboost();
    isAppBackground = false;
    audio().resumeAllEffects();
    // enterBackground set both volumes to 0. Each comes back only if its own setting is 1, so
    // sound that the player turned off stays off.
    if (music == 1) audio().setMusicVolume(1);
    if (effects == 1) audio().setEffectsVolume(1);
}

}  // namespace seaglow
