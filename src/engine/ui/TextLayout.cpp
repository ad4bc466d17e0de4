/*
 * Breaks styled runs into lines and gives the lines their sizes. Each run is cut into tokens, the
 * caller's callback measures each token, and the token goes on the current line or opens a new
 * one. A second pass then takes each line's ascent and height from the fonts of its pieces and
 * adds up the block. Pieces name their run by index, so the runs and the per-run fonts must be in
 * the same order.
 */
#include "engine/ui/TextLayout.h"

#include "engine/formats/Utf8.h"

#include <algorithm>

namespace engine {

namespace {

bool Breakable(char32_t c) {
    // Hangul words wrap at spaces; ideographs and kana may break anywhere.
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFFEF);
}

enum class TokenKind { Word, Space, Break };

struct Token {
    std::string_view text;
    TokenKind kind;
};

// Words, runs of spaces, line breaks; each ideograph is a word of its own.
std::vector<Token> Tokens(std::string_view text) {
    std::vector<Token> tokens;
    bool growing = false; // whether the last token may take the next character
    for (size_t at = 0; at < text.size();) {
        const size_t start = at;
        char32_t c = 0;
        Utf8::Next(text, at, c);
        const TokenKind kind = c == U'\n'                ? TokenKind::Break
                               : c == U' ' || c == U'\t' ? TokenKind::Space
                                                         : TokenKind::Word;
        const bool single = kind == TokenKind::Break || Breakable(c);
        // A token that stands alone clears `growing`, so in "가나漢字" the two Hangul syllables form
        // one word and each ideograph its own.
        if (growing && !single && tokens.back().kind == kind) {
            Token& last = tokens.back();
            // The view can be lengthened in place because the new character directly follows the
            // token in the same text.
            last.text = std::string_view(last.text.data(), last.text.size() + (at - start));
        } else {
            tokens.push_back({text.substr(start, at - start), kind});
        }
        growing = !single;
    }
    return tokens;
}

bool Blank(const TextPiece& piece) {
    return piece.text.find_first_not_of(" \t") == std::string::npos;
}

} // namespace

std::vector<TextLine> TextLayout::Lay(const std::vector<RichTextRun>& runs, float width, const Measure& measure) {
    // Starting with one line means that an empty text still has a line, which LayBlock gives the
    // height of `emptyLine`.
    std::vector<TextLine> lines(1);
    for (size_t run = 0; run < runs.size(); ++run) {
        for (const Token& token : Tokens(runs[run].text)) {
            if (token.kind == TokenKind::Break) {
                lines.emplace_back();
                continue;
            }
            const float w = measure(token.text, run);
            TextLine* line = &lines.back();
            // At width 100, a line already 80 wide takes a word of 20 but wraps one of 30.
            if (width > 0 && token.kind == TokenKind::Word && !line->pieces.empty() && line->width + w > width) {
                while (!line->pieces.empty() && Blank(line->pieces.back())) {
                    line->width -= line->pieces.back().width;
                    line->pieces.pop_back();
                }
                lines.emplace_back();
                // Adding a line may move the others in memory, so the old pointer must not be used
                // any more.
                line = &lines.back();
                line->wrapped = true;
            }
            // Spaces after a line break are kept as an indent, since that line is not marked as
            // wrapped.
            if (token.kind == TokenKind::Space && line->pieces.empty() && line->wrapped) continue;
            if (line->pieces.empty()) line->align = runs[run].style.align;
            line->pieces.push_back({std::string(token.text), run, w});
            line->width += w;
        }
    }
    return lines;
}

TextBlockLayout TextLayout::LayBlock(const std::vector<RichTextRun>& runs, float width, float lineSpacing,
                                     const Measure& measure, std::span<const LineMetrics> runFonts,
                                     LineMetrics emptyLine) {
    TextBlockLayout block{Lay(runs, width, measure)};
    for (size_t i = 0; i < block.lines.size(); ++i) {
        TextLine& line = block.lines[i];
        for (const TextPiece& piece : line.pieces) {
            line.ascent = std::max(line.ascent, runFonts[piece.run].ascent);
            line.height = std::max(line.height, runFonts[piece.run].height);
        }
        if (line.pieces.empty()) {
            line.ascent = emptyLine.ascent;
            line.height = emptyLine.height;
        }
        block.width = std::max(block.width, line.width);
        // Three lines of height 20 at spacing 1.5 give 30 + 30 + 20 = 80.
        block.height += line.height * (i + 1 < block.lines.size() ? lineSpacing : 1.0f);
    }
    return block;
}

} // namespace engine
