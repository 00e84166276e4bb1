#pragma once

namespace seaglow {

/// Allocations through malloc, calloc or realloc, on any thread; operator new goes through malloc. Under the
/// sanitizers, which allocate for themselves, nothing is counted and both stay at -1.
struct Allocations {
    /// Made by the program and the libraries that it calls, but not by the GL driver for itself.
    long ours = 0;
    /// Made by the GL driver, in its own code or a few calls below it, as its compiler does through operator new. A
    /// software driver allocates for each frame that it draws.
    long driver = 0;
};

/// Those made while `work` ran.
Allocations allocationsOf(void (*work)());

}  // namespace seaglow
