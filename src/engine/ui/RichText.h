#pragma once

#include "engine/core/Color.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Horizontal placement of a line; `Inherit` leaves it to the text's own alignment.
enum class RichTextAlign { Inherit, Left, Center, Right, Justified };

// The style in force at some point of a rich text.
struct RichTextStyle {
    Color color;
    float size = 14;
    bool bold = false;
    bool italic = false;
    RichTextAlign align = RichTextAlign::Inherit;

    bool operator==(const RichTextStyle&) const = default;
};

// A stretch of text in one style. Line breaks (written "\n" or <br>) stay inside the text.
struct RichTextRun {
    std::string text;
    RichTextStyle style;

    bool operator==(const RichTextRun&) const = default;
};

// The markup of texts: <color=#RRGGBB> and <color=#RRGGBBAA>, <size=N> (font size) and <size=N%>
// (of the text's own size), <b>, <i>, <br> and <align=left|center|right|justified>, each closed by
// its </tag> (an unclosed tag lasts to the end). A quote after "=" or before ">" is ignored, so
// <size="12> is size 12. A tag that is unknown, malformed or closes nothing that is open stays as
// literal text.
class RichText {
public:
    static std::vector<RichTextRun> Parse(std::string_view source, const RichTextStyle& base);
    // The text with every recognised tag removed and <br> as a line break.
    static std::string PlainText(std::string_view source);
};

} // namespace engine
