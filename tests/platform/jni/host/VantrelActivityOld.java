package org.vantrel.lib;

import bridgetest.Calls;

public final class VantrelActivityOld {
    public static void showInterstitialAd() {
        Calls.note("showInterstitialAd");
    }
}
