#pragma once

#include <jni.h>

#include <string>

// Between UTF-8 and Java's strings. JNI's own conversions speak a modified UTF-8: they garble what lies beyond the
// basic plane, and may abort on bytes that are no text.

namespace seaglow {

/// A new local reference; null, with an exception pending, if memory has run out.
jstring toJava(JNIEnv& env, const std::string& text);
/// Empty for null.
std::string fromJava(JNIEnv& env, jstring text);

}  // namespace seaglow
