/*
 * Keeps the one host that the game calls, with an absent one in its place that refuses every call,
 * so callers need no null check.
 */
#include "Host.h"

namespace seaglow {
namespace {

class AbsentHost : public Host {
    bool callStatic(const HostCall&) override { return false; }
    std::optional<int> callOnResult(const HostCall&, const std::string&, const std::string&) override { return {}; }
};

Host* current = nullptr;

}  // namespace

void setHost(Host* host) { current = host; }

Host& host() {
    static AbsentHost absent;
    return current ? *current : absent;
}

}  // namespace seaglow
