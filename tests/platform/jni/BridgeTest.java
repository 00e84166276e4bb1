package bridgetest;

import com.brellowick.vantrel.jni.AndroidJNI;
import java.io.IOException;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.List;
import java.util.Locale;
import org.vantrel.cpp.AppActivity;
import org.vantrel.lib.AsyncExtractor;

/**
 * Drives the game's library in both directions. An exception that the game left pending would be thrown here.
 * Arguments: the game's library, the probe's library, the asset key.
 */
public final class BridgeTest {
    /** What the game does, and what the host then sees. */
    private static final String[][] CALLS = {
        {"show_chartboost", "show_chartboost"},
        {"ShowFullScreenAd", "showInterstitialAd"},
        {"saveToGallry", "SaveImageToGallery[Perle é 🐚.png]"},
        {"saveToGallry, no text", "SaveImageToGallery[a\ufffd]"},
        {"Open_Share_Sheet", "SaveImageAndroidJNI[Image_Save.png]"},
        {"My_LanguageCodeIs", "call_multilang[13]"},
        {"getInstance", "getInstance"},
        {"multi-touch on", "multitouchon"},
        {"multi-touch off", "multitouchoff"},
        {"resumeNotification", "resumeNotification"},
        {"Show_Banner", "getAd adshow"},
        {"Hide_Banner", "getAd adhide"},
        {"Show_Small_Ad", "getAd showRectAd"},
        {"Hide_Small_Ad", "getAd hideRectAd"},
        {"ShowAdColonyAd", "showAdColonyVideoAd"},
        {"setTrackUncaughtExceptions", "setTrackUncaughtExceptions[true]"},
        {"setDispatchInterval", "setDispatchInterval[-120]"},
        {"setTrackerWithTrackingId", "setTrackerWithTrackingId[id]"},
        {"setCustomDimension", "setCustomDimension[3, ]"},
        {"sendScreen", "sendScreen[Exit]"},
        {"sendEvent", "sendEvent[play, finish, face, 2]"},
        {"openUrl", "openUrl[page]"},
        {"call from a strange thread", ""},
    };

    private static int failures = 0;

    public static void main(String[] arguments) throws IOException, InterruptedException {
        Path saves = Files.createTempDirectory("seaglow-");
        Path store = saves.resolve("store.json");
        System.setProperty("seaglow.assets", "the assets");
        System.setProperty("seaglow.saves", saves.toString());
        System.load(arguments[0]);
        System.load(arguments[1]);
        try {
            callsArriveAndLeaveNoReference();
            answersComeBack();
            whatIsMissingIsSkipped();
            aHostThatThrowsDoesNoHarm();
            advertisementCallbacksClearTheBackgroundFlag();
            videoCallbacksShowAMessage();
            viewScalingTakesAnyText();
            mountingMovesTheAssets(store);
            expect("the asset key", arguments[2], AsyncExtractor.getKeyValue());
        } finally {
            Files.deleteIfExists(store);
            Files.delete(saves);
        }
        System.exit(failures == 0 ? 0 : 1);
    }

    private static void expect(String what, Object expected, Object actual) {
        if (expected.equals(actual)) return;
        System.out.printf("%s: expected \"%s\" but got \"%s\"%n", what, expected, actual);
        ++failures;
    }

    private static void expectAnswer(String question, String answer) {
        expect(question, answer, Probe.ask(question));
    }

    private static void expectBeforeTheFrame(String question, String answer) {
        expect(question + " before the frame", answer, Probe.ask(question));
    }

    private static void callsArriveAndLeaveNoReference() {
        for (String[] row : CALLS) {
            Probe.actThen(row[0], () -> expect("objects held after " + row[0], 0L, Calls.countHeld()));
            expect(row[0], row[1], Calls.take());
        }
    }

    private static void answersComeBack() {
        for (int loaded : new int[] {-1, 0, 2}) {
            AppActivity.boxesLoaded = loaded;
            expectAnswer("Is_Small_Ad_Loaded", String.valueOf(loaded > 0));
        }
        Calls.take();
        Locale.setDefault(Locale.CANADA_FRENCH);
        expectAnswer("language", "fr");
    }

    private static void whatIsMissingIsSkipped() {
        for (String question : List.of("missing class", "missing method", "other signature", "missing getter")) {
            expectAnswer(question, "false");
        }
        expectAnswer("missing on result", "false");
        AppActivity.exists = false;
        expectAnswer("Is_Small_Ad_Loaded", "false");
        AppActivity.exists = true;
        expect("calls that got through", "getAd getAd", Calls.take());
    }

    private static void aHostThatThrowsDoesNoHarm() {
        Calls.throwing = true;
        Probe.act("sendScreen");
        expectAnswer("Is_Small_Ad_Loaded", "false");
        Calls.throwing = false;
        expect("calls that threw", "sendScreen[Exit] getAd", Calls.take());
    }

    /**
     * Calls back on a thread of the host's own, as an Android host does. The game does the work at its next frame, on
     * the thread that steps it, which here is main.
     */
    private static void callBack(Runnable callbacks) throws InterruptedException {
        Thread host = new Thread(callbacks, "host");
        host.setUncaughtExceptionHandler((thread, exception) -> {
            System.out.printf("the host's thread threw %s%n", exception);
            ++failures;
        });
        host.start();
        host.join();
    }

    private static void advertisementCallbacksClearTheBackgroundFlag() throws InterruptedException {
        record Callback(Runnable call, String reply) {}
        for (Callback callback : List.of(new Callback(AndroidJNI::saveShareCallback, ""),
                 new Callback(AndroidJNI::chartBoostClosed, ""), new Callback(AndroidJNI::interstialAdClosed, ""),
                 new Callback(AndroidJNI::chartBoostFailed, "showInterstitialAd"))) {
            Probe.act("go to the background");
            callBack(callback.call());
            expectBeforeTheFrame("isAppBackground", "true");
            Probe.act("frame");
            expectAnswer("isAppBackground", "false");
            expect("the reply to a callback", callback.reply(), Calls.take());
        }
    }

    private static void videoCallbacksShowAMessage() throws InterruptedException {
        final String available = "showMessage[AdColony ad Available, AdColony ad Available]";
        final String shown = "showMessage[AdColony Video Compelte, AdColony Video Compelte]";
        callBack(AndroidJNI::isAdColonyAdAvailable);
        expectBeforeTheFrame("isAdcolonyAdAvailable", "false");
        Probe.act("frame");
        expect("a video is there", available, Calls.take());
        expectAnswer("isAdcolonyAdAvailable", "true");
        callBack(() -> {
            AndroidJNI.AdColonyVideoShown();
            AndroidJNI.isAdColonyAdAvailable();
            AndroidJNI.AdColonyVideoShown();
        });
        expectBeforeTheFrame("isAdcolonyAdAvailable", "true");
        Probe.act("frame");
        expect("videos in the order of the calls", String.join(" ", shown, available, shown), Calls.take());
        expectAnswer("isAdcolonyAdAvailable", "false");
    }

    private static void viewScalingTakesAnyText() throws InterruptedException {
        callBack(() -> AndroidJNI.ScaleMyView(null));
        expectBeforeTheFrame("ScalePixels", "100");
        Probe.act("frame");
        expectAnswer("ScalePixels", "1");
        expect("scaling without a scene", "taskbarRemoveCallback", Calls.take());
        Probe.act("run a scene");
        callBack(() -> AndroidJNI.ScaleMyView("89"));
        expectBeforeTheFrame("actions on the scene", "0");
        Probe.act("frame");
        expectAnswer("ScalePixels", "90");
        expectAnswer("actions on the scene", "1");
        expect("scaling with a scene", "", Calls.take());
    }

    private static void mountingMovesTheAssets(Path store) throws IOException, InterruptedException {
        expectAnswer("search path", "the assets");
        callBack(() -> AndroidJNI.getMountFilePath("/mount/é🐚"));
        expectBeforeTheFrame("search path", "the assets");
        Probe.act("frame");
        expectAnswer("search path", "/mount/é🐚/KVO");
        expect("the mount is stored", true, Files.readString(store).contains("\"isObbLoaded\": true"));
    }
}
