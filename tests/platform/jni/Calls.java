package bridgetest;

import java.lang.ref.WeakReference;
import java.util.ArrayList;
import java.util.Arrays;
import java.util.List;

/** The host's record of what the game has called. */
public final class Calls {
    private static final List<String> calls = new ArrayList<>();
    private static final List<WeakReference<Object>> crossed = new ArrayList<>();
    /** Makes every method of the host throw. */
    static boolean throwing = false;

    /** A call that does not come on the main thread is noted with the name of its thread. */
    public static void note(String method, Object... arguments) {
        String call = arguments.length == 0 ? method : method + Arrays.toString(arguments);
        String thread = Thread.currentThread().getName();
        calls.add(thread.equals("main") ? call : call + " on " + thread);
        for (Object argument : arguments) {
            if (argument instanceof String) watch(argument);
        }
        if (throwing) throw new IllegalStateException(method);
    }

    /** For an object that the game has a reference to. */
    public static <T> T watch(T object) {
        crossed.add(new WeakReference<>(object));
        return object;
    }

    /** The calls since the last time. */
    static String take() {
        String all = String.join(" ", calls);
        calls.clear();
        return all;
    }

    /** How many of the objects that have crossed the bridge something still holds. */
    static long countHeld() {
        System.gc();
        return crossed.stream().filter(object -> object.get() != null).count();
    }
}
