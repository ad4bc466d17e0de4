/*
 * Holds the one-pass table reader to the results of the XML parser. Each text goes through
 * ReadPlain and, where that accepts it, through ReadParsed, and the rows must be equal cell for
 * cell; texts outside the plain form must be refused. The later tests go through SaveXML into the
 * DataManager store, where a refused text falls back to the parser. That store is shared, so it is
 * cleared before each run.
 */
#include "common/TableTextReader.h"
#include "common/DataManager.h"
#include "common/SaveXML.h"
#include "engine/core/Debug.h"
#include "engine/io/Resources.h"
#include "engine/io/TextAsset.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <string>
#include <vector>

namespace common_TableTextReaderTest {

namespace {

// Owns copies of the names and values, so rows can still be compared after the reader or the XML
// document they came from is gone.
struct Row {
    std::vector<std::pair<std::string, std::string>> cells;
    bool operator==(const Row&) const = default;
};

// The rows as the one-pass read gives them; false when it leaves the text to the parser.
bool ReadPlain(const std::string& text, std::vector<Row>& rows, const std::string& table = "Equipment") {
    // The root element is named after the table, as in "EquipmentDB" around "Equipment" rows.
    const std::string root = table + "DB";
    TableTextReader reader(text, root, table);
    // Returns before anything is added, so the caller's rows stay untouched when the text is
    // refused.
    if (!reader.Read()) return false;
    // All rows share one flat list of cells, and a span marks a row's part of it: first 3 and
    // count 3 cover cells 3, 4 and 5.
    for (const TableRow::Span& span : reader.rows()) {
        Row row;
        for (std::uint32_t cell = span.first; cell < span.first + span.count; ++cell)
            row.cells.emplace_back(reader.cells()[cell].name, reader.cells()[cell].value);
        EXPECT_EQ(span.strays, 0u);
        rows.push_back(std::move(row));
    }
    return true;
}

// The rows the XML parser gives with the loader's options, collected as the loader collects them.
std::vector<Row> ReadParsed(const std::string& text, const std::string& table = "Equipment") {
    pugi::xml_document document;
    // parse_embed_pcdata stores an element's text as the value of the element itself, and
    // parse_default drops text made of white space only. The one-pass read has to match both
    // effects.
    EXPECT_TRUE(document.load_buffer(text.data(), text.size(), pugi::parse_default | pugi::parse_embed_pcdata));
    std::vector<Row> rows;
    // Visits only children with the table's name; other elements under the root are passed over
    // here, whereas the one-pass read refuses such a text.
    for (pugi::xml_node node : document.document_element().children(table.c_str())) {
        std::vector<TableRow::Cell> cells;
        const TableRow::Span span = TableRow::Collect(node, cells);
        Row row;
        for (const TableRow::Cell& cell : cells)
            row.cells.emplace_back(cell.name, cell.value);
        // The list of cells is new for each row, so the span must cover all of it.
        EXPECT_EQ(span.count, cells.size());
        rows.push_back(std::move(row));
    }
    return rows;
}

// Builds one row with three columns in a fixed order. The values go in unescaped, so a case can
// pass references such as "&#49;2", which reads as "12", or even markup.
std::string Equipment(std::string_view index, std::string_view type = "1", std::string_view owner = "-1") {
    return "<Equipment><EquipmentIndex>" + std::string(index) + "</EquipmentIndex><EquipmentType>" + std::string(type) +
           "</EquipmentType><EquipmentOwnerIndex>" + std::string(owner) + "</EquipmentOwnerIndex></Equipment>";
}

// Plain texts: the one-pass read takes them, and its rows and cells are the parser's.
TEST(TableTextReaderTest, PlainTextsGiveTheParsersRows) {
    struct Case {
        const char* name;
        std::string text;
        std::size_t rows;
    };
    const std::string declared = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n";
    const std::vector<Case> cases{
        {"declared and indented",
         declared + "<EquipmentDB>\n  " + Equipment("0") + "\n  " + Equipment("1") + "\n</EquipmentDB>\n", 2},
        {"byte order mark, no declaration", "\xEF\xBB\xBF<EquipmentDB>" + Equipment("7") + "</EquipmentDB>", 1},
        {"entities and character references",
         "<EquipmentDB>" + Equipment("&#49;2", "&lt;&amp;&gt;&quot;&apos;", "&#x4E2D;&#x1F600;") + "</EquipmentDB>", 1},
        {"white space kept around a value, a value of white space only is none",
         "<EquipmentDB>" + Equipment(" 3 ", " \n\t ") + "</EquipmentDB>", 1},
        {"a reference to white space is a value",
         "<EquipmentDB>" + Equipment("3", "&#x20;", "&#xA;") + "</EquipmentDB>", 1},
        {"empty columns and an empty row",
         "<EquipmentDB><Equipment><EquipmentIndex/><EquipmentType></EquipmentType></Equipment><Equipment/>"
         "</EquipmentDB>",
         2},
        {"white space inside the tags",
         "<EquipmentDB ><Equipment ><EquipmentIndex >4</EquipmentIndex ></Equipment ></EquipmentDB >", 1},
        {"columns in another order, a duplicate and one more",
         "<EquipmentDB>" + Equipment("0") +
             "<Equipment><EquipmentType>2</EquipmentType><Extra>x</Extra><EquipmentIndex>5</EquipmentIndex>"
             "<EquipmentIndex>6</EquipmentIndex></Equipment></EquipmentDB>",
         2},
        {"no rows", declared + "<EquipmentDB>\n</EquipmentDB>", 0},
        {"an empty root", "<EquipmentDB/>", 0},
        {"a backslash and non-ASCII text stay as written",
         "<EquipmentDB>" + Equipment("1", "a\\nb", "\xEC\x96\xB4\xEB\x91\xA0") + "</EquipmentDB>", 1},
        {"runs of white space longer than a scanned block, at the end too",
         "<EquipmentDB>" + std::string(37, ' ') + "\n\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t" + Equipment("2") +
             std::string(16, '\n') + Equipment("3") + "</EquipmentDB>" + std::string(40, ' '),
         2},
        {"exclamation marks in texts", "<EquipmentDB>" + Equipment("1", "Go!", "!") + "</EquipmentDB>", 1},
        {"values longer than a block, a reference after plain text in one",
         "<EquipmentDB>" + Equipment(std::string(40, '7'), "0123456789abcdef&amp;0123456789", std::string(16, 'x')) +
             "</EquipmentDB>",
         1},
    };
    for (const Case& c : cases) {
        std::vector<Row> plain;
        // Stops at a refused text, since there would be no rows to compare.
        ASSERT_TRUE(ReadPlain(c.text, plain)) << c.name;
        // The number of rows is checked against the case as well, because two readers that lost
        // the same row would still agree with each other.
        EXPECT_EQ(plain.size(), c.rows) << c.name;
        EXPECT_EQ(plain, ReadParsed(c.text)) << c.name;
    }
}

// Every shipped table is plain, and read cell for cell as the parser reads it.
TEST(TableTextReaderTest, ShippedTablesAreReadAsTheParserReadsThem) {
    engine::test::TestWorld world;
    for (XMLDATANUMBER kind : SaveXML::ShippedTables()) {
        // The name of the kind serves both as the resource's file name and as the name of the row
        // element.
        const std::string table(ToString(kind));
        const auto asset = engine::Resources::Load<engine::TextAsset>(SaveXML::ResourceFolder + table);
        ASSERT_TRUE(asset) << table;
        std::vector<Row> plain;
        ASSERT_TRUE(ReadPlain(asset->text, plain, table)) << table;
        // Two empty results would compare equal, so an empty table has to fail here.
        EXPECT_FALSE(plain.empty()) << table;
        EXPECT_EQ(plain, ReadParsed(asset->text, table)) << table;
    }
}

// Anything else is left to the parser, which reads it by its rules or names what is wrong.
TEST(TableTextReaderTest, OtherTextsAreLeftToTheParser) {
    const std::string row = Equipment("0");
    // Each text departs from the plain form in one respect. The NUL case passes the length 14,
    // which is the 13 characters of the root tag plus the NUL, because a string built from the
    // bare literal would end before that byte.
    const std::vector<std::pair<const char*, std::string>> cases{
        {"another root", "<StageDB>" + row + "</StageDB>"},
        {"another element under the root", "<EquipmentDB>" + row + "<Other/></EquipmentDB>"},
        {"an attribute on a row", "<EquipmentDB><Equipment a=\"1\"><EquipmentIndex>0</EquipmentIndex></Equipment>"
                                  "</EquipmentDB>"},
        {"an attribute on the root", "<EquipmentDB v=\"1\">" + row + "</EquipmentDB>"},
        {"a comment", "<EquipmentDB><!-- c -->" + row + "</EquipmentDB>"},
        {"a comment after the root", "<EquipmentDB>" + row + "</EquipmentDB><!-- c -->"},
        {"a CDATA section", "<EquipmentDB>" + Equipment("<![CDATA[1]]>") + "</EquipmentDB>"},
        {"a processing instruction", "<EquipmentDB><?pi x?>" + row + "</EquipmentDB>"},
        {"a document type", "<!DOCTYPE EquipmentDB><EquipmentDB>" + row + "</EquipmentDB>"},
        {"an element inside a column", "<EquipmentDB>" + Equipment("<b>1</b>") + "</EquipmentDB>"},
        {"text beside the columns",
         "<EquipmentDB><Equipment>x<EquipmentIndex>0</EquipmentIndex></Equipment></EquipmentDB>"},
        {"text after a column",
         "<EquipmentDB><Equipment><EquipmentIndex>0</EquipmentIndex>x</Equipment></EquipmentDB>"},
        {"text between the rows", "<EquipmentDB>" + row + "x" + row + "</EquipmentDB>"},
        {"a carriage return", "<EquipmentDB>\r\n" + row + "</EquipmentDB>"},
        {"an unknown entity", "<EquipmentDB>" + Equipment("&nbsp;") + "</EquipmentDB>"},
        {"another encoding", "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><EquipmentDB>" + row + "</EquipmentDB>"},
        {"a second root", "<EquipmentDB>" + row + "</EquipmentDB><EquipmentDB/>"},
        {"an unclosed row", "<EquipmentDB><Equipment><EquipmentIndex>0</EquipmentIndex></EquipmentDB>"},
        {"a mismatched column end", "<EquipmentDB><Equipment><EquipmentIndex>0</EquipmentType></Equipment>"
                                    "</EquipmentDB>"},
        {"no root", ""},
        {"cut short", "<EquipmentDB>" + row},
        {"a NUL byte", std::string("<EquipmentDB>\0", 14) + row + "</EquipmentDB>"},
    };
    for (const auto& [name, text] : cases) {
        std::vector<Row> plain;
        EXPECT_FALSE(ReadPlain(text, plain)) << name;
    }
}

class TableColumnsTest : public ::testing::Test {
protected:
    // Returns a value only so that it can initialize a member; the tests also call it to empty the
    // store between runs.
    static bool FreshTables() {
        DataManager::Instance().Clear();
        return true;
    }
    // Members are built in the order they are declared, so the store is emptied before the test
    // world is created.
    bool fresh = FreshTables();
    engine::test::TestWorld world;
};

// The columns are found once per table by their place in the row before; a row that lists them
// otherwise, or lacks one, is still read by name and reported with its row and column, by the
// one-pass read and by the parser alike (a comment after the root sends the text to the parser).
TEST_F(TableColumnsTest, RowsListingTheirColumnsOtherwiseAreReadByName) {
    // Messages count rows from 0: row 0 sets the usual order, row 1 changes it, row 2 lacks
    // EquipmentIndex and row 3 returns to the usual order.
    const std::string rows =
        Equipment("10", "1", "-1") +
        "<Equipment><EquipmentOwnerIndex>3</EquipmentOwnerIndex><EquipmentIndex>11</EquipmentIndex>"
        "<EquipmentType>2</EquipmentType></Equipment>" +
        "<Equipment><EquipmentType>0</EquipmentType><EquipmentOwnerIndex>4</EquipmentOwnerIndex></Equipment>" +
        Equipment("12", "0", "5");
    // The first run has no suffix and stays with the one-pass read; the second has the comment
    // that hands the same rows to the parser.
    for (const std::string& after : {std::string(), std::string("<!-- parsed -->")}) {
        FreshTables();
        SaveXML tables{std::vector<XMLDATANUMBER>{XMLDATANUMBER::Equipment}, SaveLocateType::None};
        tables.Interpret("<EquipmentDB>" + rows + "</EquipmentDB>" + after, 0, "Equipment.xml");
        const auto& list = *DataManager::Instance().equipmentInfos;
        // Four rows go in and three come out: the one without its index is left out, and the next
        // takes its position in the list.
        ASSERT_EQ(list.size(), 3u) << after;
        EXPECT_EQ(list[0]->itemIndex, 10) << after;
        EXPECT_EQ(list[1]->itemIndex, 11) << after;
        // Read by place alone, the owner of this row would be its third cell, the type 2, instead
        // of 3.
        EXPECT_EQ(list[1]->ownerIndex, 3) << after;
        EXPECT_EQ(list[2]->itemIndex, 12) << after;
        EXPECT_EQ(list[2]->ownerIndex, 5) << after;
        ASSERT_EQ(tables.Errors().size(), 1u) << after;
        EXPECT_EQ(tables.Errors()[0], "Equipment.xml: row 2, column \"EquipmentIndex\": the column is missing")
            << after;
    }
}

// The one pass reads rows into the store as it goes; a text it finds not plain part way (here at a
// comment or at its broken end) is read by the parser alone: the rows and messages are the
// parser's, each once, and a text the parser cannot read either leaves the store as it was.
TEST_F(TableColumnsTest, ATextFoundNotPlainPartWayIsTheParsersAlone) {
    // Only the middle row is bad, so a read that gets through gives 1 and 3 and one message about
    // row 1.
    const std::string broken = Equipment("1") + Equipment("x") + Equipment("3");
    struct Case {
        const char* name;
        std::string text;
        // The indexes expected in the store after the second read. An empty errors list stands for
        // a text that the parser cannot read either.
        std::vector<int> indexes;
        std::vector<std::string> errors;
    };
    const std::vector<Case> cases{
        {"a comment after the rows",
         "<EquipmentDB>" + broken + "<!-- late --></EquipmentDB>",
         {1, 3},
         {"Equipment.xml: row 1, column \"EquipmentIndex\": \"x\" is not an integer"}},
        {"a comment after the root",
         "<EquipmentDB>" + broken + "</EquipmentDB><!-- late -->",
         {1, 3},
         {"Equipment.xml: row 1, column \"EquipmentIndex\": \"x\" is not an integer"}},
        {"cut short", "<EquipmentDB>" + broken + "<Equipment>", {9}, {}},
    };
    for (const Case& c : cases) {
        FreshTables();
        SaveXML tables{std::vector<XMLDATANUMBER>{XMLDATANUMBER::Equipment}, SaveLocateType::None};
        // Puts a known row 9 into the store first. A second read that succeeds replaces it, while
        // one that fails must leave it there.
        tables.Interpret("<EquipmentDB>" + Equipment("9") + "</EquipmentDB>", 0, "Equipment.xml");
        ASSERT_FALSE(tables.hasError()) << c.name;
        tables.Interpret(c.text, 0, "Equipment.xml");
        std::vector<int> indexes;
        for (const auto& info : *DataManager::Instance().equipmentInfos)
            indexes.push_back(info->itemIndex);
        // Rows stored by the one pass before it gave up would show here as duplicates, such as 1,
        // 3, 1, 3.
        EXPECT_EQ(indexes, c.indexes) << c.name;
        if (c.errors.empty()) {
            // Only the parser's message, naming the file; no row was reported.
            ASSERT_EQ(tables.Errors().size(), 1u) << c.name;
            EXPECT_NE(tables.Errors()[0].find("Equipment.xml"), std::string::npos) << tables.Errors()[0];
            // The one pass meets the bad "x" row before the cut end, so its message about row 1
            // must have been dropped along with its rows.
            EXPECT_EQ(tables.Errors()[0].find("row 1"), std::string::npos) << tables.Errors()[0];
        } else {
            EXPECT_EQ(tables.Errors(), c.errors) << c.name;
        }
    }
}

} // namespace

} // namespace common_TableTextReaderTest
