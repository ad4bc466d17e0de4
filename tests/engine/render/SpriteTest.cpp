/*
 * Tests sprites and the components that draw them. Sprites are built from hand-made PNG bytes:
 * PngHeader gives the signature and size, and WithChunk adds one chunk that may carry the pixels
 * per unit. The remaining tests cover atlas lookup, swapping a renderer's material, how long a
 * particle system plays, and the index check of a line renderer.
 */
#include "engine/render/Sprite.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/SpriteRenderer.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <string_view>

namespace engine::engine_render_SpriteTest {
namespace {

std::vector<std::uint8_t> PngHeader(std::uint32_t width, std::uint32_t height) {
    std::vector<std::uint8_t> bytes = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
    // Width and height go out with the highest byte first, as PNG stores its numbers: 128 becomes
    // 0, 0, 0, 128.
    for (std::uint32_t v : {width, height})
        for (int shift = 24; shift >= 0; shift -= 8)
            bytes.push_back(static_cast<std::uint8_t>(v >> shift));
    // These five bytes complete the 13 announced as the chunk's length: 4 for the width, 4 for the
    // height and 5 here.
    bytes.insert(bytes.end(), {8, 6, 0, 0, 0});
    return bytes;
}

TEST(Sprite, SizeFromThePngHeader) {
    const auto sprite = Sprite::FromPng(PngHeader(128, 64), "Slime", "Sprites/Slime.png");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->size, Vector2(128, 64));
    // Without a text chunk 100 pixels make one unit, so 128 by 64 pixels are 1.28 by 0.64 units.
    EXPECT_EQ(sprite->worldSize(), Vector2(1.28f, 0.64f));
    Debug::SetEcho(false);
    LogCapture log;
    // No bytes, too few bytes, and a well-formed header with a width of 0: each gives null and one
    // error that names the path.
    const std::vector<std::uint8_t> broken[] = {{}, {1, 2, 3}, PngHeader(0, 10)};
    for (const auto& bytes : broken)
        EXPECT_EQ(Sprite::FromPng(bytes, "Bad", "Sprites/Bad.png"), nullptr);
    Debug::SetEcho(true);
    EXPECT_EQ(log.Count(LogType::Error, "Sprites/Bad.png"), 3);
}

// A PNG header (with its CRC, which is not checked) followed by one more chunk.
std::vector<std::uint8_t> WithChunk(std::uint32_t width, std::uint32_t height, std::string_view kind,
                                    std::string_view text) {
    std::vector<std::uint8_t> bytes = PngHeader(width, height);
    // Stands in the place of the header's CRC, so that the next chunk starts where a reader looks
    // for it.
    bytes.insert(bytes.end(), {0, 0, 0, 0});
    for (int shift = 24; shift >= 0; shift -= 8)
        bytes.push_back(static_cast<std::uint8_t>(text.size() >> shift));
    bytes.insert(bytes.end(), kind.begin(), kind.end());
    bytes.insert(bytes.end(), text.begin(), text.end());
    bytes.insert(bytes.end(), {0, 0, 0, 0});
    return bytes;
}

TEST(Sprite, PixelsPerUnitFromATextChunkBeforeTheImageData) {
    using namespace std::string_view_literals;
    // The key and the number are separate literals because "\0400" would be read as the octal
    // escape \040 and a 0. The sv suffix keeps the zero byte: "PixelsPerUnit", the zero and "400"
    // are 13 + 1 + 3 = 17 characters. A wrong key, a negative number, trailing letters, an empty
    // value or a chunk that is not tEXt leaves the default of 100.
    struct Case {
        std::string_view kind, text;
        float pixelsPerUnit;
    } cases[] = {
        {"tEXt",
         "PixelsPerUnit\0"
         "400"sv,
         400.0f},
        {"tEXt",
         "PixelsPerUnit\0"
         "62.5"sv,
         62.5f},
        {"tEXt",
         "Comment\0"
         "400"sv,
         100.0f},
        {"tEXt",
         "PixelsPerUnit\0"
         "-4"sv,
         100.0f},
        {"tEXt",
         "PixelsPerUnit\0"
         "4x"sv,
         100.0f},
        {"tEXt", "PixelsPerUnit\0"sv, 100.0f},
        {"IDAT",
         "PixelsPerUnit\0"
         "400"sv,
         100.0f},
    };
    for (const Case& c : cases) {
        const std::vector<std::uint8_t> bytes = WithChunk(256, 128, c.kind, c.text);
        const auto sprite = Sprite::FromPng(bytes, "Hero", "Sprites/Hero.png");
        ASSERT_NE(sprite, nullptr) << c.text;
        EXPECT_EQ(sprite->pixelsPerUnit, c.pixelsPerUnit) << c.text;
        EXPECT_EQ(sprite->size, Vector2(256, 128)) << c.text;
    }
    // A chunk that claims more bytes than the file has ends the search.
    std::vector<std::uint8_t> cut = PngHeader(64, 64);
    // After four CRC bytes comes a length of 4294967295, a kind, and then nothing. The sprite must
    // still load, with the default of 100.
    cut.insert(cut.end(), {0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 't', 'E', 'X', 't'});
    EXPECT_EQ(Sprite::FromPng(cut, "Cut", "Sprites/Cut.png")->pixelsPerUnit, 100.0f);
}

TEST(Sprite, AtlasGivesNoneForAMissingName) {
    SpriteAtlas atlas;
    // Add gets only the sprite, so the name it was created with is the key for GetSprite.
    atlas.Add(Sprite::Create("Coin", {32, 32}));
    EXPECT_EQ(atlas.GetSprite("Coin")->name, "Coin");
    EXPECT_EQ(atlas.GetSprite("Gem"), nullptr);
}

TEST(Sprite, RendererRestoresTheDefaultMaterial) {
    test::TestWorld world;
    auto* renderer = GameObject::Create("Body")->AddComponent<SpriteRenderer>();
    EXPECT_EQ(renderer->material, SpriteRenderer::DefaultMaterial());
    auto grey = std::make_shared<Material>("UI/Grey");
    grey->SetFloat("_Amount", 0.5f);
    renderer->material = grey;
    EXPECT_EQ(renderer->material->GetFloat("_Amount"), 0.5f);
    // A float that was never set reads as 0.
    EXPECT_EQ(renderer->material->GetFloat("_Other"), 0);
    renderer->material = SpriteRenderer::DefaultMaterial();
    EXPECT_EQ(renderer->material->shader, "Sprites/Default");
}

TEST(ParticleSystem, PlaysForItsDurationAndLifetime) {
    test::TestWorld world;
    auto* particles = GameObject::Create("Burst")->AddComponent<ParticleSystem>();
    EXPECT_TRUE(particles->isPlaying()) << "plays on awake";
    particles->loop = false;
    particles->duration = 0.5f;
    particles->startLifetime = 0.5f;
    // The component already began to play when it was added, with its earlier settings, so it is
    // started again with the new ones.
    particles->Play();
    // 31 frames are 0.52 s, past the 0.5 s of emission, but the last particles live another 0.5 s.
    // After 62 frames, 1.03 s, those are gone too and playing ends.
    world.Step(31);
    EXPECT_TRUE(particles->isPlaying());
    EXPECT_FALSE(particles->isEmitting());
    world.Step(31);
    EXPECT_FALSE(particles->isPlaying());
    particles->Play();
    particles->gameObject()->SetActive(false);
    // Hiding the object stops it at once, without waiting for a frame.
    EXPECT_FALSE(particles->isPlaying());
}

TEST(LineRenderer, PositionsOutOfRangeAreRefused) {
    test::TestWorld world;
    auto* line = GameObject::Create("Beam")->AddComponent<LineRenderer>();
    line->SetPositionCount(2);
    line->SetPosition(1, {1, 2, 3});
    EXPECT_EQ(line->GetPosition(1), Vector3(1, 2, 3));
    Debug::SetEcho(false);
    LogCapture log;
    // With two positions the valid indices are 0 and 1. Index 2 is refused with an error naming
    // the object, and the line does not grow.
    line->SetPosition(2, {9, 9, 9});
    Debug::SetEcho(true);
    EXPECT_EQ(line->positionCount(), 2);
    EXPECT_EQ(log.Count(LogType::Error, "Beam"), 1);
}

} // namespace
} // namespace engine::engine_render_SpriteTest
