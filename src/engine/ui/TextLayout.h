#pragma once

#include "engine/ui/RichText.h"

#include <cstddef>
#include <functional>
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
};

} // namespace engine
