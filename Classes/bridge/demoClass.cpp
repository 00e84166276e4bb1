/*
 * Passes the game's requests for advertisements, the gallery and sharing to the host, and brings
 * the host's reports back. Requests name a Java class, method and signature, and go out either as
 * static calls or through the activity object. Reports are queued with onMainThread and take
 * effect when the director runs the work handed over to it. Several of them lower isAppBackground,
 * which AppDelegate reads on its return to decide whether to ask for an advertisement.
 */
#include "demoClass.h"

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <limits>

#include "BuildSettings.h"
#include "Host.h"
#include "actions/Actions.h"
#include "input/Device.h"
#include "scene/Director.h"
#include "storage/Files.h"
#include "storage/Log.h"
#include "storage/Store.h"

namespace seaglow {

using namespace stage;

namespace {

constexpr const char* Bridge = "com/brellowick/vantrel/jni/AndroidJNI";
constexpr const char* Activity = "org/vantrel/cpp/AppActivity";
constexpr const char* FallbackAds = "org/vantrel/lib/VantrelActivityOld";
constexpr const char* SurfaceView = "org/vantrel/lib/VantrelGLSurfaceView";
constexpr const char* VideoAds = "org/vantrel/lib/abc123ActivityWithoutMoreRate";

constexpr const char* Plain = "()V";
constexpr const char* TakesText = "(Ljava/lang/String;)V";
constexpr const char* GivesActivity = "()Lorg/vantrel/cpp/AppActivity;";

// Runs the method on the object that the activity's getAd returns. The result is empty if the
// object or a method is missing, and the calls that show or hide something ignore it.
std::optional<int> callActivity(const char* method, const char* signature = Plain) {
    return host().callOnResult({Activity, "getAd", GivesActivity}, method, signature);
}

/// The host calls back on a thread of its own, while the frame loop may be busy with the same scene, paths and store.
void onMainThread(std::function<void()> work) { director().handOver(std::move(work)); }

// The stored flag is the one that isAdcolonyAdAvailable reads: up once a video is reported ready,
// down once it has been shown.
void announceVideoAd(const char* message, bool available) {
    device().showMessage(message, message);
    store().save("isAdColonyAdAvailable", available);
}

}  // namespace

void demoClass::show_chartboost() {
    isAppBackground = false;
    logDebug("chartboost called");
    host().callStatic({Activity, "show_chartboost", GivesActivity});
}

void demoClass::ShowFullScreenAd() { host().callStatic({FallbackAds, "showInterstitialAd", Plain}); }

// A level that is already in the list is ignored and does not set off another check.
void demoClass::addViewData(int level) {
    if (std::ranges::find(viewData, level) != viewData.end()) return;
    viewData.push_back(level);
    checkFullAd();
}

// Waits for two levels, then empties the list whatever the outcome, so levels are judged in
// separate pairs. From an empty list, 4 then 5 asks for an advertisement; 4 then 6 does not, and a
// following 7 starts a new pair.
void demoClass::checkFullAd() {
    if (viewData.size() < 2) return;
    // The test is true where the order breaks, so reaching the end means that each level is one
    // above the level before it.
    const auto gap = std::ranges::adjacent_find(viewData, [](int level, int next) {
        logDebug("I: %d, I+1: %d", level, next);
        return next != level + 1;
    });
    // Worked out before the list is cleared, as clearing makes the iterator invalid.
    const bool inOrder = gap == viewData.end();
    viewData.clear();
    logDebug(inOrder ? "Fullscreen Ad Successfully Loaded....." : "Fullscreen Ad Successfully Not Loaded.....");
    if (inOrder) show_chartboost();
}

// Only the file's name is sent, not its folder. The answer matters: fillGallery stops at the first
// false and leaves that photo and the later ones for another pass.
bool demoClass::saveToGallry(const std::string& file) {
    return host().callStatic({Bridge, "SaveImageToGallery", TakesText, {file}});
}

void demoClass::Open_Share_Sheet() {
    host().callStatic({Bridge, "SaveImageAndroidJNI", TakesText, {"Image_Save.png"}});
}

// The argument is not used; the host is sent the text "13" whatever the language.
void demoClass::My_LanguageCodeIs(int /*languageID*/) {
    host().callStatic({Activity, "call_multilang", TakesText, {"13"}});
}

void demoClass::getInstance() { host().callStatic({Activity, "getInstance", GivesActivity}); }

void demoClass::ScaleMyView_Global() {
    Scene* scene = director().runningScene();
    if (!scene) return;
    const bool bannerIsBelow = store().getBool("Ad_Gravity_Bottom");
    scene->setAnchor({0.5, bannerIsBelow ? 1 : 0});
    // The target is compared and logged but never applied. If the host sent "99", ScalePixels is
    // 100 and the target with the banner below is 1, so a scene at full height is left as it is.
    const float target = bannerIsBelow ? ScalePixels / 100 : 0.01F - ScalePixels / 100;
    logDebug("Scale : %f", target);
    if (scene->scale().y == target) return;
    // There is no banner to make room for, so the scene keeps its full height whatever was asked.
    scene->setScaleY(1);
    scene->run(scaleTo(0.5, 1));
    store().save("Scale_Ratio", 1.F);
}

void demoClass::setMultiTouchOn(bool on) {
    host().callStatic({SurfaceView, on ? "multitouchon" : "multitouchoff", Plain});
}

void demoClass::resumeNotification() { host().callStatic({Bridge, "resumeNotification", Plain}); }

void demoClass::Show_Banner() { callActivity("adshow"); }

void demoClass::Hide_Banner() { callActivity("adhide"); }

void demoClass::Show_Small_Ad() { callActivity("showRectAd"); }

void demoClass::Hide_Small_Ad() { callActivity("hideRectAd"); }

// A missing activity or method counts as 0, which means not loaded.
bool demoClass::Is_Small_Ad_Loaded() { return callActivity("isBoxLoaded", "()I").value_or(0) > 0; }

void demoClass::Small_Ad_Succesfully_Loaded(bool loaded) { store().save("isSmallAdLoaded", loaded); }

void demoClass::ShowAdColonyAd() { host().callStatic({VideoAds, "showAdColonyVideoAd", Plain}); }

bool demoClass::isAdcolonyAdAvailable() { return store().getBool("isAdColonyAdAvailable"); }

void hostCallbacks::ScaleMyView(const std::string& number) {
    // The text is captured as a copy, because the work runs after this call may have returned.
    onMainThread([number] {
        using Limits = std::numeric_limits<int>;
        // Text that does not start with a number gives 0, and a number too large for an int is
        // held at the limit: "3000000000" becomes 2147483647.
        const auto value = static_cast<int>(
            std::clamp<long long>(std::strtoll(number.c_str(), nullptr, 10), Limits::min(), Limits::max()));
        // The 1 is added after the change to float, as adding it to the largest int would
        // overflow.
        ScalePixels = static_cast<float>(value) + 1;
        if (director().runningScene()) {
            demoClass::ScaleMyView_Global();
        } else {
            host().callStatic({Bridge, "taskbarRemoveCallback", Plain});
        }
        logDebug("%d View Scale", value);
    });
}

void hostCallbacks::getMountFilePath(const std::string& path) {
    // A path of "/mnt/data" makes "/mnt/data/KVO" the only search path passed on, and isObbLoaded
    // is saved after that.
    onMainThread([assets = path + "/KVO"] {
        files().setSearchPaths({assets});
        logDebug("getMountFilePath  1: %s", assets.c_str());
        store().save("isObbLoaded", true);
        logDebug("getMountFilePath : %s", assets.c_str());
    });
}

void hostCallbacks::isAdColonyAdAvailable() {
    onMainThread([] { announceVideoAd("AdColony ad Available", true); });
}

void hostCallbacks::AdColonyVideoShown() {
    onMainThread([] { announceVideoAd("AdColony Video Compelte", false); });
}

void hostCallbacks::saveShareCallback() {
    onMainThread([] {
        // If this has run by the time enterForeground tests the flag, coming back from sharing
        // asks for no advertisement.
        isAppBackground = false;
        logDebug("Sharing Done");
    });
}

void hostCallbacks::chartBoostClosed() {
    onMainThread([] {
        logDebug("Chartboost Ad Is Closed From democlass");
        isAppBackground = false;
    });
}

// A failure moves on to the other advertisement class, so a failed request still gets a second
// try.
void hostCallbacks::chartBoostFailed() {
    onMainThread([] {
        logDebug("Chartboost Ad Is Failed From democlass");
        isAppBackground = false;
        demoClass::ShowFullScreenAd();
    });
}

void hostCallbacks::interstialAdClosed() {
    onMainThread([] {
        logDebug("Admob Interstial Ad Closed From democlass");
        isAppBackground = false;
    });
}

// Answers on the calling thread, unlike the other callbacks, as a value that must be returned
// can't wait in the queue.
std::string hostCallbacks::getKeyValue() { return settings::AssetKey; }

}  // namespace seaglow
