/*
 * Replaces malloc, calloc and realloc for the process with versions that tally the calls made
 * while a piece of work runs, split by whether GL driver code asked for them. allocationsOf maps
 * the driver's code, sets the counting flag, runs the work and returns how far the two totals
 * rose; each replacement passes its return address to count, which sorts the call. Flag and totals
 * are atomics shared by all threads, so what other threads allocate meanwhile is included. Under
 * the address sanitizer the work just runs.
 */
#include "Allocations.h"

#include <execinfo.h>
#include <link.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace seaglow {

#if defined(__SANITIZE_ADDRESS__)

Allocations allocationsOf(void (*work)()) {
    work();
    return {-1, -1};
}

#else

namespace {

struct Range {
    std::uintptr_t first, last;
};

std::atomic<long> ours{0};
std::atomic<long> driver{0};
std::atomic<bool> counting{false};
// The code of the GL driver's libraries, which are loaded with the first context.
std::array<Range, 64> driverCode;
std::atomic<int> driverRanges{0};

bool isDriver(std::string_view library) {
    for (const std::string_view part :
         {"_dri.so", "libgallium", "libLLVM", "libGLES", "libEGL", "libGLX", "libglapi"}) {
        if (library.find(part) != std::string_view::npos) return true;
    }
    return false;
}

void findDriverCode() {
    int found = 0;
    dl_iterate_phdr(
        [](dl_phdr_info* library, size_t, void* count) {
            int& found = *static_cast<int*>(count);
            if (!library->dlpi_name || !isDriver(library->dlpi_name)) return 0;
            for (int header = 0; header < library->dlpi_phnum && found < std::ssize(driverCode); ++header) {
                const ElfW(Phdr)& segment = library->dlpi_phdr[header];
                if (segment.p_type != PT_LOAD || (segment.p_flags & PF_X) == 0) continue;
                // Header addresses are relative to where the library was loaded: a base of 0x7000,
                // p_vaddr 0x1000 and p_memsz 0x500 give 0x8000 up to, but not including, 0x8500.
                const std::uintptr_t first = library->dlpi_addr + segment.p_vaddr;
                driverCode[found++] = {first, first + segment.p_memsz};
            }
            return 0;
        },
        &found);
    driverRanges = found;
}

bool isInDriver(const void* code) {
    const auto at = reinterpret_cast<std::uintptr_t>(code);
    const auto end = driverCode.begin() + driverRanges.load(std::memory_order_relaxed);
    return std::any_of(driverCode.begin(), end, [&](Range range) { return at >= range.first && at < range.last; });
}

thread_local bool looking = false;  // up the stack, which may allocate

void count(void* caller) {
    // A backtrace that allocates comes back here on the same thread, and without this flag would
    // recurse and be counted.
    if (!counting.load(std::memory_order_relaxed) || looking) return;
    bool byDriver = isInDriver(caller);
    if (!byDriver) {
        // The driver's compiler allocates through operator new, a few calls further up.
        looking = true;
        std::array<void*, 6> callers{};
        const int found = backtrace(callers.data(), callers.size());
        byDriver = std::any_of(callers.begin(), callers.begin() + found, isInDriver);
        looking = false;
    }
    (byDriver ? driver : ours).fetch_add(1, std::memory_order_relaxed);
}

}  // namespace

Allocations allocationsOf(void (*work)()) {
    findDriverCode();
    // The first look up the stack loads what it needs.
    std::array<void*, 1> warm{};
    backtrace(warm.data(), warm.size());
    const Allocations before{ours, driver};
    counting = true;
    work();
    counting = false;
    // The totals are never reset, so only the difference belongs to this run: 120 before and 150
    // after give 30.
    return {ours - before.ours, driver - before.driver};
}

#endif

}  // namespace seaglow

#if !defined(__SANITIZE_ADDRESS__)

// glibc's own allocator under its other names, so that these count and pass on, and free() stays glibc's.
extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* memory, std::size_t size);

void* malloc(std::size_t size) noexcept {
    // Taken here because inside count it would be an address in this function, not in the code
    // that asked for memory.
    seaglow::count(__builtin_return_address(0));
    return __libc_malloc(size);
}
void* calloc(std::size_t count, std::size_t size) noexcept {
    seaglow::count(__builtin_return_address(0));
    return __libc_calloc(count, size);
}
void* realloc(void* memory, std::size_t size) noexcept {
    seaglow::count(__builtin_return_address(0));
    return __libc_realloc(memory, size);
}
}

#endif
