package org.vantrel.lib;

import bridgetest.Calls;

public final class abc123ActivityWithoutMoreRate {
    public static void showAdColonyVideoAd() {
        Calls.note("showAdColonyVideoAd");
    }
}
