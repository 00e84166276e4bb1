#pragma once

#include "Check_Reward_Popup.h"
#include "KtActions.h"
#include "Level.h"
#include "ParticleSetup.h"
#include "Screen.h"
#include "Toolkit.h"

namespace seaglow {

/// What the six levels have alike: the tall-screen layout, the top buttons, the popups, the touch locks, the busy
/// timer and the back key. A level sets `background`, and schedules EnableKeyBack().
class LevelLayer : public Screen, public Level {
public:
    int levelNumber() const override { return number_; }
    void startLeaving() override { startLeavingBy(nullptr); }
    bool isLeaving() const { return leaving_; }

protected:
    explicit LevelLayer(int number);

    // The top buttons.

    void addHomeButton();
    void addSkipButton();
    void addCheckListIcon(int z);
    /// While a tool is in the hand.
    virtual void hideUI();
    virtual void showUI();
    /// Touched while it is visible and ready.
    bool isPressed(const Node* button) const;
    /// Clicks, turns touch off for good, pulses the home button and leaves the level.
    void pressHome();
    /// Silences the level, and stops every timer, action and listener in it, those of its popups too, but the actions
    /// of `button`, which may still pulse and then lead out. Skeletons and particles go on moving. Nothing that was
    /// pending, such as a reward, a voice line or a stored step, comes about any more.
    void startLeavingBy(Node* button);

    // The popups. Only the reward is safe from the back key.

    Check_Reward_Popup* addPopup(int z, int tag);
    void openStartStory(int z);
    /// Its closing leaves the level.
    void openEndStory(int z);
    void showCheckList(int z, int round);
    void askToSkip(int z, int round);
    /// For a round that was finished by play.
    void showReward(int z, int round, int count);

    // Touch locks.

    /// Off now and on after a time. If a lock is running already, that one decides when touch returns.
    void SetTouchWithDuration(float seconds);
    /// The same, but the new time counts.
    void Touch_Method(float seconds);
    void Touch_Enable() { EnableTouch(); }
    void Touch_Disable() { DisableTouch(); }

    // The busy timer: whatever runs on the background holds off the back key and throttled sounds.

    bool isBusy() const { return background->runsAction(); }
    void keepBusy(float seconds) { background->run(wait(seconds)); }

    /// Closes the popup that is open, or else leaves the level.
    void onBackKey() override;
    /// The back key on a popup that is not the frame's own.
    virtual void dismissPopup(Node& popup) { popup.remove(); }

    /// Stops the voice line that is playing, and says another.
    void playVocal(const std::string& file);
    void stopVoice() { audio().stopEffect(voiceId); }
    /// For a level that opens without a sound.
    void Entry_Sound() { playEffect(""); }

    const float topOffset;
    Sprite* background = nullptr;
    Sprite* homeButton = nullptr;
    Sprite* skipButton = nullptr;
    Sprite* checkListIcon = nullptr;
    /// Ticks on the current round's check list.
    int itemsDone = 0;
    SoundId voiceId = 0;

private:
    int number_;
    bool leaving_ = false;
};

/// A tool's flight back to the shelf, with its sound.
Action flyHome(Vec2 home);
/// How a tool on the shelf says that it is its turn.
Action waitingPulse();

/// The cloth that hangs below the tool shelf.
Sprite* addShelfCloth(Node* level);
/// Drifting waves and bubbles.
void addWaterParticles(Node* level, int z);

}  // namespace seaglow
