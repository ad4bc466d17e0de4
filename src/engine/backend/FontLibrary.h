#pragma once

#include "engine/io/SystemLanguage.h"

#include <optional>
#include <string>
#include <string_view>

typedef struct _TTF_Font TTF_Font;

namespace engine {

class Font;
struct RichTextStyle;

// The writing a text needs, which decides the typeface it is drawn with.
enum class TextScript { Latin, Korean, Japanese, ChineseSimplified, ChineseTraditional };

// One face of a font file (a collection file holds several, by index).
struct FontFace {
    std::string path;
    int index = 0;

    bool operator==(const FontFace&) const = default;
};

// The typefaces texts are drawn with: the Noto faces per script (Noto Sans for Latin, Noto Sans CJK
// KR, JP, SC and TC), found once per process at their Debian paths or through fontconfig.
class FontLibrary {
public:
    // Hangul makes a text Korean and kana Japanese. Han characters alone follow the font's name
    // ("...KR", "...JP", "...SC", "...TC") or else the system language, Simplified Chinese by
    // default. Other characters beyond Latin, Greek and Cyrillic (symbols, full-width forms) take
    // a CJK face as well, which covers them; the rest is Latin.
    static TextScript ScriptFor(std::string_view text, const Font* font, SystemLanguage language);

    // The face of a script; none when no such font is installed.
    static std::optional<FontFace> Face(TextScript script);
    // The text's own font file when it names one that exists (relative paths below the resources),
    // else the face of the text's script (for the current system language).
    static std::optional<FontFace> FaceFor(const Font* font, std::string_view text);

    // The face opened at a pixel size and TTF style, kept open for the process; none (logged once)
    // when it cannot be opened.
    static TTF_Font* Open(const FontFace& face, int pixelSize, int style);
    // The face in a rich-text style (its size, bold, italic) drawn at `pixelsPerUnit`: the size
    // rounded to whole pixels, at least one.
    static TTF_Font* Open(const FontFace& face, const RichTextStyle& style, float pixelsPerUnit);
};

} // namespace engine
