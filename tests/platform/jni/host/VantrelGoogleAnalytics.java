package org.vantrel.lib;

import bridgetest.Calls;

public final class VantrelGoogleAnalytics {
    public static void setTrackUncaughtExceptions(boolean on) {
        Calls.note("setTrackUncaughtExceptions", on);
    }

    public static void setDispatchInterval(int seconds) {
        Calls.note("setDispatchInterval", seconds);
    }

    public static void setTrackerWithTrackingId(String id) {
        Calls.note("setTrackerWithTrackingId", id);
    }

    public static void setCustomDimension(int index, String value) {
        Calls.note("setCustomDimension", index, value);
    }

    public static void sendScreen(String screen) {
        Calls.note("sendScreen", screen);
    }

    public static void sendEvent(String category, String action, String label, int value) {
        Calls.note("sendEvent", category, action, label, value);
    }
}
