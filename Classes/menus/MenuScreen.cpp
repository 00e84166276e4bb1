/*
 * Holds the start, the advertisement counter and the shutdown that the menus share.
 */
#include "MenuScreen.h"

#include "demoClass.h"

namespace seaglow {

MenuScreen::MenuScreen() {
    scheduleOnce(&Screen::EnableKeyBack, 1);
    // The screen before may have turned input off, as share() does, so a new menu turns it on
    // again.
    input().setEnabled(true);
}

void MenuScreen::countEntry(UiCounterIndex counter, const char* screenName) {
    int& entries = uiCounter.at(counter);
    if (++entries == 3) {
        logDebug("Chartboost Called From %s.....", screenName);
        entries = 0;
        demoClass::show_chartboost();
    }
    logDebug("Chartboost Counter %s %d", screenName, entries);
}

void MenuScreen::stopListening() {
    DisableTouch();
    DisableKeyBack();
    demoClass::KVOPromotion_HideMoreButton();
}

}  // namespace seaglow
