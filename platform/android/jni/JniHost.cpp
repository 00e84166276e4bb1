/*
 * Reaches Java from native code through JNI. Each public call opens an exchange on the calling
 * thread, finds the class and method by name, converts the arguments, makes the call and turns the
 * outcome into a bool, an optional or text. The exchange pushes a frame of local references when
 * it is built and pops it when it ends, so an object that one call returns can serve the next only
 * within the same exchange. Exceptions are cleared right after the steps that raise them, as most
 * JNI functions must not be called while one is pending.
 */
#include "JniHost.h"

#include "JavaText.h"
#include "LocalFrame.h"
#include "storage/Log.h"

namespace seaglow {
namespace {

constexpr const char* Activity = "org/vantrel/cpp/AppActivity";

/// One exchange with Java on the calling thread. The references that it gives out end with it.
class Exchange {
public:
    // GetEnv fails on a thread that is not attached, and the empty frame_ then marks env_ as
    // unusable. Only callStatic() tests for it: callOn() and textOf() stop at the empty result
    // that it hands them.
    explicit Exchange(JavaVM& machine) {
        if (machine.GetEnv(reinterpret_cast<void**>(&env_), JNI_VERSION_1_6) == JNI_OK) frame_.emplace(*env_);
    }

    /// Nothing if the class or the method is missing. A method that throws gives 0 or null.
    std::optional<jvalue> callStatic(const HostCall& call) {
        if (!frame_) return std::nullopt;
        jclass type = env_->FindClass(call.classPath.c_str());
        if (clearException()) return std::nullopt;
        jmethodID method = env_->GetStaticMethodID(type, call.method.c_str(), call.signature.c_str());
        if (clearException()) return std::nullopt;

        std::vector<jvalue> arguments;
        for (const HostCall::Argument& argument : call.arguments) {
            // Making a Java string can raise an exception, so the check follows each argument: the
            // next conversion must not start with one pending.
            arguments.push_back(std::visit([this](const auto& value) { return this->toValue(value); }, argument));
            if (clearException()) return std::nullopt;
        }
        // Zeroed through a 64-bit member, so that a void call gives a null reference, which
        // callOn() refuses.
        jvalue result{.j = 0};
        switch (resultKind(call.signature)) {
            case 'V': env_->CallStaticVoidMethodA(type, method, arguments.data()); break;
            case 'L': result.l = env_->CallStaticObjectMethodA(type, method, arguments.data()); break;
            // Other kinds, such as 'I', end here before the method is called.
            default: return std::nullopt;
        }
        return unlessThrown(call.method, result);
    }

    /// Calls a method without arguments on what an earlier call gave. Nothing if that is null or lacks the method.
    std::optional<jvalue> callOn(std::optional<jvalue> object, const std::string& name, const std::string& signature) {
        // A getter that threw arrives as a null reference, so the chain ends here too.
        if (!object || !object->l) return std::nullopt;
        jmethodID method = env_->GetMethodID(env_->GetObjectClass(object->l), name.c_str(), signature.c_str());
        if (clearException()) return std::nullopt;
        jvalue result{.j = 0};
        switch (resultKind(signature)) {
            case 'V': env_->CallVoidMethod(object->l, method); break;
            case 'I': result.i = env_->CallIntMethod(object->l, method); break;
            case 'L': result.l = env_->CallObjectMethod(object->l, method); break;
            default: return std::nullopt;
        }
        return unlessThrown(name, result);
    }

    // The result must come from a method that returns a String, as the cast is unchecked. Null
    // gives empty text.
    std::string textOf(std::optional<jvalue> result) {
        if (!result) return {};
        std::string text = fromJava(*env_, static_cast<jstring>(result->l));
        clearException();
        return text;
    }

private:
    // The character after the parameters: "()Ljava/util/Locale;" gives 'L' and
    // "(Ljava/lang/String;)V" gives 'V'.
    static char resultKind(const std::string& signature) { return signature[signature.find(')') + 1]; }

    static jvalue toValue(bool flag) { return {.z = static_cast<jboolean>(flag)}; }
    static jvalue toValue(int number) { return {.i = number}; }
    jvalue toValue(const std::string& text) { return {.l = toJava(*env_, text)}; }

    /// Returns whether there was one.
    bool clearException() {
        const bool pending = env_->ExceptionCheck();
        if (pending) env_->ExceptionClear();
        return pending;
    }

    // What a call returns after throwing means nothing, so zero replaces it. The optional still
    // has a value: a method that was found but threw counts as called.
    jvalue unlessThrown(const std::string& method, jvalue result) {
        if (!clearException()) return result;
        stage::logError("The host's %s threw an exception", method.c_str());
        return {.j = 0};
    }

    JNIEnv* env_ = nullptr;
    std::optional<LocalFrame> frame_;  // none on a thread that the JVM does not know
};

}  // namespace

// The temporary exchange lasts to the end of the whole expression, so its frame is popped only
// after the result has been tested.
bool JniHost::callStatic(const HostCall& call) { return Exchange(machine_).callStatic(call).has_value(); }

std::optional<int> JniHost::callOnResult(const HostCall& getter, const std::string& method,
                                         const std::string& signature) {
    Exchange java(machine_);
    // The int is read whatever kind the signature names, so it must end in I, as "()I" does. If
    // that method throws, the answer is 0 and not nothing.
    const auto result = java.callOn(java.callStatic(getter), method, signature);
    return result ? std::optional(result->i) : std::nullopt;
}

std::string JniHost::languageCode() {
    Exchange java(machine_);
    const auto locale = java.callStatic({"java/util/Locale", "getDefault", "()Ljava/util/Locale;"});
    return java.textOf(java.callOn(locale, "getLanguage", "()Ljava/lang/String;"));
}

// The outcome is dropped: if the activity lacks the method, nothing happens.
void JniHost::openUrl(const std::string& url) { callStatic({Activity, "openUrl", "(Ljava/lang/String;)V", {url}}); }

void JniHost::showMessage(const std::string& title, const std::string& text) {
    callStatic({Activity, "showMessage", "(Ljava/lang/String;Ljava/lang/String;)V", {title, text}});
}

std::string JniHost::property(const std::string& name, const std::string& fallback) {
    constexpr const char* Signature = "(Ljava/lang/String;Ljava/lang/String;)Ljava/lang/String;";
    Exchange java(machine_);
    // Java itself gives the fallback for a property that is not set. If the call can't be made or
    // throws, the text is empty instead.
    return java.textOf(java.callStatic({"java/lang/System", "getProperty", Signature, {name, fallback}}));
}

}  // namespace seaglow
