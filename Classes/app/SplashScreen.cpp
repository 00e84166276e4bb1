/*
 * Puts up one picture and, when a one-second timer fires, replaces its own scene with the main
 * screen's.
 */
#include "SplashScreen.h"

#include "MainScreen.h"
#include "demoClass.h"

namespace seaglow {

SplashScreen::SplashScreen() {
    demoClass::KVOPromotion_HideMoreButton();
    createSprite(this, "Splash.png", windowCentre());
    scheduleOnce(&SplashScreen::RunMyScene, 1);
}

void SplashScreen::RunMyScene() {
    // Called again because finishLaunching calls LoadKVOPromotion after the constructor has run.
    demoClass::KVOPromotion_HideMoreButton();
    director().replaceScene(MainScreen::createScene());
}

}  // namespace seaglow
