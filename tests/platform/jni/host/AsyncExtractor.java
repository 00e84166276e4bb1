package org.vantrel.lib;

public final class AsyncExtractor { public static native String getKeyValue(); }
