#pragma once

#include "engine/ui/Font.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutSource.h"
#include "engine/ui/RichText.h"
#include "engine/ui/TextAnchor.h"
#include "engine/ui/TextLayout.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };

// A UTF-8 text in a rectangle. With `richText` on, the markup of RichText styles it; with it off
// the tags show as written (use that for texts from outside, such as nicknames and mail).
// Lines break as TextLayout lays them out. Headless sizes use fixed advances: half the font size
// for a narrow character, the full size for a wide one (CJK, Hangul, full-width forms); a line is
// as high as its largest size times `lineSpacing`. The preferred width is that of the longest line
// unwrapped, the preferred height that of the lines wrapped at the rectangle's width.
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

    float preferredWidth() const override;
    float preferredHeight() const override;

    // The lines, wrapped at `width` (0: unwrapped), with headless widths.
    std::vector<TextLine> Lines(float width) const;

    // What a text shows in a base style: its markup parsed with rich text on, else one plain run.
    // Shared by every component that draws a text.
    static RichTextStyle BaseStyle(const Color& color, int fontSize, FontStyle fontStyle);
    static std::vector<RichTextRun> Runs(const std::string& text, bool richText, const RichTextStyle& base);
    // The runs' texts joined.
    static std::string DisplayedText(const std::vector<RichTextRun>& runs);
};

} // namespace engine
