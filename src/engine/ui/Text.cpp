#include "engine/ui/Text.h"

#include "engine/core/RectTransform.h"
#include "engine/formats/Utf8.h"

#include <algorithm>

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

// Headless advances: the full size for a wide character, half of it for a narrow one.
float Advance(std::string_view text, float size) {
    float width = 0;
    for (size_t at = 0; at < text.size();) {
        char32_t c = 0;
        Utf8::Next(text, at, c);
        width += size * (Wide(c) ? 1.0f : 0.5f);
    }
    return width;
}

std::vector<TextLine> LayOut(const std::vector<RichTextRun>& runs, float width) {
    return TextLayout::Lay(runs, width,
                           [&](std::string_view piece, size_t run) { return Advance(piece, runs[run].style.size); });
}

} // namespace

RichTextStyle Text::BaseStyle(const Color& color, int fontSize, FontStyle fontStyle) {
    const bool bold = fontStyle == FontStyle::Bold || fontStyle == FontStyle::BoldAndItalic;
    const bool italic = fontStyle == FontStyle::Italic || fontStyle == FontStyle::BoldAndItalic;
    return {color, static_cast<float>(fontSize), bold, italic, RichTextAlign::Inherit};
}

std::vector<RichTextRun> Text::Runs(const std::string& text, bool richText, const RichTextStyle& base) {
    if (richText) return RichText::Parse(text, base);
    if (text.empty()) return {};
    return {{text, base}};
}

std::vector<RichTextRun> Text::runs() const {
    return Runs(text, richText, BaseStyle(color, fontSize, fontStyle));
}

std::string Text::DisplayedText(const std::vector<RichTextRun>& runs) {
    std::string shown;
    for (const RichTextRun& run : runs)
        shown += run.text;
    return shown;
}

std::string Text::displayedText() const {
    return DisplayedText(runs());
}

std::vector<TextLine> Text::Lines(float width) const {
    return LayOut(runs(), width);
}

float Text::preferredWidth() const {
    float width = 0;
    for (const TextLine& line : Lines(0))
        width = std::max(width, line.width);
    return width;
}

float Text::preferredHeight() const {
    const std::vector<RichTextRun> styled = runs();
    float height = 0;
    for (const TextLine& line : LayOut(styled, rectTransform()->rect().width)) {
        float tallest = 0;
        for (const TextPiece& piece : line.pieces)
            tallest = std::max(tallest, styled[piece.run].style.size);
        height += (tallest > 0 ? tallest : static_cast<float>(fontSize)) * lineSpacing;
    }
    return height;
}

} // namespace engine
