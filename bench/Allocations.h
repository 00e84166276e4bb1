#pragma once

namespace seaglow {

/// Every allocation that the process has made through malloc, calloc or realloc, on any thread, so far; operator
/// new goes through malloc. Under the sanitizers, which allocate for themselves, it stays at -1.
long allocationsSoFar();

/// Those made while `work` ran.
template <class Work>
long allocationsOf(Work work) {
    const long before = allocationsSoFar();
    work();
    return allocationsSoFar() - before;
}

}  // namespace seaglow
