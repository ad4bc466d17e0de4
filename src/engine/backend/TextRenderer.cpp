/*
 * Turns a rich-text block into one ARGB8888 surface and hands it to the texture cache, which owns
 * the result from then on. Both ways in end at the same lookup: the block's bytes, or a caller's
 * own key, are joined with box, scale and language, and only a miss goes on to lay out and draw.
 * Drawing walks the layout's lines and pieces, renders each piece with its run's font and blends
 * it onto the surface by hand. The two key buffers are shared between calls, so one renderer
 * serves one bake at a time.
 */
#include "engine/backend/TextRenderer.h"

#include "engine/backend/FontLibrary.h"
#include "engine/backend/FontTextMetrics.h"
#include "engine/backend/TextureCache.h"
#include "engine/core/Mathf.h"
#include "engine/io/Application.h"
#include "engine/ui/Text.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace engine {

namespace {

// The most pixels a side of the surface may have; a larger box or text is cut to it, not scaled
// down.
constexpr int MaxBox = 4096;

// Clamping comes before the cast, since a channel above 1 would not fit in a Uint8. 0.5 gives
// 127.5, which rounds to 128.
SDL_Color ToSdl(const Color& c) {
    auto channel = [](float v) { return static_cast<Uint8>(std::lround(Mathf::Clamp01(v) * 255.0f)); };
    return {channel(c.r), channel(c.g), channel(c.b), channel(c.a)};
}

// The share of a line's free width that goes to its left: a 120 pixel line in a 200 pixel box
// starts at 0, 40 or 80. Justified lines start at the left like Left ones.
float AlignFraction(RichTextAlign align, TextAnchor anchor) {
    switch (align) {
    case RichTextAlign::Left:
    case RichTextAlign::Justified:
        return 0;
    case RichTextAlign::Center:
        return 0.5f;
    case RichTextAlign::Right:
        return 1;
    case RichTextAlign::Inherit:
        break;
    }
    // Only Inherit gets here, and takes the block's own anchor.
    return HorizontalFraction(anchor);
}

// Straight-alpha "over" of a glyph surface onto the box, both ARGB8888.
void Composite(const SDL_Surface& glyphs, SDL_Surface& box, int left, int top) {
    // `left` and `top` may be negative or lie past the box, so rows and columns are tested one by
    // one and those outside are skipped.
    for (int y = 0; y < glyphs.h; ++y) {
        const int by = top + y;
        if (by < 0 || by >= box.h) continue;
        const auto* src = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(glyphs.pixels) + y * glyphs.pitch);
        auto* dst = reinterpret_cast<Uint32*>(static_cast<Uint8*>(box.pixels) + by * box.pitch);
        for (int x = 0; x < glyphs.w; ++x) {
            const int bx = left + x;
            if (bx < 0 || bx >= box.w) continue;
            const Uint32 s = src[x], d = dst[bx];
            // A clear glyph pixel leaves the box as it is; one over a clear box pixel is the glyph
            // pixel itself (what the blend below gives in both cases, without its arithmetic).
            if ((s >> 24) == 0) continue;
            if ((d >> 24) == 0) {
                dst[bx] = s;
                continue;
            }
            // Colours are weighted by their alpha and divided by the resulting alpha, as straight
            // alpha needs. White at alpha 0.5 over black at 0.5 gives alpha 0.75 and a channel of
            // 127.5 / 0.75 = 170.
            const float sa = static_cast<float>(s >> 24) / 255.0f, da = static_cast<float>(d >> 24) / 255.0f;
            const float oa = sa + da * (1 - sa);
            if (oa <= 0) continue;
            auto mix = [&](int shift) {
                const float sc = static_cast<float>((s >> shift) & 0xFF), dc = static_cast<float>((d >> shift) & 0xFF);
                return static_cast<Uint32>(std::lround((sc * sa + dc * da * (1 - sa)) / oa)) << shift;
            };
            dst[bx] = static_cast<Uint32>(std::lround(oa * 255.0f)) << 24 | mix(16) | mix(8) | mix(0);
        }
    }
}

// The block with its sizes in target pixels, to be measured and drawn a unit a pixel.
TextBlock Scaled(const TextBlock& block, float pixelsPerUnit) {
    TextBlock scaled = block;
    for (RichTextRun& run : scaled.runs)
        run.style.size *= pixelsPerUnit;
    // The block's size is a whole number, so it is rounded (15 at 1.5 gives 23), while run sizes
    // keep their fraction. Line spacing is a factor and stays as it is.
    scaled.fontSize = static_cast<int>(std::lround(static_cast<float>(block.fontSize) * pixelsPerUnit));
    return scaled;
}

} // namespace

TextRenderer::Key& TextRenderer::Key::AddFont(const Font* font) {
    // The flag goes first, so a block without a font and one whose font has empty names get
    // different bytes.
    Add(font != nullptr);
    if (font) Add(std::string_view(font->name)).Add(std::string_view(font->path));
    return *this;
}

const TextureCache::Part* TextRenderer::Bake(const TextBlock& block, Vector2 box, float pixelsPerUnit) {
    blockKey.Clear().Add('B').AddFont(block.font).Add(block.fontSize).Add(block.alignment).Add(block.lineSpacing);
    for (const RichTextRun& run : block.runs) {
        const RichTextStyle& style = run.style;
        blockKey.Add(std::string_view(run.text)).Add(style.color).Add(style.size).Add(style.bold).Add(style.italic);
        blockKey.Add(style.align);
    }
    // `blockKey` must be a buffer apart from `key`: the overload called here clears `key` before
    // it reads the source's bytes.
    return Bake(
        blockKey, [&] { return block; }, box, pixelsPerUnit);
}

const TextureCache::Part* TextRenderer::Bake(const Key& source, FunctionRef<TextBlock()> makeBlock, Vector2 box,
                                             float pixelsPerUnit) {
    // The face follows from the font, the text and the system's language.
    key.Clear().Add(std::string_view(source.bytes())).Add(box).Add(pixelsPerUnit).Add(Application::systemLanguage());
    if (const TextureCache::Part* cached = cache.Find(key.bytes())) return cached;
    // A null result is not cached, so an empty text or one without a font comes through here again
    // at each call.
    return Render(makeBlock(), box, pixelsPerUnit, key.bytes());
}

const TextureCache::Part* TextRenderer::Render(const TextBlock& source, Vector2 box, float pixelsPerUnit,
                                               const std::string& key) {
    const bool fit = box.x <= 0;
    // When fitting, the sizes are multiplied up front and the scale becomes 1, so the layout's
    // numbers are already pixels. In a box the layout stays in units, and each position is
    // multiplied on its way to the surface.
    const TextBlock scaled = fit ? Scaled(source, pixelsPerUnit) : TextBlock{};
    const TextBlock& block = fit ? scaled : source;
    const float scale = fit ? 1 : pixelsPerUnit; // target pixels a unit of the block
    int width = fit ? 0 : std::clamp(static_cast<int>(std::lround(box.x * scale)), 0, MaxBox);
    int height = fit ? 0 : std::clamp(static_cast<int>(std::lround(box.y * scale)), 0, MaxBox);
    if (block.runs.empty() || (!fit && (width == 0 || height == 0))) return nullptr;
    const std::optional<FontFace> face = FontLibrary::FaceFor(block.font, Text::DisplayedText(block.runs));
    if (!face) return nullptr;

    // Each run drawn in its font at the target size, where the layout measured it in units.
    std::vector<TTF_Font*> fonts;
    // `fonts` runs parallel to the block's runs, because a piece names its font by run index. One
    // run without a font gives up the whole text.
    for (const RichTextRun& run : block.runs) {
        TTF_Font* font = FontLibrary::Open(*face, run.style, scale);
        if (!font) return nullptr;
        fonts.push_back(font);
    }
    const TextBlockLayout layout = FontTextMetrics().Lay(block, fit ? 0 : box.x);
    if (fit) {
        // Rounded up so that the last part of a pixel is not cut off: a width of 120.2 needs 121.
        width = std::clamp(static_cast<int>(std::ceil(layout.width)), 0, MaxBox);
        height = std::clamp(static_cast<int>(std::ceil(layout.height)), 0, MaxBox);
        if (width == 0 || height == 0) return nullptr;
    }
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) return nullptr;
    SDL_FillRect(surface, nullptr, 0);
    // Negative when the text is taller than the box: 140 pixels of text in 100 at a fraction of
    // 0.5 start at -20, and Composite cuts both ends.
    float top = (static_cast<float>(height) - layout.height * scale) * VerticalFraction(block.alignment);
    for (const TextLine& line : layout.lines) {
        float left = (static_cast<float>(width) - line.width * scale) * AlignFraction(line.align, block.alignment);
        const float baseline = top + line.ascent * scale;
        for (const TextPiece& piece : line.pieces) {
            TTF_Font* font = fonts[piece.run];
            SDL_Surface* rendered =
                TTF_RenderUTF8_Blended(font, piece.text.c_str(), ToSdl(block.runs[piece.run].style.color));
            // A piece that gives no surface is skipped, but still moves `left` by its width, so
            // the pieces after it keep their places.
            SDL_Surface* glyphs = rendered ? SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
            if (glyphs) {
                // Each font's own ascent is taken off the shared baseline, so pieces of different
                // sizes on one line stand on it together. `left` itself stays unrounded, so
                // rounding errors do not add up along the line.
                Composite(*glyphs, *surface, static_cast<int>(std::lround(left)),
                          static_cast<int>(std::lround(baseline)) - TTF_FontAscent(font));
                SDL_FreeSurface(glyphs);
            }
            if (rendered) SDL_FreeSurface(rendered);
            left += piece.width * scale;
        }
        top += line.height * block.lineSpacing * scale;
    }
    // Keep frees the surface, also when it fails, so it must not be touched after this.
    return cache.Keep(key, surface);
}

} // namespace engine
