#pragma once

#include "engine/core/Vector2.h"

struct SDL_Texture;

namespace engine {

class Text;
class TextureCache;

// Bakes a text into a texture the size of its rectangle in target pixels, with SDL_ttf: the face
// FontLibrary chooses for the text, each rich-text run in its colour, size and weight, words
// wrapped at the rectangle's width (each CJK character may break), lines placed by the text's
// alignment (or a run's <align>), `lineSpacing` times the font's line height apart. What falls
// outside the rectangle is cut off. Bakes are cached while unchanged.
class TextRenderer {
public:
    explicit TextRenderer(TextureCache& cache) : cache(cache) {}

    // `box`: the rectangle in target pixels; `pixelsPerUnit`: target pixels per canvas unit. None
    // for an empty text or when no font can be opened.
    SDL_Texture* Bake(const Text& text, Vector2 box, float pixelsPerUnit);

private:
    TextureCache& cache;
};

} // namespace engine
