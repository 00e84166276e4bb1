package org.vantrel.lib;

import bridgetest.Calls;

public final class VantrelGLSurfaceView {
    public static void multitouchon() {
        Calls.note("multitouchon");
    }

    public static void multitouchoff() {
        Calls.note("multitouchoff");
    }
}
