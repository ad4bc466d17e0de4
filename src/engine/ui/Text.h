#pragma once

#include "engine/ui/Font.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutSource.h"
#include "engine/ui/RichText.h"
#include "engine/ui/TextAnchor.h"
#include "engine/ui/TextBlock.h"
#include "engine/ui/TextLayout.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

class TextMetrics;

enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };

// A UTF-8 text in a rectangle. With `richText` on, the markup of RichText styles it; with it off
// the tags show as written (use that for texts from outside, such as nicknames and mail).
// Lines break as TextLayout lays them out, measured by the UI system's text metrics: the fonts the
// backend draws with, so that the preferred size is the size the text is drawn at. The preferred
// width is that of the longest line unwrapped, the preferred height that of the lines wrapped at
// the rectangle's width. A measured layout is kept while the text, its font, size, style, rich-text
// flag, line spacing and the width stay the same, so an unchanged text measures without allocating.
class Text : public Graphic, public LayoutSource {
public:
    std::string text;
    std::shared_ptr<Font> font;
    int fontSize = 14;
    FontStyle fontStyle = FontStyle::Normal;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool richText = true;
    float lineSpacing = 1;

    // The styled runs the text shows.
    std::vector<RichTextRun> runs() const;
    // What a reader sees, without markup.
    std::string displayedText() const;
    // What the text draws: its runs, font, size, alignment and line spacing.
    TextBlock block() const;

    float preferredWidth() const override;
    float preferredHeight() const override;

    // The lines, wrapped at `width` (0: unwrapped), as they are drawn.
    std::vector<TextLine> Lines(float width) const;

    // What a text shows in a base style: its markup parsed with rich text on, else one plain run.
    // Shared by every component that draws a text.
    static RichTextStyle BaseStyle(const Color& color, int fontSize, FontStyle fontStyle);
    static std::vector<RichTextRun> Runs(const std::string& text, bool richText, const RichTextStyle& base);
    // The runs' texts joined.
    static std::string DisplayedText(const std::vector<RichTextRun>& runs);

private:
    // A layout and what it was measured from.
    struct Measured {
        std::shared_ptr<const TextMetrics> metrics;
        std::string text;
        std::shared_ptr<Font> font;
        int fontSize = 0;
        FontStyle fontStyle = FontStyle::Normal;
        bool richText = false;
        float lineSpacing = 0;
        float width = 0;
        TextBlockLayout layout;
    };
    // The layout at `width`, from `kept` while it still holds.
    const TextBlockLayout& Measure(float width, Measured& kept) const;

    mutable Measured unwrapped;
    mutable Measured wrapped;
};

} // namespace engine
