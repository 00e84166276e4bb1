/*
 * Converts between UTF-8 text and Java strings through String's own constructor and getBytes,
 * since JNI's NewStringUTF expects modified UTF-8, which encodes NUL and characters above U+FFFF
 * differently. Each function opens a LocalFrame for its temporary references, and toJava passes
 * its result out through closeWith.
 */
#include "JavaText.h"

#include "LocalFrame.h"

namespace seaglow {

jstring toJava(JNIEnv& env, const std::string& text) {
    LocalFrame frame(env);
    const auto length = static_cast<jsize>(text.size());
    jbyteArray bytes = env.NewByteArray(length);
    jstring charset = bytes ? env.NewStringUTF("UTF-8") : nullptr;
    if (!charset) return nullptr;
    jclass type = env.GetObjectClass(charset);
    jmethodID decode = env.GetMethodID(type, "<init>", "([BLjava/lang/String;)V");
    env.SetByteArrayRegion(bytes, 0, length, reinterpret_cast<const jbyte*>(text.data()));
    return static_cast<jstring>(frame.closeWith(env.NewObject(type, decode, bytes, charset)));
}

std::string fromJava(JNIEnv& env, jstring text) {
    const LocalFrame frame(env);
    // A null text takes the same way out as a failed charset: an empty string.
    jstring charset = text ? env.NewStringUTF("UTF-8") : nullptr;
    if (!charset) return {};
    jmethodID encode = env.GetMethodID(env.GetObjectClass(text), "getBytes", "(Ljava/lang/String;)[B");
    auto* bytes = static_cast<jbyteArray>(env.CallObjectMethod(text, encode, charset));
    if (env.ExceptionCheck()) return {};
    std::string result(env.GetArrayLength(bytes), '\0');
    env.GetByteArrayRegion(bytes, 0, static_cast<jsize>(result.size()), reinterpret_cast<jbyte*>(result.data()));
    return result;
}

}  // namespace seaglow
