#pragma once

#include "Level.h"
#include "MenuScreen.h"

namespace seaglow {

inline constexpr int LevelCount = 6;

/// Makes level 1 to LevelCount the current one, and builds its scene.
std::unique_ptr<Scene> createLevelScene(int level);

/// The level selection: two levels a page, and the album once it has a photo.
class LevelScreen : public MenuScreen, public LevelStoryOpener, public Creatable<LevelScreen> {
public:
    LevelScreen();

private:
    void addAlbumButton();
    void addLevelButtons();
    void tellStoryOnce();
    void levelStoryClosed() override;
    void Start_Vocal() { Entry_Sound(); }
    void randomAnimation();

    /// The next button's tag: the number of the last level on the page.
    int pageMarker() const { return nextButton->tag(); }
    /// Takes the other pages' buttons away, and has this page's grow in `seconds`.
    void showPage(int marker, float seconds);
    bool isArrowPressed(const Sprite* arrow) const;
    void turnPage(Sprite* arrow, int levels);

    bool onTouchBegan() override;
    void onBackKey() override;
    void openPopup(std::unique_ptr<Node> popup);
    void StartLevel(int index);
    static void goToMainMenu();

    Sprite* background = nullptr;  // while it runs an action the screen takes no input
    std::array<Sprite*, LevelCount> levelButtons{};
    Sprite* albumButton = nullptr;
    Sprite* homeButton = nullptr;
    Sprite* languageButton = nullptr;
    Sprite* nextButton = nullptr;
    Sprite* previousButton = nullptr;
    Skeleton* mascot = nullptr;  // this screen has none
};

}  // namespace seaglow
