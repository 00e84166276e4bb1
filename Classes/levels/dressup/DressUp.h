#pragma once

#include <array>

#include "NavigatingLevel.h"

namespace seaglow {

/// Level 6: the player dresses the mermaid for the ball and takes her photo. Every garment is a slot of her skeleton.
/// Nothing of the outfit is stored.
class DressUp : public NavigatingLevel, public Creatable<DressUp> {
public:
    DressUp();

private:
    enum Category { NoCategory, Dress, Top, Bottom, Shoes, Hair };

    static constexpr std::array Categories{Dress, Top, Bottom, Shoes, Hair};
    /// Items are numbered from 1.
    static constexpr int ItemsPerCategory = 8;
    static constexpr int ItemsPerPage = 3;
    static constexpr int LastPage = (ItemsPerCategory - 1) / ItemsPerPage;

    void addBallroom();
    void addCharacter();
    void addCamera();
    bool onTouchBegan() override;
    void onTouchEnded() override;
    void takePhoto();
    void hideUI() override;
    void showUI() override;
    void setControlsVisible(bool visible);
    void ChangeAnimation(int mode);
    void randomAnimation();
    void Tap_Sound() override { playEffect("Tool select sound.mp3"); }
    std::unique_ptr<Scene> createOwnScene() const override { return createScene(); }

    // DressUpWardrobe.cpp: the panels, and finding an item in them.
    void addWardrobe();
    void addThumbnails();
    void checkCategoryButtons();
    void pickCategory(Category category);
    void sayPrompt(Category category);
    void checkPageArrows();
    void turnPage(Sprite* arrow, int step);
    void showCurrentPage();
    void showThumbs(Category category);
    void DressThumbsPanel() { showThumbs(Dress); }
    void TopThumbsPanel() { showThumbs(Top); }
    void BottomThumbsPanel() { showThumbs(Bottom); }
    void ShoesThumbsPanel() { showThumbs(Shoes); }
    void HairThumbsPanel() { showThumbs(Hair); }
    void ScaleZeroThumb();
    void panelEntry() { movePanel(0); }
    void panelExit() { movePanel(2000); }
    void movePanel(float offsetX);
    void checkThumbnails();
    void markChosen(Category category, int item);
    void unmark(Category category);
    Sprite*& categoryButton(Category category) { return categoryButtons.at(category - Dress); }
    Sprite*& thumbnail(Category category, int item) { return thumbnails.at(category - Dress).at(item - 1); }

    // DressUpDressing.cpp: putting an item on.
    void wearFirstOutfit();
    void pickItem(Category category, int item);
    void takeOff(Category category);
    void putOn(Category category, int item);
    void showTopAndBottom();
    void maybeShowOff(const std::string& animation);
    void Appreciation();

    Sprite* backBackground = nullptr;
    ParticleSystem* waterWave = nullptr;
    ParticleSystem* bubbles = nullptr;
    ParticleSetup* particles = nullptr;
    SkeletonAnimation* character = nullptr;
    Sprite* shadow = nullptr;
    std::vector<std::string> idlePlaylist;
    std::string lastIdleAnimation;

    Sprite* leftPanel = nullptr;
    Sprite* rightPanel = nullptr;
    Sprite* upArrow = nullptr;
    Sprite* downArrow = nullptr;
    std::array<Sprite*, Categories.size()> categoryButtons{};
    std::array<std::array<Sprite*, ItemsPerCategory>, Categories.size()> thumbnails{};
    Category currentCategory = NoCategory;
    int currentPage = 0;
    /// Remembered while a dress is worn, so that picking one half brings the other back.
    int currentTop = 1;
    int currentBottom = 1;

    Sprite* cameraButton = nullptr;
    Sprite* flash = nullptr;
};

}  // namespace seaglow
