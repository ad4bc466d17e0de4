#include "support/HeapPeak.h"

#include <atomic>
#include <cstddef>

#if defined(__SANITIZE_ADDRESS__)
#define GAME_HEAP_HOOKS 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define GAME_HEAP_HOOKS 1
#endif
#endif

#ifdef GAME_HEAP_HOOKS
extern "C" {
// The sanitizers' allocator interface (declared here: gcc ships no header for it).
int __sanitizer_install_malloc_and_free_hooks(void (*mallocHook)(const volatile void*, std::size_t),
                                              void (*freeHook)(const volatile void*));
std::size_t __sanitizer_get_allocated_size(const volatile void* pointer);
}
#endif

namespace engine::test {

namespace {

// Signed: blocks allocated before the hooks were installed are counted off when they are freed.
std::atomic<std::int64_t> live{0};
std::atomic<std::int64_t> peak{0};
std::atomic<std::int64_t> start{0};

#ifdef GAME_HEAP_HOOKS
// Called by the allocator on every thread; they must not allocate.
void OnMalloc(const volatile void*, std::size_t size) {
    const auto bytes = static_cast<std::int64_t>(size);
    const std::int64_t now = live.fetch_add(bytes, std::memory_order_relaxed) + bytes;
    std::int64_t seen = peak.load(std::memory_order_relaxed);
    while (now > seen && !peak.compare_exchange_weak(seen, now, std::memory_order_relaxed)) {
    }
}

void OnFree(const volatile void* pointer) {
    if (pointer)
        live.fetch_sub(static_cast<std::int64_t>(__sanitizer_get_allocated_size(pointer)), std::memory_order_relaxed);
}

// Installed before main, while the process has one thread, as the allocator asks.
const bool installed = __sanitizer_install_malloc_and_free_hooks(&OnMalloc, &OnFree) != 0;
#else
const bool installed = false;
#endif

} // namespace

bool HeapPeak::Available() {
    return installed;
}

void HeapPeak::Reset() {
    start.store(live.load());
    peak.store(start.load());
}

std::int64_t HeapPeak::Rise() {
    return peak.load() - start.load();
}

} // namespace engine::test
