/*
 * Chooses the typeface for a text and opens it through SDL_ttf. FaceFor prefers the font's own
 * file; failing that, ScriptFor scans the characters for a script and Face looks that up in a
 * table filled on first use, from fixed paths or by asking fontconfig. Open turns a face, pixel
 * size and style into a TTF_Font held in a process-wide cache. The cache owns these fonts, so
 * callers must not close them.
 */
#include "engine/backend/FontLibrary.h"

#include "engine/core/Debug.h"
#include "engine/formats/Utf8.h"
#include "engine/io/Application.h"
#include "engine/io/Resources.h"
#include "engine/ui/Font.h"
#include "engine/ui/RichText.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <set>
#include <tuple>

namespace engine {

namespace {

struct FaceRow {
    TextScript script;
    const char* path;   // where Debian's fonts-noto packages put it
    int index;          // the face in that collection
    const char* family; // the fontconfig name to ask for when the path is missing
};

constexpr FaceRow Faces[] = {
    {TextScript::Latin, "/usr/share/fonts/truetype/noto/NotoSans-Regular.ttf", 0, "Noto Sans"},
    {TextScript::Japanese, "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc", 0, "Noto Sans CJK JP"},
    {TextScript::Korean, "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc", 1, "Noto Sans CJK KR"},
    {TextScript::ChineseSimplified, "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc", 2, "Noto Sans CJK SC"},
    {TextScript::ChineseTraditional, "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc", 3, "Noto Sans CJK TC"},
};

struct NameHint {
    const char* fragment;
    TextScript script;
};

// Tried in this order, case-sensitively and anywhere in the name, so a name holding both "KR" and
// "SC" counts as Korean.
constexpr NameHint NameHints[] = {
    {"KR", TextScript::Korean},
    {"JP", TextScript::Japanese},
    {"SC", TextScript::ChineseSimplified},
    {"TC", TextScript::ChineseTraditional},
    {"HK", TextScript::ChineseTraditional},
};

struct LanguageHint {
    SystemLanguage language;
    TextScript script;
};

constexpr LanguageHint LanguageHints[] = {
    {SystemLanguage::Korean, TextScript::Korean},
    {SystemLanguage::Japanese, TextScript::Japanese},
    {SystemLanguage::ChineseTraditional, TextScript::ChineseTraditional},
};

struct Range {
    char32_t first, last;
};

// Both ends of a range are inclusive. These blocks hold the Hangul letters (jamo) as well as the
// composed syllables from 0xAC00.
constexpr Range Hangul[] = {{0x1100, 0x11FF}, {0x3130, 0x318F}, {0xA960, 0xA97F}, {0xAC00, 0xD7AF}, {0xD7B0, 0xD7FF}};
// The last range is half-width katakana; full-width Latin letters, from 0xFF01, lie outside it.
constexpr Range Kana[] = {{0x3040, 0x30FF}, {0x31F0, 0x31FF}, {0xFF66, 0xFF9F}};
constexpr Range Han[] = {{0x2E80, 0x2FDF}, {0x3400, 0x4DBF}, {0x4E00, 0x9FFF}, {0xF900, 0xFAFF}, {0x20000, 0x3FFFF}};
// What Noto Sans covers well: Latin, Greek, Cyrillic, general punctuation and currency signs.
constexpr Range NotoSansCovers[] = {{0x0000, 0x052F}, {0x1E00, 0x1FFF}, {0x2000, 0x20CF}};

template <size_t N> bool In(char32_t c, const Range (&ranges)[N]) {
    return std::any_of(std::begin(ranges), std::end(ranges),
                       [c](const Range& r) { return c >= r.first && c <= r.last; });
}

TextScript HanScript(const Font* font, SystemLanguage language) {
    if (font)
        for (const NameHint& hint : NameHints)
            if (font->name.find(hint.fragment) != std::string::npos) return hint.script;
    for (const LanguageHint& hint : LanguageHints)
        if (hint.language == language) return hint.script;
    // Reached when neither the font's name nor the language decides, as with a null font and an
    // English system.
    return TextScript::ChineseSimplified;
}

// Asks fontconfig for a family (a fixed name from the table above, never outside input).
std::optional<FontFace> AskFontconfig(const char* family) {
    // The doubled backslash leaves \n for fc-match itself to turn into the line break that parts
    // path from index. The family stands in single shell quotes, so a table name must not contain
    // one.
    const std::string command = std::string("fc-match -f '%{file}\\n%{index}' '") + family + "' 2>/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return std::nullopt;
    std::string output;
    std::array<char, 512> buffer{};
    while (size_t n = fread(buffer.data(), 1, buffer.size(), pipe))
        output.append(buffer.data(), n);
    pclose(pipe);
    // Output of "/fonts/a.ttc", a line break and "2" gives that path with index 2; without a line
    // break there is no answer to parse.
    const size_t newline = output.find('\n');
    if (newline == std::string::npos) return std::nullopt;
    FontFace face{output.substr(0, newline), std::atoi(output.c_str() + newline + 1)};
    std::error_code error;
    if (!std::filesystem::is_regular_file(face.path, error)) return std::nullopt;
    return face;
}

std::optional<FontFace> FindFace(const FaceRow& row) {
    std::error_code error;
    // The fixed path is tried first, so a process is started only for a face missing there.
    if (std::filesystem::is_regular_file(row.path, error)) return FontFace{row.path, row.index};
    return AskFontconfig(row.family);
}

std::optional<FontFace> OwnFile(const Font* font) {
    if (!font || font->path.empty()) return std::nullopt;
    std::filesystem::path path(font->path);
    if (path.is_relative()) path = Resources::Root() / path;
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) return std::nullopt;
    return FontFace{path.string(), 0};
}

// The open fonts, closed (and SDL_ttf ended) when the process exits.
struct OpenFonts {
    // Keyed by path, face index, pixel size and style, because a TTF_Font carries its size and
    // style with it.
    std::map<std::tuple<std::string, int, int, int>, TTF_Font*> fonts;
    std::set<std::string> failed;

    ~OpenFonts() {
        // Fonts have to be closed before TTF_Quit, which shuts down the library they depend on.
        for (auto& [key, font] : fonts)
            TTF_CloseFont(font);
        if (TTF_WasInit()) TTF_Quit();
    }
};

} // namespace

TextScript FontLibrary::ScriptFor(std::string_view text, const Font* font, SystemLanguage language) {
    bool han = false, beyond = false;
    for (size_t at = 0; at < text.size();) {
        char32_t c = 0;
        Utf8::Next(text, at, c);
        // Hangul and kana decide at once, whichever comes first, while Han only sets a flag until
        // the whole text is read. Kanji followed by kana is therefore Japanese, not Chinese.
        if (In(c, Hangul)) return TextScript::Korean;
        if (In(c, Kana)) return TextScript::Japanese;
        han = han || In(c, Han);
        beyond = beyond || !In(c, NotoSansCovers);
    }
    if (han) return HanScript(font, language);
    // A text of symbols alone takes the same route as Han; an empty text sets neither flag and is
    // Latin.
    return beyond ? HanScript(font, language) : TextScript::Latin;
}

std::optional<FontFace> FontLibrary::Face(TextScript script) {
    // Runs once, on the first call, so a missing face is warned about once and a font installed
    // later is not noticed until a restart.
    static const auto found = [] {
        std::map<TextScript, std::optional<FontFace>> faces;
        for (const FaceRow& row : Faces) {
            faces[row.script] = FindFace(row);
            if (!faces[row.script]) Debug::LogWarning(std::string("Font '") + row.family + "' is not installed");
        }
        return faces;
    }();
    auto face = found.find(script);
    return face == found.end() ? std::nullopt : face->second;
}

std::optional<FontFace> FontLibrary::FaceFor(const Font* font, std::string_view text) {
    if (auto own = OwnFile(font)) return own;
    return Face(ScriptFor(text, font, Application::systemLanguage()));
}

TTF_Font* FontLibrary::Open(const FontFace& face, int pixelSize, int style) {
    static OpenFonts cache;
    auto& open = cache.fonts;
    if (!TTF_WasInit() && TTF_Init() != 0) {
        Debug::LogError(std::string("Text drawing: SDL_ttf failed to start: ") + TTF_GetError());
        return nullptr;
    }
    // Clamped before the key is built, so requests for 1200 and 1000 pixels share one cached font.
    pixelSize = std::clamp(pixelSize, 1, 1000);
    const auto key = std::make_tuple(face.path, face.index, pixelSize, style);
    if (auto hit = open.find(key); hit != open.end()) return hit->second;
    TTF_Font* font = TTF_OpenFontIndex(face.path.c_str(), pixelSize, face.index);
    if (!font) {
        // insert reports true only for a path not yet in the set, which limits the message to one
        // per file. The failure itself is not cached: the next call tries to open the file again.
        if (cache.failed.insert(face.path).second)
            Debug::LogError("Font '" + face.path + "' cannot be opened: " + TTF_GetError());
        return nullptr;
    }
    TTF_SetFontStyle(font, style);
    open.emplace(key, font);
    return font;
}

TTF_Font* FontLibrary::Open(const FontFace& face, const RichTextStyle& style, float pixelsPerUnit) {
    // Size 13 at 1.5 pixels per unit is 19.5, which lround takes to 20; a size that rounds to 0
    // becomes 1.
    const int pixels = std::max(1, static_cast<int>(std::lround(style.size * pixelsPerUnit)));
    return Open(face, pixels, (style.bold ? TTF_STYLE_BOLD : 0) | (style.italic ? TTF_STYLE_ITALIC : 0));
}

} // namespace engine
