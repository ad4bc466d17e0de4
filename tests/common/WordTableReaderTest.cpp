/*
 * Checks the fast one-pass reader for word tables against the XML parser it stands in for. Read()
 * returns true for plain texts, whose words must equal the parser's, and false for everything it
 * leaves to the parser, so false does not mean that the text is invalid. The tables live in global
 * data and keep their words between loads, which is why they are recreated before a test and
 * before each case. The last test follows the decoded text from the reader into a table that keeps
 * it without copying.
 */
#include "common/WordTableReader.h"
#include "common/GlobalData.h"
#include "common/SaveXML.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace common_WordTableReaderTest {

namespace {

using Word = GlobalData::WORDNAME;

struct Expected {
    std::string key;
    WordTable::Words words;
};

// The result holds views of the argument, so the text must outlive the words; the expected values
// here use string literals.
WordTable::Words Six(std::string_view word) {
    return {word, word, word, word, word, word};
}

// Builds an entry with the key first and one column per language, each with the same word. The
// text starts with the seven characters of "<entry>", which later cases use to insert right behind
// that tag.
std::string Entry(std::string_view key, std::string_view word) {
    std::string columns;
    for (std::string_view language : GlobalData::LanguageNames)
        columns += "<" + std::string(language) + ">" + std::string(word) + "</" + std::string(language) + ">";
    return "<entry><WordKey>" + std::string(key) + "</WordKey>" + columns + "</entry>";
}

class WordTableReaderTest : public ::testing::Test {
protected:
    // Returns a value just so that it can initialise a member and run before the members declared
    // after it.
    static bool FreshWords() {
        GlobalData::Instance().Clear();
        SaveXML::CreateWordTables();
        return true;
    }
    // Must stay above the loader: members are initialised in declaration order, and the word
    // tables have to exist before it is built.
    bool fresh = FreshWords();
    engine::test::TestWorld world;
    SaveXML loader{std::vector<XMLDATANUMBER>{}, SaveLocateType::None};
};

// Plain texts: the one-pass read takes them, and the words are those the XML parser reads from the
// same text with a comment after the root (which only the parser takes).
TEST_F(WordTableReaderTest, PlainTextsGiveTheParsersWords) {
    struct Case {
        const char* name;
        std::string text;
        std::vector<Expected> expected;
        std::size_t errors = 0;
    };
    const std::string declared = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    // Points the cases settle: literal white space alone gives an empty word, but a reference to
    // white space counts as text, so " &#32; " gives three spaces. Backslash-n becomes a line
    // break after references are decoded, so "&#92;n" does too. Words are stored as kr, jp, en,
    // cn, tc, id whatever the column order, and an empty or self-closed column gives an empty
    // word.
    const std::vector<Case> cases{
        {"declared, with a byte order mark",
         "\xEF\xBB\xBF" + declared + "<HeroName>\n  " + Entry("Hero_0", "Arthur") + "\n  " + Entry("Hero_1", "Luna") +
             "\n</HeroName>\n",
         {{"Hero_0", Six("Arthur")}, {"Hero_1", Six("Luna")}}},
        {"entities and character references",
         "<w>" + Entry("K", "&lt;b&gt; &amp; &quot;&apos; &#65;&#x4E2D;&#x1F600;&#233;") + "</w>",
         {{"K", Six("<b> & \"' A\xE4\xB8\xAD\xF0\x9F\x98\x80\xC3\xA9")}}},
        {"white space and line breaks",
         "<w>" + Entry("Blank", " \n\t ") + Entry("Spaced", "  a b  ") + Entry("Breaks", "a\\nb\\\\n\nc") +
             Entry("Escaped", "&#92;n") + "</w>",
         {{"Blank", Six("")}, {"Spaced", Six("  a b  ")}, {"Breaks", Six("a\nb\\\n\nc")}, {"Escaped", Six("\n")}}},
        {"a reference to white space is text",
         "<w>" + Entry("Space", "&#x20;") + Entry("Break", "&#xA;") + Entry("Around", " &#32; ") + "</w>",
         {{"Space", Six(" ")}, {"Break", Six("\n")}, {"Around", Six("   ")}}},
        {"entries at any depth, in document order",
         "<w><group><deeper>" + Entry("A", "1") + "</deeper>text<other/></group>" + Entry("B", "2") + "</w>",
         {{"A", Six("1")}, {"B", Six("2")}}},
        {"the root is an entry", Entry("Root", "r"), {{"Root", Six("r")}}},
        {"columns in any order, others ignored, empty columns",
         "<w><entry > <id>i</id><note>x</note><tc/><WordKey>K</WordKey>t<kr >k</kr ><jp>j</jp><en>e</en><cn></cn>"
         "</entry></w>",
         {{"K", {"k", "j", "e", "", "", "i"}}}},
        {"an empty root", "<w/>", {}},
        {"a duplicated key keeps the first words",
         "<w>" + Entry("A", "first") + Entry("A", "second") + Entry("B", "b") + "</w>",
         {{"A", Six("first")}, {"B", Six("b")}},
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WordTableReader reader(c.text);
        // Without this check a refused text would go to the parser both times, and the comparison
        // below would prove nothing.
        EXPECT_TRUE(reader.Read());
        // Keys such as A and K occur in several cases and would be reported as duplicates if the
        // tables kept the previous words.
        FreshWords();
        SaveXML reading{std::vector<XMLDATANUMBER>{}, SaveLocateType::None};
        reading.InterpretWords(c.text, Word::WordUI, "Words.xml");
        // The trailing comment forces the parser, and the second table keeps both results apart.
        // The file name is the same so that the error messages can match exactly.
        reading.InterpretWords(c.text + "<!-- parsed -->", Word::Tip, "Words.xml");
        // The errors of the fast read come first, then the parser's; the duplicate case has one of
        // each, and they must be equal.
        ASSERT_EQ(reading.Errors().size(), 2 * c.errors);
        for (std::size_t error = 0; error < c.errors; ++error)
            EXPECT_EQ(reading.Errors()[error], reading.Errors()[c.errors + error]);
        // The store made fresh for this case.
        const auto& store = GlobalData::Instance().languageWords;
        for (Word table : {Word::WordUI, Word::Tip}) {
            const WordTable& words = store.at(table);
            EXPECT_EQ(words.size(), c.expected.size());
            for (const Expected& entry : c.expected) {
                const WordTable::Words* found = words.Find(entry.key);
                ASSERT_NE(found, nullptr) << entry.key;
                EXPECT_EQ(*found, entry.words) << entry.key;
            }
        }
    }
}

TEST_F(WordTableReaderTest, TheDuplicateIsReportedWithItsRow) {
    const std::string text = "<w>" + Entry("A", "a") + Entry("B", "b") + Entry("A", "c") + "</w>";
    loader.InterpretWords(text, Word::WordUI, "Dup.xml");
    ASSERT_EQ(loader.Errors().size(), 1u);
    // Rows count from 0, so the third entry is row 2.
    EXPECT_EQ(loader.Errors()[0], "Dup.xml: row 2, column \"WordKey\": the key \"A\" is duplicated");
}

// Everything else is the parser's: other XML, an entry the words cannot come from, and broken text.
TEST_F(WordTableReaderTest, OtherTextsAreLeftToTheParser) {
    struct Case {
        const char* name;
        std::string text;
    };
    const std::string a = Entry("A", "a");
    // Many of these are valid XML that the reader does not take on, such as comments, attributes
    // or spaces around the encoding's equals sign. Others are broken, such as a cut text or a
    // reference to U+110000, one past the last character. The NUL case passes its length because a
    // plain literal would end at the NUL.
    const std::vector<Case> cases{
        {"a comment", "<w><!-- c -->" + a + "</w>"},
        {"a character section", "<w>" + Entry("A", "<![CDATA[x]]>") + "</w>"},
        {"a processing instruction", "<w><?pi x?>" + a + "</w>"},
        {"a document type", "<!DOCTYPE w>\n<w>" + a + "</w>"},
        {"an attribute", "<w lang=\"x\">" + a + "</w>"},
        {"carriage returns", "<w>\r\n" + a + "</w>"},
        {"a NUL byte", std::string("<w>\0", 4) + a + "</w>"},
        {"another encoding", "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><w>" + a + "</w>"},
        {"an encoding written oddly", "<?xml version=\"1.0\" encoding = \"UTF-8\"?><w>" + a + "</w>"},
        {"a declaration after white space", " <?xml version=\"1.0\"?><w>" + a + "</w>"},
        {"UTF-16", std::string("\xFF\xFE<\0w\0/\0>\0", 8)},
        {"a missing language", "<w><entry><WordKey>A</WordKey><kr>a</kr><jp>a</jp><en>a</en><cn>a</cn><tc>a</tc>"
                               "</entry></w>"},
        {"a language twice", "<w>" + Entry("A", "a").insert(7, "<kr>x</kr>") + "</w>"},
        {"an entry in an entry", "<w>" + Entry("A", "a").insert(7, "<entry>x</entry>") + "</w>"},
        {"an element in a column", "<w>" + Entry("A", "<b>a</b>") + "</w>"},
        {"an element in an unread column", "<w>" + Entry("A", "a").insert(7, "<note><b/></note>") + "</w>"},
        {"an unknown entity", "<w>" + Entry("A", "&nbsp;") + "</w>"},
        {"a reference to no character", "<w>" + Entry("A", "&#0;") + "</w>"},
        {"a reference to a surrogate", "<w>" + Entry("A", "&#xD800;") + "</w>"},
        {"a reference past the last character", "<w>" + Entry("A", "&#x110000;") + "</w>"},
        {"a reference without its end", "<w>" + Entry("A", "&#65") + "</w>"},
        {"a key with a reference", "<w>" + Entry("&amp;", "a") + "</w>"},
        {"a key with a backslash-n", "<w>" + Entry("A\\nB", "a") + "</w>"},
        {"a name of other letters", "<w><\xC3\xA9t\xC3\xA9>" + a + "</\xC3\xA9t\xC3\xA9></w>"},
        {"mismatched tags", "<w>" + a + "</v>"},
        {"a cut text", "<w>" + a},
        {"two roots", "<w>" + a + "</w><v/>"},
        {"text after the root", "<w>" + a + "</w>x"},
        {"no root", "  "},
        {"no text", ""},
        {"not XML", "this is not a table <StageDB>"},
    };
    for (const Case& c : cases) {
        WordTableReader reader(c.text);
        EXPECT_FALSE(reader.Read()) << c.name;
    }
}

// The words of a plain text are the text's own decoded copy, held by the table; a later copied
// word is stored beside them.
TEST_F(WordTableReaderTest, TheTableHoldsTheDecodedTextInsteadOfCopies) {
    const std::string text = "<w>" + Entry("A", "a&amp;b") + "</w>";
    WordTableReader reader(text);
    ASSERT_TRUE(reader.Read());
    ASSERT_EQ(reader.entries().size(), 1u);
    // Copied before the text is taken out of the reader; its words are views into that text.
    const WordTableReader::Entry entry = reader.entries()[0];
    WordTable table;
    table.Hold(reader.TakeText(), reader.textSize());
    ASSERT_TRUE(table.Add(entry.key, entry.words));
    EXPECT_FALSE(table.Add(entry.key, Six("other")));
    EXPECT_TRUE(table.Add("B", Six("b")));
    WordTable moved = std::move(table);
    const WordTable::Words* a = moved.Find("A");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ((*a)[0], "a&b");
    // Equal addresses prove that neither Add nor moving the table copied the word.
    EXPECT_EQ((*a)[0].data(), entry.words[0].data());
    EXPECT_EQ((*moved.Find("B"))[5], "b");
}

} // namespace

} // namespace common_WordTableReaderTest
