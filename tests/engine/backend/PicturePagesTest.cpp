/*
 * Checks how small pictures are packed together into shared page textures, using a software
 * renderer that draws into a surface in memory. Pictures built with known pixels go into the
 * pages, and the piece that comes back names a texture and an area in fractions of the page. One
 * test copies such a piece back to the surface and compares it with its source, border included.
 * The other checks which sizes are refused and when a second page begins.
 */
#include "engine/backend/PicturePages.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine {
namespace {

// SDL's software renderer on a picture in memory, where page pixels are copied back to be read.
class PicturePagesTest : public ::testing::Test {
protected:
    PicturePagesTest()
        : target(SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888)),
          renderer(SDL_CreateSoftwareRenderer(target)) {}
    // The renderer draws into the surface, so it has to go first.
    ~PicturePagesTest() override {
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(target);
    }

    // A picture whose every pixel differs: its position in red and green.
    static SDL_Surface* Numbered(int w, int h) {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        // Pixel (2, 1) becomes 0xFF502800: red 2 * 40 = 0x50, green 1 * 40 = 0x28.
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                Pixel(*s, x, y) = 0xFF000000u | static_cast<Uint32>(x * 40 & 0xFF) << 16 | static_cast<Uint32>(y * 40 & 0xFF) << 8;
        return s;
    }
    // The pitch counts bytes, so the row is found on a byte pointer before x indexes whole 32-bit
    // pixels.
    static Uint32& Pixel(SDL_Surface& s, int x, int y) {
        return reinterpret_cast<Uint32*>(static_cast<Uint8*>(s.pixels) + y * s.pitch)[x];
    }
    // The piece's pixels with `border` around them, copied from the page to the top left of the target.
    void CopyOut(const TexturePiece& piece, int w, int h, int border) {
        const SDL_Rect from{static_cast<int>(std::lround(piece.area.x * PicturePages::PageSize)) - border,
                            static_cast<int>(std::lround(piece.area.y * PicturePages::PageSize)) - border,
                            w + 2 * border, h + 2 * border};
        const SDL_Rect to{0, 0, from.w, from.h};
        // Without blending the copy overwrites the target, alpha included, so that pixels can be
        // compared exactly.
        SDL_SetTextureBlendMode(piece.texture, SDL_BLENDMODE_NONE);
        SDL_RenderCopy(renderer, piece.texture, &from, &to);
        SDL_SetTextureBlendMode(piece.texture, SDL_BLENDMODE_BLEND);
        // SDL may queue draw commands; the flush carries them out before the surface's pixels are
        // read.
        SDL_RenderFlush(renderer);
    }

    // Stands before the renderer because members are initialised in the order of declaration and
    // the renderer needs it.
    SDL_Surface* target;
    SDL_Renderer* renderer;
};

TEST_F(PicturePagesTest, APictureKeepsItsPixelsAndABorderCopiedFromItsEdge) {
    PicturePages pages(renderer);
    SDL_Surface* first = Numbered(3, 2);
    SDL_Surface* second = Numbered(4, 4);
    const std::optional<TexturePiece> a = pages.Place(*first), b = pages.Place(*second);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->texture, b->texture) << "one page";
    EXPECT_EQ(pages.pageCount(), 1);
    // Their areas with borders do not overlap.
    const float px = 1.0f / PicturePages::PageSize;
    const bool apart = a->area.x + a->area.w + px <= b->area.x - px || b->area.x + b->area.w + px <= a->area.x - px ||
                       a->area.y + a->area.h + px <= b->area.y - px || b->area.y + b->area.h + px <= a->area.y - px;
    EXPECT_TRUE(apart);
    EXPECT_FLOAT_EQ(a->area.w, 3 * px);
    EXPECT_FLOAT_EQ(a->area.h, 2 * px);
    CopyOut(*a, 3, 2, PicturePages::Border);
    // 5 x 4 is the 3 x 2 picture with one pixel around it. Clamping leads a border pixel to the
    // nearest edge pixel: x = 0 reads column 0, x = 4 reads column 2.
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 5; ++x)
            EXPECT_EQ(Pixel(*target, x, y), Pixel(*first, std::clamp(x - 1, 0, 2), std::clamp(y - 1, 0, 1)))
                << x << "," << y;
    SDL_FreeSurface(first);
    SDL_FreeSurface(second);
}

TEST_F(PicturePagesTest, LargePicturesStayOffThePagesAndFullPagesMakeNewOnes) {
    PicturePages pages(renderer);
    struct Case {
        int w, h;
        bool placed;
    };
    const Case sizes[] = {{256, 256, true}, {257, 10, false}, {10, 257, false}, {1, 1, true}};
    for (const Case& c : sizes) {
        SDL_Surface* s = Numbered(c.w, c.h);
        EXPECT_EQ(pages.Place(*s).has_value(), c.placed) << c.w << " x " << c.h;
        SDL_FreeSurface(s);
    }
    // With their borders, 7 pictures of 256 x 256 fit a row and 7 rows a page.
    PicturePages full(renderer);
    SDL_Surface* big = Numbered(256, 256);
    std::vector<SDL_Texture*> used;
    // 7 * 7 = 49 fill the first page, so index 48 is its last picture and index 49 opens the
    // second page.
    for (int i = 0; i < 50; ++i)
        used.push_back(full.Place(*big)->texture);
    SDL_FreeSurface(big);
    EXPECT_EQ(full.pageCount(), 2);
    EXPECT_EQ(used[48], used[0]);
    EXPECT_NE(used[49], used[0]);
}

} // namespace
} // namespace engine
