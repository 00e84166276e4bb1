#pragma once

#include <jni.h>

#include "Host.h"
#include "input/Device.h"

namespace seaglow {

/// The host in a JVM. A call leaves behind neither a local reference nor an exception. On a thread that the JVM does
/// not know, every method is missing.
class JniHost : public Host, public stage::Device {
public:
    explicit JniHost(JavaVM& machine) : machine_(machine) {}

    bool callStatic(const HostCall& call) override;
    std::optional<int> callOnResult(const HostCall& getter, const std::string& method,
                                    const std::string& signature) override;

    std::string languageCode() override;
    /// Through the activity's static `openUrl(String)`.
    void openUrl(const std::string& url) override;
    /// Through the activity's static `showMessage(String title, String text)`.
    void showMessage(const std::string& title, const std::string& text) override;

    /// A system property of the JVM.
    std::string property(const std::string& name, const std::string& fallback);

private:
    JavaVM& machine_;
};

}  // namespace seaglow
