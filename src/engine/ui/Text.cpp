#include "engine/ui/Text.h"

#include <algorithm>

namespace engine {

namespace {

// Decodes one UTF-8 character at `at` (a broken byte counts as one narrow character).
char32_t NextCharacter(const std::string& s, size_t& at) {
    const unsigned char lead = static_cast<unsigned char>(s[at]);
    const int length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 1;
    if (length == 1 || at + length > s.size()) {
        ++at;
        return lead < 0x80 ? lead : U'?';
    }
    char32_t c = lead & (0x7F >> length);
    for (int i = 1; i < length; ++i)
        c = c << 6 | (static_cast<unsigned char>(s[at + i]) & 0x3F);
    at += length;
    return c;
}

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

struct Line {
    float width = 0;
    float height = 0;
};

std::vector<Line> Measure(const std::vector<RichTextRun>& runs, float baseSize) {
    std::vector<Line> lines(1);
    for (const RichTextRun& run : runs) {
        for (size_t at = 0; at < run.text.size();) {
            const char32_t c = NextCharacter(run.text, at);
            if (c == U'\n') {
                lines.push_back({});
                continue;
            }
            lines.back().width += run.style.size * (Wide(c) ? 1.0f : 0.5f);
            lines.back().height = std::max(lines.back().height, run.style.size);
        }
    }
    for (Line& line : lines)
        if (line.height == 0) line.height = baseSize;
    return lines;
}

} // namespace

RichTextStyle Text::BaseStyle() const {
    const bool bold = fontStyle == FontStyle::Bold || fontStyle == FontStyle::BoldAndItalic;
    const bool italic = fontStyle == FontStyle::Italic || fontStyle == FontStyle::BoldAndItalic;
    return {color, static_cast<float>(fontSize), bold, italic, RichTextAlign::Inherit};
}

std::vector<RichTextRun> Text::runs() const {
    if (richText) return RichText::Parse(text, BaseStyle());
    if (text.empty()) return {};
    return {{text, BaseStyle()}};
}

std::string Text::displayedText() const {
    std::string shown;
    for (const RichTextRun& run : runs())
        shown += run.text;
    return shown;
}

float Text::preferredWidth() const {
    float width = 0;
    for (const Line& line : Measure(runs(), static_cast<float>(fontSize)))
        width = std::max(width, line.width);
    return width;
}

float Text::preferredHeight() const {
    float height = 0;
    for (const Line& line : Measure(runs(), static_cast<float>(fontSize)))
        height += line.height * lineSpacing;
    return height;
}

} // namespace engine
