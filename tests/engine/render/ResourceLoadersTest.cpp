/*
 * Writes a tiny sprite and controller to disk and loads both through Resources by path without
 * extension, checking their contents and that a second load gives the same object.
 */
#include "engine/render/AnimatorController.h"
#include "engine/render/Sprite.h"

#include "engine/io/Resources.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <fstream>

namespace engine::engine_render_ResourceLoadersTest {
namespace {

void Write(const std::filesystem::path& file, const std::string& bytes) {
    std::filesystem::create_directories(file.parent_path());
    // Binary mode keeps the line ends in the PNG signature unchanged, and the temporary stream
    // closes at the end of the statement, so the bytes are on disk before a load.
    std::ofstream(file, std::ios::binary) << bytes;
}

TEST(ResourceLoaders, SpritesAndControllersLoadFromPackagedFiles) {
    test::TestWorld world;
    const auto root = world.persistentPath() / "Resources";
    Resources::SetRoot(root);
    std::string png = "\x89PNG\r\n\x1A\n";
    // The length is given because the data holds zero bytes, which would end a plain C string.
    // Width 0x40 and height 0x20 are the 64 by 32 expected below.
    png += std::string("\0\0\0\x0DIHDR\0\0\0\x40\0\0\0\x20\x08\x06\0\0\0", 21);
    Write(root / "Sprites/Coin.png", png);
    Write(root / "Animators/Slime.json", R"({"states": [{"name": "Walk_1", "length": 0.5, "loop": true}]})");

    const auto coin = Resources::Load<Sprite>("Sprites/Coin");
    ASSERT_NE(coin, nullptr);
    EXPECT_EQ(coin->name, "Coin");
    EXPECT_EQ(coin->size, Vector2(64, 32));
    EXPECT_EQ(coin->path, (root / "Sprites/Coin.png").string()) << "the file the pixels are drawn from";
    EXPECT_EQ(Resources::Load<Sprite>("Sprites/Coin"), coin) << "cached";
    const auto slime = Resources::Load<AnimatorController>("Animators/Slime");
    ASSERT_NE(slime, nullptr);
    EXPECT_EQ(slime->states[0].name, "Walk_1");
}

} // namespace
} // namespace engine::engine_render_ResourceLoadersTest
