/*
 * Estimates text widths from character classes alone and leaves the line breaking to TextLayout.
 * Lay hands it a measuring callback that sums the advances of a piece, plus line metrics taken
 * from the font sizes.
 */
#include "engine/ui/EstimatedTextMetrics.h"

#include "engine/formats/Utf8.h"

#include <algorithm>
#include <vector>

namespace engine {

namespace {

struct WideRange {
    char32_t first, last;
};

constexpr WideRange WideRanges[] = {
    {0x1100, 0x11FF}, {0x2E80, 0x303E}, {0x3041, 0x33FF}, {0x3400, 0x4DBF}, {0x4E00, 0x9FFF},
    {0xA960, 0xA97F}, {0xAC00, 0xD7A3}, {0xF900, 0xFAFF}, {0xFF00, 0xFF60}, {0xFFE0, 0xFFE6},
};

bool Wide(char32_t c) {
    return std::any_of(std::begin(WideRanges), std::end(WideRanges),
                       [c](const WideRange& r) { return c >= r.first && c <= r.last; });
}

// At size 20 a Latin letter followed by a Hangul syllable measures 10 + 20 = 30.
float Advance(std::string_view text, float size) {
    float width = 0;
    for (size_t at = 0; at < text.size();) {
        char32_t c = 0;
        // Next moves `at` past the character it decodes; the loop has no other step.
        Utf8::Next(text, at, c);
        width += size * (Wide(c) ? 1.0f : 0.5f);
    }
    return width;
}

} // namespace

TextBlockLayout EstimatedTextMetrics::Lay(const TextBlock& block, float width) const {
    std::vector<LineMetrics> fonts;
    fonts.reserve(block.runs.size());
    // One entry per run, in run order, matching the run index that the callback receives.
    for (const RichTextRun& run : block.runs)
        fonts.push_back({run.style.size, run.style.size});
    const float size = static_cast<float>(block.fontSize);
    return TextLayout::LayBlock(
        block.runs, width, block.lineSpacing,
        [&](std::string_view piece, size_t run) { return Advance(piece, block.runs[run].style.size); }, fonts,
        {size, size});
}

} // namespace engine
