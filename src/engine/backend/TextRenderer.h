#pragma once

#include "engine/core/Vector2.h"
#include "engine/ui/RichText.h"
#include "engine/ui/TextAnchor.h"

#include <vector>

struct SDL_Texture;

namespace engine {

class Font;
class TextureCache;

// What a text draws, whichever component shows it: its styled runs, its font, the size of a line
// without text, the alignment of its lines and their spacing.
struct TextBlock {
    std::vector<RichTextRun> runs;
    const Font* font = nullptr;
    int fontSize = 14;
    TextAnchor alignment = TextAnchor::UpperLeft;
    float lineSpacing = 1;
};

// Bakes a text into a texture with SDL_ttf: the face FontLibrary chooses for the text, each
// rich-text run in its colour, size and weight, lines placed by the block's alignment (or a run's
// <align>), `lineSpacing` times the font's line height apart. In a box, words wrap at its width
// (each CJK character may break) and what falls outside it is cut off; without one the texture is
// as large as the unwrapped text. Bakes are cached while unchanged.
class TextRenderer {
public:
    explicit TextRenderer(TextureCache& cache) : cache(cache) {}

    // `box`: the rectangle in target pixels, or a width of 0 or less to fit the texture to the
    // text; `pixelsPerUnit`: target pixels per unit of the runs' sizes. None for an empty text or
    // box, or when no font can be opened.
    SDL_Texture* Bake(const TextBlock& block, Vector2 box, float pixelsPerUnit);

private:
    TextureCache& cache;
};

} // namespace engine
