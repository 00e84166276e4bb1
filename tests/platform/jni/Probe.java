package bridgetest;

/** Reaches into the game. Probe.cpp lists the deeds and the questions. */
final class Probe {
    static native void act(String deed);

    static native String ask(String question);

    /** Runs `next` before the native call returns, so while any reference that the deed left behind still holds. */
    static native void actThen(String deed, Runnable next);
}
