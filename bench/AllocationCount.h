#pragma once

// Replaces the global operator new and delete of the benchmark program that includes this header
// (include it in one file of a program only), so that a benchmark can report the allocations of
// what it times: allocation::Count() before and after.

#include <atomic>
#include <cstdlib>
#include <new>

namespace allocation {

inline std::atomic<long long> counted{0};

inline long long Count() {
    return counted.load(std::memory_order_relaxed);
}

} // namespace allocation

// Kept out of line, so that the compiler does not pair an inlined new with free.
[[gnu::noinline]] void* operator new(std::size_t size) {
    allocation::counted.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size == 0 ? 1 : size)) {
        return p;
    }
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    return operator new(size);
}
[[gnu::noinline]] void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    operator delete(p);
}
void operator delete(void* p, std::size_t) noexcept {
    operator delete(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    operator delete(p);
}
