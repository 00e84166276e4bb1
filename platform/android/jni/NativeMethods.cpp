// The Java host's calls to the game, under the names by which the JVM looks for them.

#include <jni.h>

#include "JavaText.h"
#include "demoClass.h"

using namespace seaglow;

extern "C" {

JNIEXPORT void JNICALL Java_com_brellowick_vantrel_jni_AndroidJNI_ScaleMyView(JNIEnv* env, jobject, jstring number) {
    const std::string text = fromJava(*env, number);
    // The conversion may leave an exception pending, and its text is then no basis for a call.
    // Returning at once lets the JVM throw the exception in the Java caller.
    if (!env->ExceptionCheck()) hostCallbacks::ScaleMyView(text);
}

JNIEXPORT void JNICALL Java_com_brellowick_vantrel_jni_AndroidJNI_getMountFilePath(JNIEnv* env, jobject, jstring path) {
    const std::string text = fromJava(*env, path);
    if (!env->ExceptionCheck()) hostCallbacks::getMountFilePath(text);
}

JNIEXPORT void JNICALL Java_com_brellowick_vantrel_jni_AndroidJNI_isAdColonyAdAvailable(JNIEnv*, jobject) {
    // Runs on the thread that Java called from, and Java waits until the callback returns.
    hostCallbacks::isAdColonyAdAvailable();
}

JNIEXPORT void JNICALL Java_com_brellowick_vantrel_jni_AndroidJNI_AdColonyVideoShown(JNIEnv*, jobject) {
    hostCallbacks::AdColonyVideoShown();
}

JNIEXPORT void JNICALL Java_com_brellowick_vantrel_jni_AndroidJNI_saveShareCallback(JNIEnv*, jobject) {
    hostCallbacks::saveShareCallback();
}

JNIEXPORT void JNICALL Java_com_brellowick_vantrel_jni_AndroidJNI_chartBoostClosed(JNIEnv*, jobject) {
    hostCallbacks::chartBoostClosed();
}

JNIEXPORT void JNICALL Java_com_brellowick_vantrel_jni_AndroidJNI_chartBoostFailed(JNIEnv*, jobject) {
    hostCallbacks::chartBoostFailed();
}

JNIEXPORT void JNICALL Java_com_brellowick_vantrel_jni_AndroidJNI_interstialAdClosed(JNIEnv*, jobject) {
    hostCallbacks::interstialAdClosed();
}

// The exported name spells out package, class and method, so renaming either side alone breaks the
// link.
JNIEXPORT jstring JNICALL Java_org_vantrel_lib_AsyncExtractor_getKeyValue(JNIEnv* env, jobject) {
    // The local reference passes to Java with the return and must not be released here. If memory
    // has run out it is null, and the pending exception is thrown in the caller.
    return toJava(*env, hostCallbacks::getKeyValue());
}

}  // extern "C"
