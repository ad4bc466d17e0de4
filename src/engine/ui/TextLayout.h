#pragma once

#include "engine/ui/RichText.h"

#include <cstddef>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// A word or a run of spaces of one rich-text run, placed on a line.
struct TextPiece {
    std::string text;
    size_t run = 0; // index of its run
    float width = 0;
};

struct TextLine {
    std::vector<TextPiece> pieces;
    float width = 0;
    RichTextAlign align = RichTextAlign::Inherit; // of the run the line begins in
    bool wrapped = false;                         // begun by wrapping, not by a line break
    float ascent = 0;                             // from the line's top to its baseline (LayBlock)
    float height = 0;                             // the line's own height, without spacing (LayBlock)
};

// The vertical metrics of a font: from the top of a line to its baseline, and from the top of one
// line to the top of the next.
struct LineMetrics {
    float ascent = 0;
    float height = 0;
};

// A text laid out: its lines, the width of the widest and the height of them all, where each line
// but the last is its height times the line spacing apart from the next.
struct TextBlockLayout {
    std::vector<TextLine> lines;
    float width = 0;
    float height = 0;
};

// Lays rich-text runs out in lines, the one way both layout sizes and drawing use: a line break
// starts a line; words wrap at a width (ideographs, kana and full-width forms may break after any
// character, other words, Hangul ones too, at spaces); a wrapped line drops the spaces it ends
// with and skips those it would begin with. A word wider than the width stands on a line of its
// own.
class TextLayout {
public:
    // The width of some text of run `run`.
    using Measure = std::function<float(std::string_view text, size_t run)>;

    // `width` 0 or less: no wrapping.
    static std::vector<TextLine> Lay(const std::vector<RichTextRun>& runs, float width, const Measure& measure);
    // The lines as Lay breaks them, each as high as the tallest of the fonts of its pieces
    // (`runFonts`, one per run; ascents and heights each the largest), a line without text as
    // `emptyLine`.
    static TextBlockLayout LayBlock(const std::vector<RichTextRun>& runs, float width, float lineSpacing,
                                    const Measure& measure, std::span<const LineMetrics> runFonts,
                                    LineMetrics emptyLine);
};

} // namespace engine
