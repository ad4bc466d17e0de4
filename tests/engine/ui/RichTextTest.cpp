/*
 * Feeds markup strings to the parser together with a base style and compares the runs that come
 * back, each a stretch of text with its full style. Expected styles are built as the base with one
 * change, so a tag that also touched another field would fail the comparison. One test covers
 * markup that is understood, a second covers markup that must survive as ordinary text, and the
 * last checks the text with its tags removed.
 */
#include "engine/ui/RichText.h"

#include <gtest/gtest.h>

namespace engine::engine_ui_RichTextTest {
namespace {

// Size 20 is what the percentage case is worked from; changing it changes the expected 24.
const RichTextStyle Base{Color{1, 1, 1, 1}, 20, false, false, RichTextAlign::Inherit};

// Takes a plain function pointer, so the lambdas passed in must capture nothing.
RichTextStyle With(void (*change)(RichTextStyle&)) {
    RichTextStyle s = Base;
    change(s);
    return s;
}

TEST(RichText, ParsesTagsIntoRuns) {
    const RichTextStyle red = With([](RichTextStyle& s) { s.color = Color{0x9F / 255.0f, 0x1D / 255.0f, 0, 1}; });
    const RichTextStyle size16 = With([](RichTextStyle& s) { s.size = 16; });
    const RichTextStyle size24 = With([](RichTextStyle& s) { s.size = 24; });
    const RichTextStyle size12 = With([](RichTextStyle& s) { s.size = 12; });
    const RichTextStyle bold = With([](RichTextStyle& s) { s.bold = true; });
    const RichTextStyle boldItalic = With([](RichTextStyle& s) { s.bold = s.italic = true; });
    const RichTextStyle centre = With([](RichTextStyle& s) { s.align = RichTextAlign::Center; });
    const RichTextStyle halfRed = With([](RichTextStyle& s) { s.color = Color{1, 0, 0, 0x80 / 255.0f}; });
    struct Case {
        const char* source;
        std::vector<RichTextRun> runs;
    };
    // 120% of the base size 20 gives 24. In the last case b closes while i is still open: y is
    // bold and italic, z keeps the italic alone, so a closing tag ends its own style and not
    // simply the latest one.
    const Case cases[] = {
        {"plain", {{"plain", Base}}},
        {"a<color=#9F1D00>red</color>b", {{"a", Base}, {"red", red}, {"b", Base}}},
        {"<color=#FF000080>x</color>", {{"x", halfRed}}},
        {"<size=16>MaxValue</size><br>+1", {{"MaxValue", size16}, {"\n+1", Base}}},
        {"<size=120%>big</size>", {{"big", size24}}},
        {"<size=\"12>quoted</size>", {{"quoted", size12}}},
        {"<size='12'>quoted</size>", {{"quoted", size12}}},
        {"<b>x<i>y</i></b>", {{"x", bold}, {"y", boldItalic}}},
        {"<align=center>mid</align>", {{"mid", centre}}},
        {"<b>open to the end", {{"open to the end", bold}}},
        {"a<br>b\nc", {{"a\nb\nc", Base}}},
        {"<b>x<i>y</b>z</i>", {{"x", bold}, {"y", boldItalic}, {"z", With([](RichTextStyle& s) { s.italic = true; })}}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RichText::Parse(c.source, Base), c.runs) << c.source;
}

TEST(RichText, UnknownOrBrokenTagsStayLiteral) {
    const char* sources[] = {
        "<u>x</u>",
        "</b>",
        "<color=red>x",
        "<color=#12345>x",
        "<color=#GGGGGG>x",
        "<size=big>x",
        "<size=-3>x",
        "<b=1>x",
        "<br/>",
        "a < b",
        "<b",
        "<align=middle>x",
        "</br>",
    };
    for (const char* source : sources) {
        const auto runs = RichText::Parse(source, Base);
        // The assertion stops the test before runs[0] is read from an empty result. One run also
        // shows that the text was not cut at the failed tag.
        ASSERT_EQ(runs.size(), 1u) << source;
        EXPECT_EQ(runs[0].text, source);
        EXPECT_EQ(runs[0].style, Base) << source;
    }
}

TEST(RichText, PlainTextDropsTheTags) {
    EXPECT_EQ(RichText::PlainText("<color=#00CCFE>Lv</color> 3<br><size=26>+1</size>"), "Lv 3\n+1");
}

} // namespace
} // namespace engine::engine_ui_RichTextTest
