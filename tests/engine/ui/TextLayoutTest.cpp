/*
 * Lays out styled runs with made-up measures in place of fonts, so that each expected break and
 * size can be worked out by hand. The first test joins the pieces of each line and looks at the
 * words alone, the second at the alignment and run index a line carries, and the third at the
 * ascent, height and width of a whole block. The measuring function is handed in by the caller,
 * and the tests give every character the same width whatever its run.
 */
#include "engine/ui/TextLayout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine::engine_ui_TextLayoutTest {
namespace {

// Each character is 10 wide; a line reads as its pieces joined.
std::vector<std::string> Lay(const std::vector<RichTextRun>& runs, float width) {
    std::vector<std::string> lines;
    for (const TextLine& line : TextLayout::Lay(runs, width, [](std::string_view text, size_t) {
             float w = 0;
             // UTF-8 continuation bytes have 10 as their top bits and add nothing, so a character
             // counts once, by its first byte. A three-byte ideograph is therefore 10 wide, not
             // 30.
             for (unsigned char c : text)
                 w += (c & 0xC0) == 0x80 ? 0 : 10;
             return w;
         })) {
        std::string joined;
        for (const TextPiece& piece : line.pieces)
            joined += piece.text;
        lines.push_back(joined);
    }
    return lines;
}

TEST(TextLayout, WrapsWordsAtTheWidth) {
    struct Case {
        const char* name;
        std::vector<RichTextRun> runs;
        float width;
        std::vector<std::string> lines;
    };
    // Width 0 means no wrapping. A line may fill the width exactly: \"one two\" is 7 characters,
    // 70 wide, and stays whole at 70. In the last row no break is made where the runs meet, so ab
    // and cd stay together as one word of 40.
    const Case cases[] = {
        {"unwrapped", {{"one two three", {}}}, 0, {"one two three"}},
        {"at spaces, the space ending a line dropped", {{"one two three", {}}}, 70, {"one two", "three"}},
        {"spaces beginning a wrapped line skipped", {{"one    two", {}}}, 50, {"one", "two"}},
        {"a word wider than the line stands alone", {{"a overlong b", {}}}, 40, {"a", "overlong", "b"}},
        {"line breaks kept, leading spaces after one too", {{"ab\n  cd", {}}}, 100, {"ab", "  cd"}},
        {"ideographs break anywhere", {{"\xE4\xB8\x80\xE4\xBA\x8C\xE4\xB8\x89", {}}}, 20,
         {"\xE4\xB8\x80\xE4\xBA\x8C", "\xE4\xB8\x89"}},
        {"Hangul words wrap at spaces", {{"\xEA\xB0\x80\xEA\xB0\x80 \xEB\x82\x98", {}}}, 30,
         {"\xEA\xB0\x80\xEA\xB0\x80", "\xEB\x82\x98"}},
        {"a word split over runs is measured by its pieces", {{"ab", {}}, {"cd ef", {}}}, 40, {"abcd", "ef"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Lay(c.runs, c.width), c.lines) << c.name;
}

TEST(TextLayout, LineTakesTheAlignmentOfTheRunItBeginsIn) {
    RichTextStyle centred;
    centred.align = RichTextAlign::Center;
    // \"left \" and \"mid\" come to 80 together, more than 50, so the second run begins the second
    // line. Counting bytes is enough here as the text is ASCII.
    const auto lines = TextLayout::Lay({{"left ", {}}, {"mid", centred}}, 50,
                                       [](std::string_view text, size_t) { return 10.0f * text.size(); });
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].align, RichTextAlign::Inherit);
    EXPECT_EQ(lines[1].align, RichTextAlign::Center);
    EXPECT_TRUE(lines[1].wrapped);
    // A piece keeps the index of the run it came from, which leads back to its style.
    EXPECT_EQ(lines[1].pieces[0].run, 1u);
}

// A line takes the largest ascent and height among the fonts of its pieces, a line without text
// those of the empty line; the spacing stands between lines, not after the last.
TEST(TextLayout, ABlocksLinesTakeTheirTallestFontAndTheSpacingBetweenThem) {
    const std::vector<RichTextRun> runs = {{"small ", {}}, {"big", {}}, {"\n\nlow", {}}};
    // One entry for each run, in the same order; the {9, 13} passed last is for lines without
    // text.
    const LineMetrics fonts[] = {{10, 14}, {30, 40}, {8, 12}};
    const auto layout = TextLayout::LayBlock(
        runs, 0, 1.5f, [](std::string_view text, size_t) { return 10.0f * text.size(); }, fonts, {9, 13});
    struct Case {
        float ascent, height, width;
    };
    // \"small big\" is 9 characters, so 90 wide, and takes 30 and 40 from its second run. The two
    // line breaks in a row leave an empty line of width 0, and \"low\" uses the third font.
    const Case expected[] = {{30, 40, 90}, {9, 13, 0}, {8, 12, 30}};
    ASSERT_EQ(layout.lines.size(), std::size(expected));
    for (size_t i = 0; i < layout.lines.size(); ++i) {
        EXPECT_EQ(layout.lines[i].ascent, expected[i].ascent) << i;
        EXPECT_EQ(layout.lines[i].height, expected[i].height) << i;
        EXPECT_EQ(layout.lines[i].width, expected[i].width) << i;
    }
    EXPECT_EQ(layout.width, 90);
    // 60 + 19.5 + 12 = 91.5: the factor 1.5 applies to each line but the last.
    EXPECT_EQ(layout.height, 40 * 1.5f + 13 * 1.5f + 12);
}

} // namespace
} // namespace engine::engine_ui_TextLayoutTest
