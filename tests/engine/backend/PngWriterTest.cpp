/*
 * Checks that surfaces written as PNG files come back unchanged when decoded, and that a failed
 * write reports why. Patterned surfaces go through one writer at several sizes and are compared
 * with the decoded file pixel by pixel. The failures are a folder that does not exist and a pixel
 * format the writer refuses.
 */
#include "engine/backend/PngWriter.h"

#include "PictureFile.h"
#include "support/TestWorld.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

namespace engine::engine_backend_PngWriterTest {
namespace {

using test::PictureFile;

struct FreeSurface {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, FreeSurface>;

// Every pixel a colour of its own, alpha and channels running through their whole range.
Surface Pattern(int width, int height) {
    Surface s(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // The factors are odd, so each channel passes through all 256 values within 256
            // pixels. Pixel 1 is 0x250B0503.
            const auto i = static_cast<Uint32>(y * width + x);
            static_cast<Uint32*>(s->pixels)[y * s->pitch / 4 + x] =
                (i * 37 % 256) << 24 | (i * 11 % 256) << 16 | (i * 5 % 256) << 8 | (i * 3 % 256);
        }
    return s;
}

TEST(PngWriterTest, AWrittenPictureReadsBackPixelForPixelAtAnySize) {
    test::TestWorld world;
    // One writer serves all sizes, so anything left over from the 1080 x 1920 picture would show
    // in the 40 x 7 one after it.
    PngWriter writer;
    struct Case {
        int width, height;
    };
    const Case cases[] = {{1, 1}, {3, 2}, {257, 3}, {1080, 1920}, {40, 7}}; // the last after a larger one
    for (const Case& c : cases) {
        const Surface picture = Pattern(c.width, c.height);
        const auto file = world.persistentPath() / "pattern.png";
        std::string error;
        ASSERT_TRUE(writer.Write(*picture, file.string(), error)) << error;
        const PictureFile back = PictureFile::Decoded(file);
        ASSERT_TRUE(back.loaded()) << c.width << " x " << c.height;
        ASSERT_EQ(back.width(), c.width);
        ASSERT_EQ(back.height(), c.height);
        // Differences are counted and expected once, as the largest picture alone has over two
        // million pixels to report on.
        int different = 0;
        for (int y = 0; y < c.height; ++y)
            for (int x = 0; x < c.width; ++x) {
                const Uint32 p = static_cast<const Uint32*>(picture->pixels)[y * picture->pitch / 4 + x];
                const PictureFile::Pixel q = back.At(x, y);
                different += q.a != int(p >> 24) || q.r != int(p >> 16 & 0xFF) || q.g != int(p >> 8 & 0xFF) ||
                             q.b != int(p & 0xFF);
            }
        EXPECT_EQ(different, 0) << c.width << " x " << c.height;
    }
}

TEST(PngWriterTest, WhatCannotBeWrittenFailsWithItsReasonAndLeavesNoFile) {
    test::TestWorld world;
    PngWriter writer;
    std::string error;
    const Surface picture = Pattern(4, 4);
    EXPECT_FALSE(writer.Write(*picture, (world.persistentPath() / "missing" / "x.png").string(), error));
    EXPECT_FALSE(error.empty());

    Surface other(SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 24, SDL_PIXELFORMAT_RGB24));
    const auto file = world.persistentPath() / "rgb.png";
    // Cleared so that the text found below can only come from the second failure.
    error.clear();
    EXPECT_FALSE(writer.Write(*other, file.string(), error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(std::filesystem::exists(file));
}

} // namespace
} // namespace engine::engine_backend_PngWriterTest
