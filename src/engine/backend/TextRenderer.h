#pragma once

#include "engine/core/Vector2.h"
#include "engine/ui/TextBlock.h"

struct SDL_Texture;

namespace engine {

class TextureCache;

// Bakes a text into a texture with SDL_ttf, laid out by FontTextMetrics exactly as the layout
// measured it: the face FontLibrary chooses for the text, each rich-text run in its colour, size and
// weight, lines placed by the block's alignment (or a run's <align>), each line's height times
// `lineSpacing` apart. In a box, words wrap at its width (each CJK character may break) and what
// falls outside it is cut off; without one the texture is as large as the unwrapped text. Bakes are
// cached while unchanged.
class TextRenderer {
public:
    explicit TextRenderer(TextureCache& cache) : cache(cache) {}

    // `box`: the rectangle in units, laid out in units as the layout measures it and drawn at
    // `pixelsPerUnit` target pixels a unit; or a width of 0 or less to fit the texture to the text,
    // which no layout depends on, so it is measured at the size it is drawn. None for an empty text
    // or box, or when no font can be opened.
    SDL_Texture* Bake(const TextBlock& block, Vector2 box, float pixelsPerUnit);

private:
    TextureCache& cache;
};

} // namespace engine
