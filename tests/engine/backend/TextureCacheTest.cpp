#include "engine/backend/TextureCache.h"

#include "engine/render/Sprite.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace engine::engine_backend_TextureCacheTest {
namespace {

constexpr int PageSide = 256;

// The PNG file of a picture of one colour, as a bundle holds it in memory. It is written straight
// into memory: tests run side by side in their own processes, and a file shared by name would be
// read by one while another writes it.
std::shared_ptr<const std::string> Png(int w, int h, Uint32 argb) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(s, nullptr, argb);
    auto bytes = std::make_shared<std::string>(static_cast<std::size_t>(w * h * 8 + 4096), '\0');
    SDL_RWops* out = SDL_RWFromMem(bytes->data(), static_cast<int>(bytes->size()));
    const bool saved = IMG_SavePNG_RW(s, out, 0) == 0;
    bytes->resize(saved ? static_cast<std::size_t>(SDL_RWtell(out)) : 0);
    SDL_RWclose(out);
    SDL_FreeSurface(s);
    return bytes;
}

std::shared_ptr<Sprite> InMemory(const std::string& name, int w, int h, Uint32 argb) {
    auto sprite = Sprite::Create(name, {static_cast<float>(w), static_cast<float>(h)});
    sprite->path = "bundle/" + name;
    sprite->data = Png(w, h, argb);
    return sprite;
}

class TextureCacheTest : public ::testing::Test {
protected:
    TextureCacheTest()
        : surface(SDL_CreateRGBSurfaceWithFormat(0, PageSide, PageSide, 32, SDL_PIXELFORMAT_ARGB8888)),
          renderer(SDL_CreateSoftwareRenderer(surface)) {}
    ~TextureCacheTest() override {
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }

    // The pixel of the picture's top left corner, read from its texture.
    Uint32 Corner(const TextureCache::Part& part) {
        int w = 0, h = 0;
        SDL_QueryTexture(part.texture, nullptr, nullptr, &w, &h);
        const SDL_Rect from{static_cast<int>(part.area.x * static_cast<float>(w)),
                            static_cast<int>(part.area.y * static_cast<float>(h)), 1, 1};
        const SDL_Rect to{0, 0, 1, 1};
        SDL_SetTextureBlendMode(part.texture, SDL_BLENDMODE_NONE);
        SDL_RenderCopy(renderer, part.texture, &from, &to);
        SDL_RenderFlush(renderer);
        SDL_SetTextureBlendMode(part.texture, SDL_BLENDMODE_BLEND);
        return static_cast<const Uint32*>(surface->pixels)[0];
    }

    SDL_Surface* surface;
    SDL_Renderer* renderer;
};

// With pages, small pictures share one texture, each its own part of it; a picture too large for a
// page, and every picture without pages, has a whole texture of its own.
TEST_F(TextureCacheTest, SmallPicturesShareAPageAndLargeOnesKeepTheirOwnTexture) {
    const auto red = InMemory("red", 20, 10, 0xFFFF0000), blue = InMemory("blue", 8, 30, 0x800000FF);
    const auto large = InMemory("large", PageSide / 2, 16, 0xFF00FF00);
    TextureCache paged(renderer, nullptr, {.pages = true, .pageSide = PageSide, .mostPages = 2}), own(renderer);
    const TextureCache::Part r = paged.SpriteTexture(*red, false), b = paged.SpriteTexture(*blue, false);
    ASSERT_TRUE(r.texture && b.texture);
    EXPECT_EQ(r.texture, b.texture);
    EXPECT_TRUE(r.paged && b.paged);
    EXPECT_TRUE(r.opaque);
    EXPECT_FALSE(b.opaque);
    EXPECT_FLOAT_EQ(r.area.w, 20.0f / PageSide);
    EXPECT_FLOAT_EQ(b.area.h, 30.0f / PageSide);
    EXPECT_EQ(Corner(r), 0xFFFF0000u);
    const TextureCache::Part l = paged.SpriteTexture(*large, false);
    EXPECT_FALSE(l.paged);
    EXPECT_NE(l.texture, r.texture);
    EXPECT_EQ(paged.pages(), 1);
    const TextureCache::Part o = own.SpriteTexture(*red, false);
    EXPECT_FALSE(o.paged);
    EXPECT_EQ(o.area.x, 0.0f);
    EXPECT_EQ(o.area.w, 1.0f);
    EXPECT_EQ(own.pages(), 0);
}

// A picture whose bytes are replaced under the same name (a patched bundle's) is read again, in the
// place of the old one on its page; the page is not added to.
TEST_F(TextureCacheTest, APictureReplacedUnderItsNameIsReadAgainInItsPlace) {
    for (const bool pages : {true, false}) {
        TextureCache textures(renderer, nullptr, {.pages = pages, .pageSide = PageSide, .mostPages = 1});
        const auto sprite = InMemory("patched", 12, 12, 0xFFFF0000);
        const TextureCache::Part before = textures.SpriteTexture(*sprite, false);
        EXPECT_EQ(Corner(before), 0xFFFF0000u);
        EXPECT_EQ(textures.SpriteTexture(*sprite, false).texture, before.texture) << "kept while the bytes stay";
        sprite->data = Png(12, 12, 0xFF00FF00);
        const TextureCache::Part after = textures.SpriteTexture(*sprite, false);
        EXPECT_EQ(Corner(after), 0xFF00FF00u) << (pages ? "paged" : "own texture");
        if (pages) {
            EXPECT_EQ(after.texture, before.texture);
            EXPECT_EQ(after.area.x, before.area.x);
            EXPECT_EQ(after.area.y, before.area.y);
            EXPECT_EQ(textures.pages(), 1);
        }
    }
}

// When the pages are full, pictures not drawn for a while make room for a new one; one drawn every
// frame keeps its place, and with nothing idle the new picture gets a texture of its own.
TEST_F(TextureCacheTest, FullPagesMakeRoomFromPicturesNotDrawnForAWhile) {
    TextureCache textures(renderer, nullptr, {.pages = true, .pageSide = PageSide, .mostPages = 1});
    const int side = PageSide / 4 - 2 * TexturePages::Border; // four rows of four fill the page
    std::vector<std::shared_ptr<Sprite>> sprites;
    for (int i = 0; i < 17; ++i)
        sprites.push_back(InMemory("square" + std::to_string(i), side, side, 0xFF000000u | static_cast<Uint32>(i)));
    for (int i = 0; i < 16; ++i)
        EXPECT_TRUE(textures.SpriteTexture(*sprites[i], false).paged) << i;
    const TextureCache::Part kept = textures.SpriteTexture(*sprites[0], false);
    EXPECT_FALSE(textures.SpriteTexture(*sprites[16], false).paged) << "nothing idle yet";
    for (int frame = 0; frame < 200; ++frame) {
        textures.SpriteTexture(*sprites[0], false);
        textures.EndFrame();
    }
    const auto late = InMemory("late", side, side, 0xFF123456u);
    const TextureCache::Part placed = textures.SpriteTexture(*late, false);
    EXPECT_TRUE(placed.paged);
    EXPECT_EQ(Corner(placed), 0xFF123456u);
    const TextureCache::Part still = textures.SpriteTexture(*sprites[0], false);
    EXPECT_EQ(still.area.x, kept.area.x);
    EXPECT_EQ(still.area.y, kept.area.y);
    EXPECT_EQ(Corner(still), 0xFF000000u);
    EXPECT_EQ(textures.pages(), 1);
}

// Made pictures no frame used stay for the frames the options say, the longest idle going first
// while they hold more bytes than allowed; one used again stays.
TEST_F(TextureCacheTest, IdleMadePicturesStayAWhileWithinTheirBytes) {
    constexpr std::size_t One = 10 * 10 * 4; // the bytes of a 10 x 10 picture
    TextureCache textures(renderer, nullptr, {.keepIdle = 3, .idleBytes = 2 * One});
    const auto make = [&](const char* key) {
        return textures.Keep(key, SDL_CreateRGBSurfaceWithFormat(0, 10, 10, 32, SDL_PIXELFORMAT_ARGB8888)) != nullptr;
    };
    ASSERT_TRUE(make("a") && make("b"));
    textures.EndFrame();
    ASSERT_TRUE(make("c"));
    textures.EndFrame(); // a and b idle a frame: within the bytes
    ASSERT_NE(textures.Find("a"), nullptr);
    textures.EndFrame();
    textures.EndFrame(); // a, b and c idle: b, idle longest, goes
    EXPECT_EQ(textures.Find("b"), nullptr);
    ASSERT_NE(textures.Find("a"), nullptr);
    ASSERT_NE(textures.Find("c"), nullptr);
    for (int frame = 0; frame < 5; ++frame)
        textures.EndFrame();
    EXPECT_EQ(textures.Find("a"), nullptr) << "idle more than three frames";
    EXPECT_EQ(textures.Find("c"), nullptr);
}

} // namespace
} // namespace engine::engine_backend_TextureCacheTest
