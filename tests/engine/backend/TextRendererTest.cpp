#include "engine/backend/TextRenderer.h"

#include "engine/backend/TextureCache.h"
#include "engine/ui/Text.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine::engine_backend_TextRendererTest {
namespace {

TextBlock BlockOf(const std::string& text, Color color = Color::white, int fontSize = 40) {
    return {Text::Runs(text, true, Text::BaseStyle(color, fontSize, FontStyle::Normal)), nullptr, fontSize,
            TextAnchor::MiddleCenter, 1};
}

// A bake is found again under the same key (its block not made again) while each frame uses it, and
// any change to what the text is made from gives a bake of its own.
TEST(TextRenderer, BakesAreKeptUnderTheBytesOfWhatTheTextIsMadeFrom) {
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target);
    ASSERT_NE(renderer, nullptr);
    {
        TextureCache textures(renderer);
        TextRenderer texts(textures);
        int made = 0;
        const auto bake = [&](const TextBlock& block, Vector2 box = {300, 80}) {
            TextRenderer::Key key;
            key.Add(std::string_view(block.runs.empty() ? "" : block.runs[0].text)).Add(block.runs[0].style.color);
            key.Add(block.fontSize).Add(block.runs.size());
            return texts.Bake(
                key,
                [&] {
                    ++made;
                    return block;
                },
                box, 1);
        };
        const TextureCache::Part* hello = bake(BlockOf("Hello"));
        ASSERT_NE(hello, nullptr);
        EXPECT_EQ(bake(BlockOf("Hello")), hello);
        EXPECT_EQ(made, 1) << "found again without making the block";
        struct Case {
            const char* what;
            TextBlock block;
            Vector2 box;
        };
        const Case changed[] = {
            {"another text", BlockOf("Hallo"), {300, 80}},
            {"another colour", BlockOf("Hello", Color::red), {300, 80}},
            {"another size", BlockOf("Hello", Color::white, 30), {300, 80}},
            {"another box", BlockOf("Hello"), {301, 80}},
            {"runs split otherwise", BlockOf("<b>He</b>llo"), {300, 80}},
        };
        std::vector<SDL_Texture*> seen{hello->texture};
        for (const Case& c : changed) {
            const TextureCache::Part* baked = bake(c.block, c.box);
            ASSERT_NE(baked, nullptr) << c.what;
            for (SDL_Texture* other : seen)
                EXPECT_NE(baked->texture, other) << c.what;
            seen.push_back(baked->texture);
        }
        // The whole-block key tells the runs apart by their bytes: a run's text with a separator
        // in it is not another split of the runs.
        const TextBlock split = {{{"a|b", {}}, {"c", {}}}, nullptr, 40, TextAnchor::MiddleCenter, 1};
        const TextBlock joined = {{{"a", {}}, {"b|c", {}}}, nullptr, 40, TextAnchor::MiddleCenter, 1};
        EXPECT_NE(texts.Bake(split, {300, 80}, 1)->texture, texts.Bake(joined, {300, 80}, 1)->texture);
        textures.EndFrame();
        textures.EndFrame(); // a frame that used none
        const int before = made;
        bake(BlockOf("Hello"));
        EXPECT_EQ(made, before + 1) << "dropped after a frame without it, made again";
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(target);
}

} // namespace
} // namespace engine::engine_backend_TextRendererTest
