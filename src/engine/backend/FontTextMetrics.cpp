/*
 * Measures a text block by opening one font per run through FontLibrary and passing their metrics,
 * with a width callback, to TextLayout::LayBlock. If a font fails to open, the whole block goes to
 * EstimatedTextMetrics, so measured and estimated widths never mix.
 */
#include "engine/backend/FontTextMetrics.h"

#include "engine/backend/FontLibrary.h"
#include "engine/ui/EstimatedTextMetrics.h"
#include "engine/ui/Text.h"

#include <SDL_ttf.h>

#include <optional>
#include <string>
#include <vector>

namespace engine {

namespace {

LineMetrics MetricsOf(TTF_Font* font) {
    return {static_cast<float>(TTF_FontAscent(font)), static_cast<float>(TTF_FontLineSkip(font))};
}

} // namespace

TextBlockLayout FontTextMetrics::Lay(const TextBlock& block, float width) const {
    const std::optional<FontFace> face = FontLibrary::FaceFor(block.font, Text::DisplayedText(block.runs));
    TTF_Font* base =
        face ? FontLibrary::Open(*face, Text::BaseStyle({}, block.fontSize, FontStyle::Normal), 1) : nullptr;
    // A missing face also leaves `base` null, so past this line `face` can be dereferenced.
    if (!base) return EstimatedTextMetrics().Lay(block, width);
    std::vector<TTF_Font*> fonts;
    std::vector<LineMetrics> metrics;
    for (const RichTextRun& run : block.runs) {
        TTF_Font* font = FontLibrary::Open(*face, run.style, 1);
        if (!font) return EstimatedTextMetrics().Lay(block, width);
        // Both vectors grow in step with the runs, so a run's index finds its font and metrics.
        fonts.push_back(font);
        metrics.push_back(MetricsOf(font));
    }
    return TextLayout::LayBlock(
        block.runs, width, block.lineSpacing,
        [&](std::string_view piece, size_t run) {
            int w = 0, h = 0;
            // The copy into a string supplies the terminating zero SDL_ttf needs, which a
            // string_view does not promise.
            TTF_SizeUTF8(fonts[run], std::string(piece).c_str(), &w, &h);
            return static_cast<float>(w);
        },
        metrics, MetricsOf(base));
}

} // namespace engine
