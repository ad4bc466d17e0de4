#include "engine/backend/TexturePages.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace engine::engine_backend_TexturePagesTest {
namespace {

constexpr int Side = 256;

// A software renderer drawing into a surface of one page's size, where a page is copied to be read.
class Pages : public ::testing::Test {
protected:
    Pages()
        : surface(SDL_CreateRGBSurfaceWithFormat(0, Side, Side, 32, SDL_PIXELFORMAT_ARGB8888)),
          renderer(SDL_CreateSoftwareRenderer(surface)) {}
    ~Pages() override {
        for (SDL_Surface* picture : pictures)
            SDL_FreeSurface(picture);
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }

    // A picture whose every pixel tells where it is: (x, y, its tag).
    SDL_Surface* Picture(int w, int h, Uint8 tag) {
        SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                Row(picture, y)[x] = 0xFF000000u | static_cast<Uint32>(x) << 16 | static_cast<Uint32>(y) << 8 | tag;
        pictures.push_back(picture);
        return picture;
    }
    static Uint32* Row(SDL_Surface* s, int y) {
        return reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
    }
    // The page's pixels as they are now.
    SDL_Surface* Read(SDL_Texture* page) {
        SDL_SetTextureBlendMode(page, SDL_BLENDMODE_NONE);
        SDL_RenderCopy(renderer, page, nullptr, nullptr);
        SDL_RenderFlush(renderer);
        SDL_SetTextureBlendMode(page, SDL_BLENDMODE_BLEND);
        return surface;
    }

    SDL_Surface* surface;
    SDL_Renderer* renderer;
    std::vector<SDL_Surface*> pictures;
};

bool Overlap(const SDL_Rect& a, const SDL_Rect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

// Pictures of several sizes lie apart, inside the page, each ringed by its own edge pixels
// repeated outward, and the page's texture holds them as they are.
TEST_F(Pages, PicturesLieApartWithTheirEdgesRepeatedAround) {
    TexturePages pages(renderer, Side, 2);
    const SDL_Point sizes[] = {{10, 12}, {30, 7}, {1, 1}, {60, 60}, {16, 16}, {40, 12}, {59, 3}};
    std::vector<TexturePages::Placed> placed;
    std::vector<SDL_Surface*> made;
    for (const SDL_Point& size : sizes) {
        made.push_back(Picture(size.x, size.y, static_cast<Uint8>(made.size() + 1)));
        const auto at = pages.Place(*made.back());
        ASSERT_TRUE(at) << size.x << " x " << size.y;
        placed.push_back(*at);
    }
    EXPECT_EQ(pages.pages(), 1);
    for (std::size_t i = 0; i < placed.size(); ++i) {
        const TexturePages::Placed& p = placed[i];
        EXPECT_EQ(p.page, placed[0].page);
        EXPECT_GE(p.picture.x - TexturePages::Border, p.slot.x);
        EXPECT_GE(p.picture.y - TexturePages::Border, p.slot.y);
        EXPECT_LE(p.picture.x + p.picture.w + TexturePages::Border, p.slot.x + p.slot.w);
        EXPECT_LE(p.picture.y + p.picture.h + TexturePages::Border, p.slot.y + p.slot.h);
        EXPECT_LE(p.slot.x + p.slot.w, Side);
        EXPECT_LE(p.slot.y + p.slot.h, Side);
        for (std::size_t j = 0; j < i; ++j)
            EXPECT_FALSE(Overlap(p.slot, placed[j].slot)) << i << " and " << j;
    }
    SDL_Surface* page = Read(placed[0].page);
    for (std::size_t i = 0; i < placed.size(); ++i) {
        const SDL_Rect& at = placed[i].picture;
        const int b = TexturePages::Border;
        for (int y = -b; y < at.h + b; ++y)
            for (int x = -b; x < at.w + b; ++x) {
                const int fromX = std::clamp(x, 0, at.w - 1), fromY = std::clamp(y, 0, at.h - 1);
                ASSERT_EQ(Row(page, at.y + y)[at.x + x], Row(made[i], fromY)[fromX])
                    << "picture " << i << " at " << x << ", " << y;
            }
    }
}

// A picture too large for a quarter of the page is not placed; when every page is full, none is;
// the pages never pass their number.
TEST_F(Pages, PlacesNothingTooLargeAndNoPageBeyondTheBound) {
    TexturePages pages(renderer, Side, 2);
    EXPECT_FALSE(pages.Place(*Picture(Side / 4 - 2 * TexturePages::Border + 1, 4, 1)));
    EXPECT_TRUE(pages.Place(*Picture(Side / 4 - 2 * TexturePages::Border, 4, 2)));
    int placed = 1;
    SDL_Surface* square = Picture(Side / 4 - 2 * TexturePages::Border, Side / 4 - 2 * TexturePages::Border, 3);
    while (pages.Place(*square))
        ++placed;
    EXPECT_EQ(pages.pages(), 2);
    // Rows of four squares: three on the first page below the small picture's shelf, four on the second.
    EXPECT_EQ(placed, 1 + 3 * 4 + 4 * 4);
}

// A released picture's slot is taken by the next that fits it, in the same place, and the last slot
// of a shelf by one of any width; the page goes with its last picture, and a new one is made for
// the next.
TEST_F(Pages, ReleasedSlotsAreTakenAgainAndAnEmptyPageFreed) {
    TexturePages pages(renderer, Side, 1);
    const auto first = pages.Place(*Picture(20, 20, 1));
    const auto second = pages.Place(*Picture(20, 20, 2));
    ASSERT_TRUE(first && second);
    pages.Release(*first);
    SDL_Surface* replaced = Picture(18, 20, 3);
    const auto again = pages.Place(*replaced);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->picture.x, first->picture.x);
    EXPECT_EQ(again->picture.y, first->picture.y);
    EXPECT_EQ(Row(Read(again->page), again->picture.y)[again->picture.x], Row(replaced, 0)[0]);
    // The shelf's last slot gives its room back: a wider picture starts where it started.
    pages.Release(*second);
    const auto wider = pages.Place(*Picture(40, 20, 5));
    ASSERT_TRUE(wider);
    EXPECT_EQ(wider->picture.x, second->picture.x);
    EXPECT_EQ(wider->picture.y, second->picture.y);
    pages.Release(*wider);
    EXPECT_EQ(pages.pages(), 1);
    pages.Release(*again);
    EXPECT_EQ(pages.pages(), 0);
    EXPECT_TRUE(pages.Place(*Picture(20, 20, 4)));
    EXPECT_EQ(pages.pages(), 1);
}

} // namespace
} // namespace engine::engine_backend_TexturePagesTest
