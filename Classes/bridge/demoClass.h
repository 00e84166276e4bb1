#pragma once

#include <string>
#include <vector>

namespace seaglow {

/// The different levels reported since the last advertisement decision.
inline std::vector<int> viewData;
/// The app went to the background, and no advertisement has dealt with that yet.
inline bool isAppBackground = false;
/// The host's last view scaling, plus 1.
inline float ScalePixels = 100;

/// The game's calls to its host.
class demoClass {
public:
    // Full-screen advertisements.

    static void show_chartboost();
    /// The fallback for when the first kind has failed.
    static void ShowFullScreenAd();
    /// Reports a finished level. Two different levels make a decision: an advertisement if they follow each other.
    static void addViewData(int level);

    // Pictures, language and the app itself.

    /// `file` is a name in the writable folder. Returns whether the host took the picture; if not, it may be offered
    /// again.
    static bool saveToGallry(const std::string& file);
    static void Open_Share_Sheet();
    /// Tells the host English, whatever the language: that is what the texts are in.
    static void My_LanguageCodeIs(int languageID);
    /// Hands the host the back key of the main menu.
    static void getInstance();
    static void ScaleMyView_Global();
    static void setMultiTouchOn(bool on);
    static void resumeNotification();

    // Banner, box and video advertisements.

    static void Show_Banner();
    static void Hide_Banner();
    static void Show_Small_Ad();
    static void Hide_Small_Ad();
    static bool Is_Small_Ad_Loaded();
    static void Small_Ad_Succesfully_Loaded(bool loaded);
    static void ShowAdColonyAd();
    static bool isAdcolonyAdAvailable();

    // Hooks that have nothing to do on this platform.

    static void LoadKVOPromotion() {}
    static void KVOPromotion_ShowMoreButton() {}
    static void KVOPromotion_HideMoreButton() {}
    static void KVOPromotion_ShowHomeScreenPopup(bool /*show*/) {}
    static void Initialize_AdmobBanner() {}
    static void StartAnimation() {}
    static void StopAnimation() {}
    static void ConfigureAdColony() {}
    static void isGameAvailable(const std::string& /*game*/) {}
    static void checkDeviceLanguage() {}
    static bool isAdVisible() { return false; }
    static bool isValidForAdColonyAd() { return false; }
    static bool CheckInternetConnection() { return false; }
    static std::string addPath() { return {}; }

private:
    static void checkFullAd();
};

/// The host's calls to the game, on any thread. Each hands its work to the main thread, which does it at the start of
/// the next frame, in the order of the calls.
namespace hostCallbacks {

void ScaleMyView(const std::string& number);
/// An expansion file is mounted at `path`. From now on the assets are looked for there alone.
void getMountFilePath(const std::string& path);
void isAdColonyAdAvailable();
void AdColonyVideoShown();
void saveShareCallback();
void chartBoostClosed();
void chartBoostFailed();
void interstialAdClosed();
/// Answers at once.
std::string getKeyValue();

}  // namespace hostCallbacks

}  // namespace seaglow
