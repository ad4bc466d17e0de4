/*
 * Turns markup into runs of styled text in one pass over the source. ReadTag recognises a tag at a
 * "<", and the parser applies it to a stack of open styles whose top styles the text that follows.
 * A tag that can't be read or applied falls through to the text path, so parsing never fails. The
 * tag values stay views into the source, which must outlive the parser.
 */
#include "engine/ui/RichText.h"

#include <charconv>
#include <optional>

namespace engine {

namespace {

enum class TagKind { Color, Size, Bold, Italic, Align, Break };

struct TagName {
    std::string_view name;
    TagKind kind;
    bool takesValue;
};

// Names are compared exactly, so <B> or <b > is not found here and stays text.
constexpr TagName Tags[] = {
    {"color", TagKind::Color, true}, {"size", TagKind::Size, true},   {"b", TagKind::Bold, false},
    {"i", TagKind::Italic, false},   {"align", TagKind::Align, true}, {"br", TagKind::Break, false},
};

struct AlignName {
    std::string_view name;
    RichTextAlign align;
};

constexpr AlignName Aligns[] = {
    {"left", RichTextAlign::Left},
    {"center", RichTextAlign::Center},
    {"right", RichTextAlign::Right},
    {"justified", RichTextAlign::Justified},
};

// Each end is checked on its own. The second emptiness test matters because a lone quote is
// already gone after the first step.
std::string_view StripQuotes(std::string_view value) {
    auto isQuote = [](char c) { return c == '"' || c == '\''; };
    if (!value.empty() && isQuote(value.front())) value.remove_prefix(1);
    if (!value.empty() && isQuote(value.back())) value.remove_suffix(1);
    return value;
}

// Takes "#" with six or eight hex digits. #FF8000 gives 1, 128/255 and 0, and alpha keeps its
// default of 1 because the loop ends before a fourth pair.
std::optional<Color> ParseColor(std::string_view value) {
    if (value.size() != 7 && value.size() != 9) return std::nullopt;
    if (value[0] != '#') return std::nullopt;
    float channels[4] = {0, 0, 0, 1};
    for (size_t i = 0; i * 2 + 1 < value.size(); ++i) {
        unsigned byte = 0;
        const char* first = value.data() + 1 + i * 2;
        auto [end, error] = std::from_chars(first, first + 2, byte, 16);
        // A pair such as "F-" stops after one digit without an error, so the end must be checked
        // too.
        if (error != std::errc() || end != first + 2) return std::nullopt;
        channels[i] = static_cast<float>(byte) / 255.0f;
    }
    return Color{channels[0], channels[1], channels[2], channels[3]};
}

// A percentage counts from `baseSize`, not from the enclosing tag: with a base of 14, "50%" gives
// 7 even inside another size. Trailing characters, as in "12px", reject the value.
std::optional<float> ParseSize(std::string_view value, float baseSize) {
    const bool percent = !value.empty() && value.back() == '%';
    if (percent) value.remove_suffix(1);
    float number = 0;
    auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), number);
    if (value.empty() || error != std::errc() || end != value.data() + value.size() || number < 0) return std::nullopt;
    return percent ? baseSize * number / 100.0f : number;
}

// One tag read from the source; `length` is its whole extent including "<" and ">".
struct Tag {
    TagKind kind;
    bool closing;
    std::string_view value;
    size_t length;
};

// `at` must be the index of a "<". The tag runs to the next ">", so in "a < b <b>" the first "<"
// yields the unknown name " b <b" and is refused, and the later <b> is still read on its own.
std::optional<Tag> ReadTag(std::string_view source, size_t at) {
    const size_t close = source.find('>', at);
    if (close == std::string_view::npos) return std::nullopt;
    std::string_view inside = source.substr(at + 1, close - at - 1);
    const bool closing = !inside.empty() && inside.front() == '/';
    if (closing) inside.remove_prefix(1);
    const size_t equals = inside.find('=');
    const std::string_view name = inside.substr(0, equals);
    for (const TagName& tag : Tags) {
        if (tag.name != name) continue;
        const bool hasValue = equals != std::string_view::npos;
        // A closing tag may carry no value. An opening one must have a value exactly when its kind
        // takes one, so <color> and <b=1> both stay text.
        if (closing ? hasValue : hasValue != tag.takesValue) return std::nullopt;
        if (closing && tag.kind == TagKind::Break) return std::nullopt;
        return Tag{tag.kind, closing, hasValue ? StripQuotes(inside.substr(equals + 1)) : std::string_view{},
                   close - at + 1};
    }
    return std::nullopt;
}

class Parser {
public:
    // The base style is level 0, so Current() has a style to return even with no tag open. Its
    // Break kind is a filler that no closing tag matches.
    explicit Parser(const RichTextStyle& base) : base(base) { stack.push_back({base, TagKind::Break}); }

    void Run(std::string_view source) {
        size_t at = 0;
        while (at < source.size()) {
            if (source[at] == '<') {
                if (auto tag = ReadTag(source, at); tag && Apply(*tag)) {
                    at += tag->length;
                    continue;
                }
            }
            // A refused "<" is emitted alone and reading goes on at the next character, so a valid
            // tag further along is not swallowed.
            Append(source.substr(at, 1));
            ++at;
        }
    }

    std::vector<RichTextRun> runs;

private:
    struct Level {
        RichTextStyle style;
        TagKind openedBy;
    };

    const RichTextStyle& Current() const { return stack.back().style; }

    void Append(std::string_view text) {
        // Text joins the last run when the styles are equal, so "a<b></b>c" becomes the single run
        // "ac".
        if (runs.empty() || runs.back().style != Current()) runs.push_back({std::string(), Current()});
        runs.back().text += text;
    }

    // Returns false when the tag has no effect, which makes Run emit it as text. The stack is then
    // unchanged.
    bool Apply(const Tag& tag) {
        if (tag.kind == TagKind::Break) {
            Append("\n");
            return true;
        }
        if (tag.closing) {
            // Searches from the innermost level outwards and stops before level 0, so the base
            // style can't be removed.
            for (size_t i = stack.size(); i-- > 1;) {
                if (stack[i].openedBy != tag.kind) continue;
                stack.erase(stack.begin() + static_cast<std::ptrdiff_t>(i));
                RebuildFrom(i);
                return true;
            }
            return false;
        }
        // Works on a copy, so a value that fails to parse leaves the current style alone.
        RichTextStyle style = Current();
        if (!Set(style, tag.kind, tag.value)) return false;
        stack.push_back({style, tag.kind});
        values.resize(stack.size());
        values.back() = tag.value;
        return true;
    }

    // Changes `style` only on success. RebuildFrom calls it again with values that were accepted
    // when their tags opened.
    bool Set(RichTextStyle& style, TagKind kind, std::string_view value) const {
        switch (kind) {
        case TagKind::Color:
            if (auto color = ParseColor(value)) return style.color = *color, true;
            return false;
        case TagKind::Size:
            if (auto size = ParseSize(value, base.size)) return style.size = *size, true;
            return false;
        case TagKind::Bold:
            return style.bold = true, true;
        case TagKind::Italic:
            return style.italic = true, true;
        case TagKind::Align:
            for (const AlignName& a : Aligns)
                if (a.name == value) return style.align = a.align, true;
            return false;
        case TagKind::Break:
            return false;
        }
        return false;
    }

    // A tag closed out of order leaves the later levels open: their styles are recomputed without it.
    void RebuildFrom(size_t index) {
        values.erase(values.begin() + static_cast<std::ptrdiff_t>(index));
        // For <b><color=#FF0000></b>, the colour level drops to index 1 and is rebuilt on the
        // base: still red, no longer bold. If the innermost level was closed, the loop has nothing
        // to do.
        for (size_t i = index; i < stack.size(); ++i) {
            stack[i].style = stack[i - 1].style;
            Set(stack[i].style, stack[i].openedBy, values[i]);
        }
    }

    RichTextStyle base;
    std::vector<Level> stack;
    // Runs parallel to `stack`: values[i] is the value that opened level i. The first entry stands
    // for the base level and keeps the indices equal.
    std::vector<std::string_view> values{std::string_view{}};
};

} // namespace

std::vector<RichTextRun> RichText::Parse(std::string_view source, const RichTextStyle& base) {
    Parser parser(base);
    parser.Run(source);
    return std::move(parser.runs);
}

std::string RichText::PlainText(std::string_view source) {
    std::string text;
    // The base style decides no tag's validity, so a default one gives the same text as any other.
    for (const RichTextRun& run : Parse(source, RichTextStyle{}))
        text += run.text;
    return text;
}

} // namespace engine
