/*
 * Lays out a grid of language buttons whose taps all arrive in Button_TouchMethod(), which tells
 * them apart by tag. A choice updates LanguageID, is stored and passed to the host, and then the
 * main menu is built anew. Closing changes no language and brings back the host's promotions that
 * the constructor put away.
 */
#include "LanguageSelection.h"

#include "Language.h"
#include "MainScreen.h"
#include "Toolkit.h"
#include "demoClass.h"
#include "storage/Store.h"

namespace seaglow {
namespace {

// In the order of the buttons, whose tags are their places here.
constexpr std::array Languages{Chinese,  French, German, Spanish, Russian, Korean,
                               Japanese, Dutch,  Arabic, Hindi,   English};
constexpr std::array<float, 3> Columns{180, 380, 580};
// Three columns by four rows make twelve places, of which the eleven languages leave the last one
// free.
constexpr std::array<float, 4> Rows{740, 570, 400, 240};

// This tag and the next lie far above the language indices, so they cannot be mistaken for one.
constexpr int BackgroundTag = 1000;
constexpr int CloseTag = 1001;

}  // namespace

LanguageSelection::LanguageSelection() : Screen(Touches::Swallow) {
    demoClass::KVOPromotion_ShowHomeScreenPopup(false);
    demoClass::KVOPromotion_HideMoreButton();
    logDebug("winSize.height====%f", windowSize().height);

    MenuItem* background = addItem("Complete_PopupBg.png", windowCentre(), BackgroundTag);
    createSprite(background, "PopUp_Box.png", background->size().centre());
    addItem("PopUp_Close.png", Vec2{675, 850} * screenFit(), CloseTag)->setScale(meanScreenFit());
    for (int index = 0; index < std::ssize(Languages); ++index) {
        // Fills row by row: index 7 has column 7 % 3 = 1 and row 7 / 3 = 2, which is (380, 400).
        const Vec2 place{Columns.at(index % Columns.size()), Rows.at(index / Columns.size())};
        addItem(getFormatedString("Language_%d.png", index), place * screenFit(), index)
            ->setScale(0.6F * meanScreenFit());
    }

    input().setAccelerometerEnabled(true);
    listen(AccelerationListener{[this](const Acceleration& acceleration) { OnAcceleration(acceleration); }});
    EnableKeyBack();
}

MenuItem* LanguageSelection::addItem(const std::string& picture, Vec2 position, int tag) {
    MenuItem* item = createButton(
        this, picture, picture, [this](MenuItem& tapped) { Button_TouchMethod(tapped); }, position.x, position.y);
    item->setTag(tag);
    return item;
}

void LanguageSelection::Button_TouchMethod(MenuItem& item) {
    // Tested before the sound, so a tap on the background is silent.
    if (item.tag() == BackgroundTag) return;
    TapSound();
    if (item.tag() == CloseTag) return item.run(sequence(pressPulse(), call([this] { removeFromParents(); })));
    // Only language buttons get this far, so the tag is a valid index.
    LanguageID = Languages.at(item.tag());
    store().set("IsLocalAppLanguage", true);
    store().save("MyMultiLanguageID", LanguageID);
    demoClass::My_LanguageCodeIs(LanguageID);
    // The short delay lets this tap's callback end before the scene that owns the button is
    // replaced.
    scheduleOnce(&LanguageSelection::navigate, 0.1);
}

void LanguageSelection::removeFromParents() {
    remove();
    demoClass::KVOPromotion_ShowMoreButton();
    // The home screen's promotion returns only when the popup was opened over the main menu.
    if (isMainScreen) demoClass::KVOPromotion_ShowHomeScreenPopup(true);
}

void LanguageSelection::navigate() { director().replaceScene(MainScreen::createScene()); }

void LanguageSelection::onTouchEnded() { logDebug("POSX*%0.2f,POSY*%0.2f", touchPoint.x, touchPoint.y); }

}  // namespace seaglow
