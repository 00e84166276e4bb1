/*
 * Shows the levels two to a page and starts the one tapped. The current page is kept as a number
 * in the next arrow's tag: showPage() writes it, and turnPage() moves on from it. The background
 * doubles as a lock, since touches and the back key are ignored while it runs an action. Popups
 * are added under one tag, by which the back key finds and closes them.
 */
#include "LevelScreen.h"

#include "AlbumView.h"
#include "Check_Reward_Popup.h"
#include "DressUp.h"
#include "IdleDirector.h"
#include "Language.h"
#include "LanguageSelection.h"
#include "MainScreen.h"
#include "Makeup_View.h"
#include "ParticleSetup.h"
#include "Phase1.h"
#include "Phase2.h"
#include "Phase3.h"
#include "Phase4.h"
#include "Progress.h"
#include "TransitionRoundFade.h"
#include "demoClass.h"

namespace seaglow {
namespace {

constexpr int LevelsPerPage = 2;

void addAlbumCaption(Sprite* parent, const std::string& text, Font font, Vec2 position, float width, int z) {
    Label* caption = createCaption(parent, text, std::move(font), position, {51, 88, 93}, z);
    caption->wrapText({width, 0});
    caption->setShadow({151, 188, 193}, {2, -2});
}

}  // namespace

// Levels count from 1, so level 3 takes entry 2, and a level outside the table makes at() throw.
// WhichLevel is set before the factory runs, so the new scene can already read it, and the level
// screen later opens on that page.
std::unique_ptr<Scene> createLevelScene(int level) {
    static constexpr std::array<std::unique_ptr<Scene> (*)(), LevelCount> Factories{
        Phase1::createScene, Phase2::createScene,      Phase3::createScene,
        Phase4::createScene, Makeup_View::createScene, DressUp::createScene};
    WhichLevel = level;
    return Factories.at(level - 1)();
}

LevelScreen::LevelScreen() {
    noOfSkipComplete = 0;
    audio().playMusic("Level screen.mp3");
    countEntry(LevelScreenEntries, "Levelscreen");
    setScaleY(TallSqueeze);
    audio().stopAllEffects();
    isMainScreen = false;
    tellStoryOnce();

    background = createSprite(this, "LevelScreen_Bg_Ipad.png", windowCentre());
    background->setScaleY(TallStretch);
    // Does nothing visible: for two seconds it keeps onTouchBegan() and onBackKey() from acting.
    background->run(wait(2));
    homeButton = createSprite(this, "setting_home.png", {85, 1104}, 5);
    languageButton = addChild(std::make_unique<Sprite>(), 5);
    languageButton->setPosition({141, 1104});
    loadLastCompleteLevel();
    addAlbumButton();
    addLevelButtons();
    scheduleOnce(&LevelScreen::Start_Vocal, 1);
}

// Goes against the flag's name: isFirstTimeLevelScreen is true once the screen has been visited.
// The first visit tells the story, and the host's button then waits for levelStoryClosed().
void LevelScreen::tellStoryOnce() {
    const auto tellStory = [this] {
        addChild(Check_Reward_Popup::create(), 1000, RewardPopupTag)
            ->createPopup(0, Check_Reward_Popup::popupLevelStory, false);
    };
    // The choice is made while the sequence is being built, so setting the flag below does not
    // change it.
    run(sequence(wait(1), isFirstTimeLevelScreen ? call(demoClass::KVOPromotion_ShowMoreButton) : call(tellStory)));
    isFirstTimeLevelScreen = true;
}

void LevelScreen::levelStoryClosed() { demoClass::KVOPromotion_ShowMoreButton(); }

void LevelScreen::addAlbumButton() {
    const auto photos = static_cast<int>(AlbumView::photosKept().size());
    albumButton = createSprite(this, "Album_1.png", ParkingPlace);
    albumButton->setScale(0.6);
    const auto [width, height] = albumButton->size();
    createSprite(albumButton, "Album_2.png", width / 2 + 13, height / 2 + 25);
    createSprite(albumButton, "Album_3.png", width / 2, height / 2);
    Sprite* badge = createSprite(albumButton, "Album_4.png", width - 20, height - 20);
    addAlbumCaption(badge, std::to_string(photos), Font::file("plumtide.ttf", 40), badge->size().centre() - Vec2{0, 5},
                    90, 0);
    const std::string title = KvoMultiLanguageString("Album");
    addAlbumCaption(albumButton, title, captionFont("plumtide.ttf", 40), {width / 2 + 12, height / 6}, 130, 1);

    // With no photos the button stays at ParkingPlace, where it was created.
    if (photos == 0) return;
    albumButton->setPosition({90, windowSize().height - 200});
    if (noteAlbumShown()) albumButton->run(forever(rotateBy(0.5, -5), rotateBy(0.5, 5)));
}

void LevelScreen::addLevelButtons() {
    // All pages share the same two places, odd levels at 571 and even ones at 189. showPage()
    // scales the others to 0.
    for (int level = 1; Sprite * &button : levelButtons) {
        button =
            createSprite(this, getFormatedString("LevelScreen_Level_%d.png", level), 372, level % 2 == 1 ? 571 : 189);
        button->setAnchor({0.5, 0});
        ++level;
    }
    nextButton = createSprite(this, "Level_Next.png", {705, 549});
    previousButton = createSprite(this, "Level_Previous.png", {70, 549});
    // The clamp covers a WhichLevel that is out of range, such as 0 before a level has been
    // started.
    const int lastStarted = std::clamp(WhichLevel, 1, LevelCount);
    // Rounds up to the last level of the page: 3 gives 3 + 1 = 4, and 4 stays 4.
    showPage(lastStarted + lastStarted % LevelsPerPage, 0);
}

// The marker is the last level on the page, so 4 shows levels 3 and 4. At either end the arrow is
// dimmed, which keeps turnPage() from going past it.
void LevelScreen::showPage(int marker, float seconds) {
    nextButton->setTag(marker);
    setMark(nextButton, marker < LevelCount ? Mark::Ready : Mark::Dimmed);
    setMark(previousButton, marker > LevelsPerPage ? Mark::Ready : Mark::Dimmed);
    for (int level = 1; Sprite * button : levelButtons) {
        const bool onPage = level <= marker && level > marker - LevelsPerPage;
        button->stopActions();  // one that is still growing would come back over the new page
        // With no time given the page stands at full size at once. Otherwise its buttons start
        // from 0 and grow.
        button->setScale(onPage && seconds == 0 ? 1 : 0);
        if (onPage) button->run(easeBackInOut(scaleTo(seconds, 1)));
        ++level;
    }
}

bool LevelScreen::isArrowPressed(const Sprite* arrow) const {
    // An arrow that is still turning takes no new tap, so each page turn finishes its spin first.
    return isTouched(arrow) && !arrow->runsAction() && isReady(arrow);
}

void LevelScreen::turnPage(Sprite* arrow, int levels) {
    TapSound();
    arrow->run(sequence(rotateTo(0.25, 180), rotateTo(0.25, 360), pulse(0.25, 0.8)));
    // The number of levels is negative for the previous arrow: from marker 4, -2 leads to 2.
    showPage(pageMarker() + levels, 0.5);
}

bool LevelScreen::onTouchBegan() {
    if (hasPopup() || background->runsAction()) return false;
    if (isArrowPressed(nextButton)) {
        turnPage(nextButton, LevelsPerPage);
        return false;
    }
    if (isArrowPressed(previousButton)) {
        turnPage(previousButton, -LevelsPerPage);
        return false;
    }
    if (isTouched(homeButton)) {
        // No further touch may start another change of scene while the press plays out.
        stopListening();
        Tap_Sound();
        homeButton->run(sequence(pressPulse(), call(goToMainMenu)));
        return false;
    }
    if (isTouched(languageButton)) {
        languageButton->run(pressPulse());
        openPopup(LanguageSelection::create());
        return false;
    }
    if (isTouched(albumButton)) {
        // Ends the endless swing that addAlbumButton() may have started.
        albumButton->stopActions();
        openPopup(AlbumView::create());
    }
    for (int index = 0; index < LevelCount; ++index) {
        if (!isTouched(levelButtons.at(index))) continue;
        Tap_Sound();
        stopListening();
        levelButtons.at(index)->run(sequence(pressPulse(), call([this, index] { StartLevel(index); })));
        return false;
    }
    return true;
}

// PopupLayerTag lets onBackKey() find the popup, and the host's button hidden here is shown again
// when it closes.
void LevelScreen::openPopup(std::unique_ptr<Node> popup) {
    Tap_Sound();
    demoClass::KVOPromotion_HideMoreButton();
    addChild(std::move(popup), 1000, PopupLayerTag);
}

void LevelScreen::StartLevel(int index) {
    // The buttons are anchored at their bottom edge, so the burst is raised by 150.
    addToolBurst(this, 100, levelButtons.at(index)->position() + Vec2{0, 150});
    roundFadeTo(createLevelScene(index + 1));
}

// With a popup open, the key closes only that. Without one, it leaves for the main menu.
void LevelScreen::onBackKey() {
    if (background->runsAction()) return;
    if (Node* popup = childByTag(PopupLayerTag)) {
        popup->remove();
        demoClass::KVOPromotion_ShowHomeScreenPopup(false);
        demoClass::KVOPromotion_ShowMoreButton();
        // Locks the screen for two seconds again, so a quick second press does not leave it as
        // well.
        background->run(wait(2));
    } else {
        audio().stopAllEffects();
        goToMainMenu();
    }
}

void LevelScreen::goToMainMenu() { roundFadeTo(MainScreen::createScene()); }

// Nothing here is random: three rounds of Idle are queued, then one of Idle_EB. Without a mascot
// it does nothing.
void LevelScreen::randomAnimation() {
    if (!mascot) return;
    for (const char* animation : {"Idle", "Idle", "Idle", "Idle_EB"})
        mascot->addAnimation(ActingTrack, animation, false);
}

}  // namespace seaglow
