#pragma once

#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace seaglow {

/// A static method of the host, named as Java names it, with its arguments.
struct HostCall {
    using Argument = std::variant<bool, int, std::string>;

    std::string classPath;
    std::string method;
    std::string signature;
    std::vector<Argument> arguments = {};
};

/// The program around the game, which shows advertisements and keeps the gallery. What it does not offer is skipped.
class Host {
public:
    virtual ~Host() = default;

    /// Returns whether the host has the method, and did what it was asked where it can tell that it could not. Its
    /// result is dropped.
    virtual bool callStatic(const HostCall& call) = 0;
    /// Calls a method without arguments on the object that `getter` returns. Gives the result of an "()I" method, 0
    /// for a "()V" one, and nothing if either method or the object is missing.
    virtual std::optional<int> callOnResult(const HostCall& getter, const std::string& method,
                                            const std::string& signature) = 0;
};

/// `host` must live until another is set. With null, every method is missing.
void setHost(Host* host);
Host& host();

}  // namespace seaglow
