#pragma once

#include <csignal>
#include <optional>

// The tests are linked with --wrap, which sends the game's own calls of open, write, fsync and rename (of either kind)
// through album/DiskFaultTest.cpp.

namespace seaglow {

/// If set, the process kills itself when it has passed that many moments of those calls: each call has two, the one
/// before it and the one after it.
inline std::optional<int> fileCallMomentsBeforeKill;

/// Each of those calls passes this before it and after it.
inline void passFileCallMoment() {
    if (fileCallMomentsBeforeKill && (*fileCallMomentsBeforeKill)-- == 0) raise(SIGKILL);
}

}  // namespace seaglow
