#include "engine/backend/SdlBlockCache.h"

#include <SDL.h>
#include <malloc.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <utility>
#include <vector>

namespace engine {

namespace {

constexpr std::size_t Big = std::size_t{256} << 10; // smaller blocks go straight to the C library
constexpr std::size_t KeptBytes = std::size_t{64} << 20;

struct Block {
    void* memory;
    std::size_t size;
};

struct Cache {
    std::mutex mutex;
    std::vector<Block> blocks; // the least recently freed first
    std::size_t bytes = 0;
};

// Never destroyed: SDL may free blocks after the program's static objects are gone, and the blocks
// kept stay reachable from it (no leak for the leak checker).
Cache& cache() {
    static Cache* kept = new Cache;
    return *kept;
}

// A kept block of at least `size` bytes and at most half as much again, the smallest such.
void* Take(std::size_t size) {
    Cache& c = cache();
    const std::lock_guard lock(c.mutex);
    auto best = c.blocks.end();
    for (auto it = c.blocks.begin(); it != c.blocks.end(); ++it)
        if (it->size >= size && it->size - size <= size / 2 && (best == c.blocks.end() || it->size < best->size))
            best = it;
    if (best == c.blocks.end()) return nullptr;
    void* memory = best->memory;
    c.bytes -= best->size;
    c.blocks.erase(best);
    return memory;
}

void* Malloc(std::size_t size) {
    if (size >= Big)
        if (void* memory = Take(size)) return memory;
    return std::malloc(size);
}

void* Calloc(std::size_t count, std::size_t size) {
    if (size != 0 && count > SIZE_MAX / size) return nullptr;
    const std::size_t total = count * size;
    if (total >= Big)
        if (void* memory = Take(total)) return std::memset(memory, 0, total);
    return std::calloc(count, size);
}

void* Realloc(void* memory, std::size_t size) {
    return std::realloc(memory, size);
}

void Free(void* memory) {
    if (!memory) return;
    const std::size_t size = malloc_usable_size(memory);
    if (size < Big) {
        std::free(memory);
        return;
    }
    Cache& c = cache();
    const std::lock_guard lock(c.mutex);
    c.blocks.push_back({memory, size});
    c.bytes += size;
    while (c.bytes > KeptBytes) {
        c.bytes -= c.blocks.front().size;
        std::free(c.blocks.front().memory);
        c.blocks.erase(c.blocks.begin());
    }
}

} // namespace

void KeepSdlBlocks() {
    static std::once_flag once;
    // Blocks SDL took before come from the same C library, so the new free takes them as well.
    std::call_once(once, [] { SDL_SetMemoryFunctions(Malloc, Calloc, Realloc, Free); });
}

} // namespace engine
