/*
 * Builds styled runs from the text and its font settings, and measures them through the UI
 * system's text metrics. Runs and lines are built anew on request, while the preferred sizes go
 * through Measure, which reuses a kept layout until an input it compares changes.
 */
#include "engine/ui/Text.h"

#include "engine/core/RectTransform.h"
#include "engine/ui/TextMetrics.h"
#include "engine/ui/UISystem.h"

namespace engine {

RichTextStyle Text::BaseStyle(const Color& color, int fontSize, FontStyle fontStyle) {
    const bool bold = fontStyle == FontStyle::Bold || fontStyle == FontStyle::BoldAndItalic;
    const bool italic = fontStyle == FontStyle::Italic || fontStyle == FontStyle::BoldAndItalic;
    // Inherit leaves alignment to the text unless an align tag sets it.
    return {color, static_cast<float>(fontSize), bold, italic, RichTextAlign::Inherit};
}

std::vector<RichTextRun> Text::Runs(const std::string& text, bool richText, const RichTextStyle& base) {
    if (richText) return RichText::Parse(text, base);
    // Gives no runs, as parsing an empty rich text does.
    if (text.empty()) return {};
    return {{text, base}};
}

std::vector<RichTextRun> Text::runs() const {
    return Runs(text, richText, BaseStyle(color, fontSize, fontStyle));
}

std::string Text::DisplayedText(const std::vector<RichTextRun>& runs) {
    std::string shown;
    for (const RichTextRun& run : runs)
        shown += run.text;
    return shown;
}

std::string Text::displayedText() const {
    return DisplayedText(runs());
}

TextBlock Text::block() const {
    return {runs(), font.get(), fontSize, alignment, lineSpacing};
}

// Colour and alignment are not compared, and the preferred sizes read only width and height from
// the result. The metrics object is compared too, so replacing it forces a new layout.
const TextBlockLayout& Text::Measure(float width, Measured& kept) const {
    const std::shared_ptr<const TextMetrics>& metrics = UISystem::Current().textMetrics();
    if (kept.metrics != metrics || kept.text != text || kept.font != font || kept.fontSize != fontSize ||
        kept.fontStyle != fontStyle || kept.richText != richText || kept.lineSpacing != lineSpacing ||
        kept.width != width) {
        kept.layout = metrics->Lay(block(), width);
        kept.metrics = metrics;
        kept.text = text;
        kept.font = font;
        kept.fontSize = fontSize;
        kept.fontStyle = fontStyle;
        kept.richText = richText;
        kept.lineSpacing = lineSpacing;
        kept.width = width;
    }
    return kept.layout;
}

std::vector<TextLine> Text::Lines(float width) const {
    return UISystem::Current().textMetrics()->Lay(block(), width).lines;
}

float Text::preferredWidth() const {
    // Has its own slot, since sharing one with the height's width would make each call discard the
    // other's layout.
    return Measure(0, unwrapped).width;
}

float Text::preferredHeight() const {
    return Measure(rectTransform()->rect().width, wrapped).height;
}

} // namespace engine
