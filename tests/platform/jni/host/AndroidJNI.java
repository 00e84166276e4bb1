package com.brellowick.vantrel.jni;

import bridgetest.Calls;

public final class AndroidJNI {
    public static native void ScaleMyView(String number);
    public static native void getMountFilePath(String path);
    public static native void isAdColonyAdAvailable();
    public static native void AdColonyVideoShown();
    public static native void saveShareCallback();
    public static native void chartBoostClosed();
    public static native void chartBoostFailed();
    public static native void interstialAdClosed();

    public static void SaveImageToGallery(String file) {
        Calls.note("SaveImageToGallery", file);
    }

    public static void SaveImageAndroidJNI(String file) {
        Calls.note("SaveImageAndroidJNI", file);
    }

    public static void taskbarRemoveCallback() {
        Calls.note("taskbarRemoveCallback");
    }

    public static void resumeNotification() {
        Calls.note("resumeNotification");
    }
}
