#include "engine/backend/SdlBlockCache.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

namespace engine::engine_backend_SdlBlockCacheTest {
namespace {

// A big block SDL frees is handed out again for a request of about its size, zeroed when SDL asks
// for zeroed memory; small blocks and requests far off its size are not served from it.
TEST(SdlBlockCacheTest, AFreedBigBlockServesTheNextRequestOfAboutItsSizeZeroedForCalloc) {
    KeepSdlBlocks();
    KeepSdlBlocks(); // the second call changes nothing
    // Far larger than any picture SDL keeps, so no block another test left is near its size.
    constexpr std::size_t size = (std::size_t{40} << 20) + 4321;
    auto* block = static_cast<unsigned char*>(SDL_malloc(size));
    ASSERT_NE(block, nullptr);
    std::memset(block, 0xAB, size);
    SDL_free(block);

    auto* again = static_cast<unsigned char*>(SDL_calloc(1, size - 1000));
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again, block) << "the kept block is used again";
    EXPECT_TRUE(std::all_of(again, again + size - 1000, [](unsigned char b) { return b == 0; }));
    SDL_free(again);

    void* twice = SDL_malloc(size / 4); // a quarter of the kept block: a fresh one
    EXPECT_NE(twice, block);
    void* kept = SDL_malloc(size);
    EXPECT_EQ(kept, block);
    SDL_free(twice);
    SDL_free(kept);

    void* small = SDL_malloc(64);
    ASSERT_NE(small, nullptr);
    SDL_free(small);
    void* large = SDL_realloc(SDL_malloc(16), size);
    ASSERT_NE(large, nullptr);
    static_cast<unsigned char*>(large)[size - 1] = 1;
    SDL_free(large);
}

} // namespace
} // namespace engine::engine_backend_SdlBlockCacheTest
