#pragma once

#include <jni.h>

namespace seaglow {

/// Releases every local reference that is made while it lives. The game's thread may stay in native code for long,
/// and until it returns the JVM releases none.
class LocalFrame {
public:
    explicit LocalFrame(JNIEnv& env) : env_(env), pushed_(env.PushLocalFrame(Capacity) == JNI_OK) {}
    ~LocalFrame() {
        if (pushed_) env_.PopLocalFrame(nullptr);
    }
    LocalFrame(const LocalFrame&) = delete;
    LocalFrame& operator=(const LocalFrame&) = delete;

    /// Releases the references now, all but `result`, and gives that one's new reference.
    jobject closeWith(jobject result) {
        if (!pushed_) return result;
        pushed_ = false;
        return env_.PopLocalFrame(result);
    }

private:
    static constexpr jint Capacity = 16;

    JNIEnv& env_;
    bool pushed_;
};

}  // namespace seaglow
