// The native side of Probe.java: it makes the game call its host, and tells what the game's state is.

#include <jni.h>

#include <map>
#include <thread>

#include "GoogleAnalytics.h"
#include "Host.h"
#include "JavaText.h"
#include "demoClass.h"
#include "input/Device.h"
#include "scene/Director.h"
#include "storage/Files.h"

using namespace seaglow;
using namespace stage;

namespace {

constexpr const char* Activity = "org/vantrel/cpp/AppActivity";
// The JNI signature of a method without parameters that returns the class named in Activity, so
// the two constants must change together.
constexpr const char* GivesActivity = "()Lorg/vantrel/cpp/AppActivity;";

// Lambdas without captures turn into plain function pointers, which lets calls with arguments
// stand beside bare functions. The two saveToGallry texts differ on purpose: the first holds
// characters of two and four bytes in UTF-8, the second the byte 0xff, which no valid UTF-8
// contains. The thread in the last entry is started by C++, so the JVM does not know it
// beforehand, and join() keeps the deed from returning before the call is over.
const std::map<std::string, void (*)()> Deeds{
    {"show_chartboost", demoClass::show_chartboost},
    {"ShowFullScreenAd", demoClass::ShowFullScreenAd},
    {"saveToGallry", [] { demoClass::saveToGallry("Perle é 🐚.png"); }},
    {"saveToGallry, no text", [] { demoClass::saveToGallry("a\xff"); }},
    {"Open_Share_Sheet", demoClass::Open_Share_Sheet},
    {"My_LanguageCodeIs", [] { demoClass::My_LanguageCodeIs(19); }},
    {"getInstance", demoClass::getInstance},
    {"multi-touch on", [] { demoClass::setMultiTouchOn(true); }},
    {"multi-touch off", [] { demoClass::setMultiTouchOn(false); }},
    {"resumeNotification", demoClass::resumeNotification},
    {"Show_Banner", demoClass::Show_Banner},
    {"Hide_Banner", demoClass::Hide_Banner},
    {"Show_Small_Ad", demoClass::Show_Small_Ad},
    {"Hide_Small_Ad", demoClass::Hide_Small_Ad},
    {"ShowAdColonyAd", demoClass::ShowAdColonyAd},
    {"setTrackUncaughtExceptions", [] { GoogleAnalytics::setTrackUncaughtExceptions(true); }},
    {"setDispatchInterval", [] { GoogleAnalytics::setDispatchInterval(-120); }},
    {"setTrackerWithTrackingId", [] { GoogleAnalytics::setTrackerWithTrackingId("id"); }},
    {"setCustomDimension", [] { GoogleAnalytics::setCustomDimension(3, ""); }},
    {"sendScreen", [] { GoogleAnalytics::sendScreen("Exit"); }},
    {"sendEvent", [] { GoogleAnalytics::sendEvent("play", "finish", "face", 2); }},
    {"openUrl", [] { device().openUrl("page"); }},
    {"go to the background", [] { isAppBackground = true; }},
    {"run a scene", [] { director().replaceScene(std::make_unique<Scene>()); }},
    {"frame", [] { director().step(); }},
    {"call from a strange thread", [] { std::thread(demoClass::getInstance).join(); }},
};

std::string said(bool flag) { return flag ? "true" : "false"; }

// Every answer is turned into text, so that one native method can serve questions about flags,
// numbers, paths and strings.
const std::map<std::string, std::string (*)()> Questions{
    {"Is_Small_Ad_Loaded", [] { return said(demoClass::Is_Small_Ad_Loaded()); }},
    {"isAdcolonyAdAvailable", [] { return said(demoClass::isAdcolonyAdAvailable()); }},
    {"isAppBackground", [] { return said(isAppBackground); }},
    {"ScalePixels", [] { return std::to_string(static_cast<long long>(ScalePixels)); }},
    {"language", [] { return device().languageCode(); }},
    {"search path", [] { return files().searchPaths().at(0).string(); }},
    {"actions on the scene", [] { return std::to_string(director().runningScene()->runningActions()); }},
    {"missing class",
     [] {
         return said(host().callStatic({"org/vantrel/lib/Nobody", "getAd", GivesActivity}));
     }},
    {"missing method",
     [] {
         return said(host().callStatic({Activity, "nothing", "()V"}));
     }},
    {"other signature",
     [] {
         // The argument 13 fits the (I)V given here, so the call agrees with itself; JNI looks a
         // method up by name and signature together.
         return said(host().callStatic({Activity, "call_multilang", "(I)V", {13}}));
     }},
    {"missing getter",
     [] {
         // callOnResult() gives an optional number, and the double negation asks only whether
         // there is one: a result of 0 would still be "true".
         return said(!!host().callOnResult({Activity, "nobody", GivesActivity}, "adshow", "()V"));
     }},
    {"missing on result",
     [] {
         // Here the getter is the one also named above, and it is the method wanted on its result
         // that differs.
         return said(!!host().callOnResult({Activity, "getAd", GivesActivity}, "no", "()V"));
     }},
};

}  // namespace

extern "C" {

/// Without its own the JVM would find the game's through this library, and call it a second time.
JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM*, void*) { return JNI_VERSION_1_6; }

JNIEXPORT void JNICALL Java_bridgetest_Probe_act(JNIEnv* env, jclass, jstring deed) {
    Deeds.at(fromJava(*env, deed))();
}

JNIEXPORT jstring JNICALL Java_bridgetest_Probe_ask(JNIEnv* env, jclass, jstring question) {
    const std::string answer = Questions.at(fromJava(*env, question))();
    // While a Java exception is pending, JNI does not allow a new string to be made. Returning
    // null at once lets the exception surface in the Java caller.
    return env->ExceptionCheck() ? nullptr : toJava(*env, answer);
}

// Runs the deed and then next.run() within the same native call, so Java code gets its turn before
// control returns to the caller. The method is looked up on the object's own class, so any object
// with a plain run() will do.
JNIEXPORT void JNICALL Java_bridgetest_Probe_actThen(JNIEnv* env, jclass, jstring deed, jobject next) {
    Deeds.at(fromJava(*env, deed))();
    env->CallVoidMethod(next, env->GetMethodID(env->GetObjectClass(next), "run", "()V"));
}

}  // extern "C"
