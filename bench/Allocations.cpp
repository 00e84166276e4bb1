#include "Allocations.h"

#include <atomic>
#include <cstddef>

#if defined(__SANITIZE_ADDRESS__)

long seaglow::allocationsSoFar() { return -1; }

#else

namespace {
std::atomic<long> allocations{0};
}  // namespace

// glibc's own allocator under its other names, so that these count and pass on, and free() stays glibc's.
extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* memory, std::size_t size);

void* malloc(std::size_t size) noexcept {
    allocations.fetch_add(1, std::memory_order_relaxed);
    return __libc_malloc(size);
}
void* calloc(std::size_t count, std::size_t size) noexcept {
    allocations.fetch_add(1, std::memory_order_relaxed);
    return __libc_calloc(count, size);
}
void* realloc(void* memory, std::size_t size) noexcept {
    allocations.fetch_add(1, std::memory_order_relaxed);
    return __libc_realloc(memory, size);
}
}

long seaglow::allocationsSoFar() { return allocations.load(std::memory_order_relaxed); }

#endif
