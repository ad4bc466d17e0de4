#pragma once

#include "engine/backend/TextureCache.h"
#include "engine/core/FunctionRef.h"
#include "engine/core/Vector2.h"
#include "engine/ui/TextBlock.h"

#include <cstring>
#include <string>
#include <string_view>
#include <type_traits>

namespace engine {

// Bakes a text into a texture with SDL_ttf, laid out by FontTextMetrics exactly as the layout
// measured it: the face FontLibrary chooses for the text, each rich-text run in its colour, size and
// weight, lines placed by the block's alignment (or a run's <align>), each line's height times
// `lineSpacing` apart. In a box, words wrap at its width (each CJK character may break) and what
// falls outside it is cut off; without one the texture is as large as the unwrapped text. Bakes are
// cached while unchanged, under a key of the bytes the text is made from.
class TextRenderer {
public:
    // What tells one text apart from another: the values its block is made from, written down as
    // their bytes (no formatting), strings with their lengths. Equal keys give the same block.
    class Key {
    public:
        template <class T> Key& Add(const T& value) {
            static_assert(std::is_trivially_copyable_v<T>);
            char bytes[sizeof(T)];
            std::memcpy(bytes, &value, sizeof(T));
            text.append(bytes, sizeof(T));
            return *this;
        }
        Key& Add(std::string_view part) {
            Add(part.size());
            text.append(part);
            return *this;
        }
        Key& AddFont(const Font* font);
        Key& Clear() {
            text.clear();
            return *this;
        }
        const std::string& bytes() const { return text; }

    private:
        std::string text;
    };

    explicit TextRenderer(TextureCache& cache) : cache(cache) {}

    // `box`: the rectangle in units, laid out in units as the layout measures it and drawn at
    // `pixelsPerUnit` target pixels a unit; or a width of 0 or less to fit the texture to the text,
    // which no layout depends on, so it is measured at the size it is drawn. None for an empty text
    // or box, or when no font can be opened.
    // The bake is a picture of the texture cache: a texture of its own or a part of a page.
    const TextureCache::Part* Bake(const TextBlock& block, Vector2 box, float pixelsPerUnit);
    // The same for a text that `source` tells apart, whose block is only made when the cache has
    // no bake of it.
    const TextureCache::Part* Bake(const Key& source, FunctionRef<TextBlock()> block, Vector2 box, float pixelsPerUnit);

private:
    const TextureCache::Part* Render(const TextBlock& block, Vector2 box, float pixelsPerUnit, const std::string& key);

    TextureCache& cache;
    Key key, blockKey; // kept to reuse their storage
};

} // namespace engine
