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

// Over-aligned types (a class declared alignas(64)) come through the aligned forms; counted too.
[[gnu::noinline]] void* operator new(std::size_t size, std::align_val_t alignment) {
    allocation::counted.fetch_add(1, std::memory_order_relaxed);
    const auto align = static_cast<std::size_t>(alignment);
    // aligned_alloc takes a size that is a multiple of the alignment.
    const std::size_t rounded = (size == 0 ? align : (size + align - 1) / align * align);
    if (void* p = std::aligned_alloc(align, rounded)) {
        return p;
    }
    throw std::bad_alloc();
}
void* operator new[](std::size_t size, std::align_val_t alignment) {
    return operator new(size, alignment);
}
[[gnu::noinline]] void operator delete(void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
    std::free(p);
}
[[gnu::noinline]] void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
