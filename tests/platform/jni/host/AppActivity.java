package org.vantrel.cpp;

import bridgetest.Calls;

public final class AppActivity {
    public static boolean exists = true;
    public static int boxesLoaded = 0;

    private static AppActivity answer(String method) {
        Calls.note(method);
        return exists ? Calls.watch(new AppActivity()) : null;
    }

    public static AppActivity show_chartboost() {
        return answer("show_chartboost");
    }

    public static AppActivity getInstance() {
        return answer("getInstance");
    }

    public static AppActivity getAd() {
        return answer("getAd");
    }

    public static void call_multilang(String language) {
        Calls.note("call_multilang", language);
    }

    public static void openUrl(String url) {
        Calls.note("openUrl", url);
    }

    public static void showMessage(String title, String text) {
        Calls.note("showMessage", title, text);
    }

    public void adshow() {
        Calls.note("adshow");
    }

    public void adhide() {
        Calls.note("adhide");
    }

    public void showRectAd() {
        Calls.note("showRectAd");
    }

    public void hideRectAd() {
        Calls.note("hideRectAd");
    }

    public int isBoxLoaded() {
        return boxesLoaded;
    }
}
