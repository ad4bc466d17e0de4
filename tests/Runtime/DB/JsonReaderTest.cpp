/*
 * Pins down how JSON text becomes cells, including the reader's departures from strict JSON. Text
 * enters through the converter, which picks a new cell's kind from the text, or through a
 * container, which reads into cells it already has and adds the others. BuildVariable and
 * BuildListContainer move a caller-owned counter along the text and throw on failure, while
 * ParseJson on a record reports failure as false. The counter is the start position as well as the
 * result, so it is set to 0 before a new text.
 */
#include "Runtime/DB/BoolVariable.h"
#include "Runtime/DB/Exceptions.h"
#include "Runtime/DB/FloatVariable.h"
#include "Runtime/DB/IntVariable.h"
#include "Runtime/DB/JsonConvertor.h"
#include "Runtime/DB/ListContainer.h"
#include "Runtime/DB/MutableDictionaryContainer.h"
#include "Runtime/DB/MutableListContainer.h"
#include "Runtime/DB/RecordContainer.h"
#include "Runtime/DB/StringVariable.h"
#include "engine/core/Debug.h"

#include <gtest/gtest.h>

#include <memory>

namespace Runtime_DB_JsonReaderTest {

using namespace KesDB;
using namespace KesDB::Container;
using namespace KesDB::Variable;
using KesUtil::Json::JsonConvertor;

namespace {

// Returns the shared converter by reference, so the tests work on one instance and must not rely
// on state left in it.
JsonConvertor& Reader() {
    return JsonConvertor::GetInstance();
}

// Mutes the reader's log lines for texts that are meant to fail.
struct QuietLog {
    QuietLog() { engine::Debug::SetEcho(false); }
    // Runs also when a fatal assertion leaves the test early, so later tests get their log lines
    // back. It switches echo on instead of restoring the former state, so nested guards would end
    // the muting too soon.
    ~QuietLog() { engine::Debug::SetEcho(true); }
};

TEST(JsonReaderTest, NewCellKindFollowsTheText) {
    struct Case {
        const char* text;
        DataType type;
        const char* value;
    };
    const Case cases[] = {
        {"12", DataType::Int, "12"},
        {"-3", DataType::Int, "-3"},
        {"1.5", DataType::Float, "1.5"},
        {".5", DataType::Float, "0.5"},
        {"-.5", DataType::Float, "-0.5"},
        {"1e5", DataType::Int, "15"},
        {"+1.5", DataType::Int, "1"},
        {"True", DataType::Bool, "true"},
        {"FALSE", DataType::Bool, "false"},
        {"true", DataType::Bool, "true"},
        {"\"x\"", DataType::String, "x"},
        {" \t\n7", DataType::Int, "7"},
        {"\"a\\nb\"", DataType::String, "a\nb"},
        {"\"ab\\n\"", DataType::String, "ab\n"},
        {"\"\\u0041\"", DataType::String, "u0041"},
        {"\"a\\\\b\"", DataType::String, "a\\b"},
        {"\"tab\\tq\\\"\"", DataType::String, "tab\tq\""},
        {"\"raw\nline\"", DataType::String, "raw\nline"},
    };
    for (const auto& c : cases) {
        CellPtr cell = Reader().BuildVariable(c.text);
        // A null cell is a legal result for some texts, so the fatal check has to come before the
        // cell is used.
        ASSERT_NE(cell, nullptr) << c.text;
        EXPECT_EQ(cell->Type(), c.type) << c.text;
        EXPECT_EQ(cell->AsVariable()->AsString(), c.value) << c.text;
    }
}

// The counter moves by four whatever the length of the text. For "n" it ends at 4, past a text of
// one character, so a caller must compare it with the length before using it as an index.
TEST(JsonReaderTest, AnyValueStartingWithNIsNullAndSkipsFourCharacters) {
    for (const char* text : {"null", "nope", "n"}) {
        int counter = 0;
        EXPECT_EQ(Reader().BuildVariable(text, counter), nullptr) << text;
        EXPECT_EQ(counter, 4) << text;
    }
}

// "1E+20" is the form the writer gives a large float, yet it fails here because the cell kind has
// to be chosen from the text alone. LargeFloatReadsBackOnlyIntoAFloatColumn shows the typed way to
// read it.
TEST(JsonReaderTest, BareValuesThatTheirCellCannotParseFail) {
    for (const char* text : {"t", "1E+20", "1e-5", "abc"}) {
        EXPECT_ANY_THROW(Reader().BuildVariable(text)) << text;
    }
}

TEST(JsonReaderTest, RecordTextReadsIntoAnEmptyRecordInOrder) {
    RecordContainer record;
    int notifications = 0;
    record.SetOnChangedValueActions([&](IRecordContainer&, const std::string& message) {
        ++notifications;
        EXPECT_EQ(message, "");
    });
    ASSERT_TRUE(record.ParseJson(R"({"id":7,"name":"a","on":true})"));
    EXPECT_EQ(record.Keys(), (std::vector<std::string>{"id", "name", "on"}));
    EXPECT_EQ(record.Get("id")->Type(), DataType::Int);
    EXPECT_EQ(record.GetValue<StringVariable>("name")->AsString(), "a");
    EXPECT_TRUE(record.GetValue<BoolVariable>("on")->AsBool());
    // Three columns were added but the record reports once, with an empty message, so a listener
    // cannot tell from it which column changed.
    EXPECT_EQ(notifications, 1);
}

// Code that holds a pointer to a column's cell keeps seeing current values after a parse, because
// the cell is updated and not swapped. Its subscribers hear of the new value once, and the two
// unknown keys become additional columns.
TEST(JsonReaderTest, PresentColumnsReadInPlace) {
    RecordContainer record;
    auto id = std::make_shared<IntVariable>(1);
    record.AddManagedColumn("id", id);
    int calls = 0;
    id->Subscribe([&](IVariableReadOnly&) { ++calls; }, false);
    ASSERT_TRUE(record.ParseJson(R"({"id":7,"name":"a","on":true})"));
    EXPECT_EQ(record.Get("id"), id);
    EXPECT_EQ(id->AsInt(), 7);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(record.Count(), 3);
}

// With a column present, its own type decides how the value is read, not the quotes: 12 becomes
// the text "12", and "12" becomes the number 12. A bare null does not clear a string column but is
// stored as the four letters.
TEST(JsonReaderTest, PresentColumnsTakeWhateverValueStandsThere) {
    auto text = std::make_shared<StringVariable>("old");
    auto number = std::make_shared<IntVariable>();
    RecordContainer record({{"s", text}, {"i", number}});
    ASSERT_TRUE(record.ParseJson(R"({"s":12,"i":"12"})"));
    EXPECT_EQ(text->AsString(), "12");
    EXPECT_EQ(number->AsInt(), 12);
    ASSERT_TRUE(record.ParseJson(R"({"s":null})"));
    EXPECT_EQ(text->AsString(), "null");
}

// A backslash does not protect a quote inside a key, unlike in a string value. The key therefore
// ends after k and the backslash, the leftover up to the colon is passed over, and 5 is still read
// as the value.
TEST(JsonReaderTest, KeyBeforeAnEscapedQuoteEndsAtThatQuote) {
    RecordContainer record;
    ASSERT_TRUE(record.ParseJson(R"({"k\"x":5})"));
    EXPECT_EQ(record.Keys(), (std::vector<std::string>{"k\\"}));
    EXPECT_EQ(record.Get("k\\")->AsVariable()->AsInt(), 5);
}

TEST(JsonReaderTest, WhiteSpaceOnlyContainersAreEmpty) {
    RecordContainer record;
    EXPECT_TRUE(record.ParseJson("{ \t\n}"));
    EXPECT_EQ(record.Count(), 0);
    MutableListContainer list;
    int counter = 0;
    list.BuildVariable("[ \n ]", counter, Reader());
    EXPECT_EQ(list.Count(), 0);
    // The text has five characters, so 5 means the counter stands just past the closing bracket.
    EXPECT_EQ(counter, 5);
}

TEST(JsonReaderTest, BlankBeforeAnArrayElementIsPassedOver) {
    MutableListContainer list;
    int counter = 0;
    list.BuildVariable("[1, 2]", counter, Reader());
    ASSERT_EQ(list.Count(), 2);
    EXPECT_EQ(list.Get(1)->Type(), DataType::Int);
    EXPECT_EQ(list.Get(1)->AsVariable()->AsInt(), 2);
}

// A carriage return after a value is taken as the end of the object, and this counts as success: b
// is dropped without an error. Texts with such line ends can thus lose members.
TEST(JsonReaderTest, CarriageReturnIsNoWhiteSpaceAndEndsTheMemberList) {
    RecordContainer record;
    ASSERT_TRUE(record.ParseJson("{\"a\":\"x\"\r,\"b\":2}"));
    EXPECT_EQ(record.Keys(), (std::vector<std::string>{"a"}));

    MutableDictionaryContainer dictionary;
    int counter = 0;
    dictionary.BuildVariable("{\"a\":\"x\"\r,\"b\":2}", counter, Reader());
    EXPECT_EQ(dictionary.Keys(), (std::vector<std::string>{"a"}));
    // The carriage return has index 8, so the counter stops right behind it and the rest of the
    // text stays unread.
    EXPECT_EQ(counter, 9);
}

// A list accepts the end of the text in place of its closing bracket. Objects are stricter: the
// record case {"a":1 in FixedErrorMessages throws.
TEST(JsonReaderTest, TextEndingInsideAnArrayKeepsTheElementsRead) {
    MutableListContainer list;
    int counter = 0;
    list.BuildVariable("[1,2", counter, Reader());
    EXPECT_EQ(list.Count(), 2);
}

// The messages are compared in full because they differ by entry point: the same text "x" gives a
// different message in four readers. Changing the wording in one of them breaks its row here.
TEST(JsonReaderTest, FixedErrorMessages) {
    QuietLog quiet;
    struct Case {
        const char* text;
        const char* message;
        int reader;
    };
    // Selects the entry point for a row; the switch below needs a case for each name, or the row
    // ends in "no error for".
    enum { Value, Record, Untyped, Typed, List, ListBuilder, StringVar };
    const Case cases[] = {
        {"  ", "not found value", Value},
        {"\"abc", "fail find last \"", Value},
        {"\"abc\\", "fail find last \"", Value},
        {"{", "fail find } at BuildModelContainer", Record},
        {"{ x", "not found start char", Record},
        {"{\"ab", "not found last \"", Record},
        {"abc", "fail find { at BuildModelContainer", Record},
        {"{\"a\":1", "fail find } at BuildModelContainer", Record},
        {"x", "fail find { BuildMutableDictionaryContainer", Untyped},
        {"x", "fail find { at BuildDictionaryContainer", Typed},
        {"x", "fail find [", List},
        {"x", "BuildListContainer fail find [", ListBuilder},
        {"[", "not found value", ListBuilder},
        {"\"unterminated", "fail find last \"", StringVar},
    };
    for (const auto& c : cases) {
        int counter = 0;
        try {
            switch (c.reader) {
            case Value:
                Reader().BuildVariable(c.text, counter);
                break;
            case Record:
                // A fresh temporary for each row keeps cells left by a failed read out of the next
                // one.
                RecordContainer().BuildVariable(c.text, counter, Reader());
                break;
            case Untyped:
                MutableDictionaryContainer().BuildVariable(c.text, counter, Reader());
                break;
            case Typed:
                DictionaryContainer<IntVariable>().BuildVariable(c.text, counter, Reader());
                break;
            case List:
                MutableListContainer().BuildVariable(c.text, counter, Reader());
                break;
            case ListBuilder:
                Reader().BuildListContainer(c.text, counter);
                break;
            case StringVar:
                StringVariable().BuildVariable(c.text, counter, Reader());
                break;
            }
            // Reached only when the call did not throw. The failure is not fatal, so the remaining
            // rows still run.
            ADD_FAILURE() << "no error for " << c.text;
        } catch (const SystemException& error) {
            EXPECT_STREQ(error.what(), c.message) << c.text;
        }
    }
}

// The search for the opening brace runs through all six letters of "secret", so position and
// length are both 6. The capture receives the line although echo is off, and the text itself must
// stay out of the log because it may hold private data.
TEST(JsonReaderTest, ObjectReadersLogThePositionAndLengthButNeverTheTextBeforeFailing) {
    QuietLog quiet;
    engine::LogCapture capture;
    RecordContainer record;
    EXPECT_FALSE(record.ParseJson("secret"));
    EXPECT_TRUE(capture.Contains("_counter = 6 / jsonLen = 6"));
    EXPECT_FALSE(capture.Contains("secret"));
}

// Nothing is asserted about the results: the test passes when no text crashes the reader or lets
// an unexpected exception out. ParseJson and CreateFromJson stand outside the try blocks, so they
// have to handle failures themselves.
TEST(JsonReaderTest, TruncatedTextsFailWithoutReadingPastTheEnd) {
    QuietLog quiet;
    const char* texts[] = {"{\"a\":n", "{\"a\":",  "{\"a\"", "{\"a\":\"b", "{\"a\":\"b\\", "[", "[\"",        "[n",
                           "{\"a\":[", "{\"a\":{", "\\",     "{\"a\":1,",  "[1,",          "n", "{\"a\":tru", "[\\"};
    for (const char* text : texts) {
        RecordContainer record;
        record.ParseJson(text);
        auto dictionary = MutableDictionaryContainer::CreateFromJson(text);
        MutableListContainer list;
        int counter = 0;
        try {
            list.BuildVariable(text, counter, Reader());
        } catch (const std::exception&) {
        }
        // The previous call may have moved the counter before throwing, so it goes back to 0 for
        // the next entry point.
        counter = 0;
        try {
            Reader().BuildVariable(text, counter);
        } catch (const std::exception&) {
        }
        counter = 0;
        try {
            Reader().BuildListContainer(text, counter);
        } catch (const std::exception&) {
        }
    }
}

// An IntVariable cannot take "abc", so a new string cell replaces it under the same key. The key
// keeps its place before z and no added-row callback fires, so a listener counting rows stays
// right, but a pointer to the old cell no longer leads to the dictionary's value.
TEST(JsonReaderTest, UntypedDictionaryReplacesACellThatCannotReadTheValue) {
    MutableDictionaryContainer dictionary;
    auto number = std::make_shared<IntVariable>(1);
    dictionary.Add("a", number);
    dictionary.Add("z", std::make_shared<IntVariable>(2));
    int added = 0;
    dictionary.SetOnAddedRowActions([&](const std::string&, const CellPtr&) { ++added; });
    ASSERT_TRUE(dictionary.ParseJson(R"({"a":"abc"})", true));
    EXPECT_EQ(dictionary.Keys(), (std::vector<std::string>{"a", "z"}));
    auto replaced = std::dynamic_pointer_cast<StringVariable>(dictionary.Get("a"));
    ASSERT_NE(replaced, nullptr);
    EXPECT_EQ(replaced->AsString(), "abc");
    EXPECT_EQ(added, 0);
}

// BuildVariable empties the list first and announces it: two removals, one clear, then three
// additions. MergeFromJson instead writes into the cells by index and does not grow the list.
TEST(JsonReaderTest, TypedListIsRebuiltAndMergeUpdatesByIndex) {
    ListContainer<IntVariable> list;
    list.Add(std::make_shared<IntVariable>(5));
    list.Add(std::make_shared<IntVariable>(6));
    int removed = 0, cleared = 0, added = 0;
    list.SubscribeOnRemoved([&](const std::shared_ptr<IntVariable>&) { ++removed; });
    list.SubscribeOnClearedValueActions([&] { ++cleared; });
    list.SubscribeOnAdded([&](const std::shared_ptr<IntVariable>&) { ++added; });
    int counter = 0;
    list.BuildVariable("[1,2,3]", counter, Reader());
    EXPECT_EQ(removed, 2);
    EXPECT_EQ(cleared, 1);
    EXPECT_EQ(added, 3);
    EXPECT_EQ(list.ToString(), "[1,2,3]");

    ListContainer<IntVariable> two;
    auto first = std::make_shared<IntVariable>(0);
    two.Add(first);
    two.Add(std::make_shared<IntVariable>(0));
    EXPECT_THROW(two.MergeFromJson("[1,2,3]"), ArgumentOutOfRangeException);
    // The third value has no cell, and the exception comes after the first two were written. The
    // merge is not rolled back, so a caller that catches the error finds a partly updated list.
    EXPECT_EQ(two.ToString(), "[1,2]");
    EXPECT_EQ(two.Get(0), first);
}

TEST(JsonReaderTest, ListBuilderPicksTheElementTypeFromTheFirstElement) {
    struct Case {
        const char* text;
        const char* written;
    };
    const Case cases[] = {
        {"[1,2]", "[1,2]"}, {"[1.5,2]", "[1.5,2]"},         {"[\"a\",\"b\"]", "[\"a\",\"b\"]"}, {"[true]", "[true]"},
        {"[[1]]", "[[1]]"}, {"[{\"a\":1}]", "[{\"a\":1}]"}, {"[null,1]", "[null,1]"},           {"[]", "[]"}};
    for (const auto& c : cases) {
        int counter = 0;
        CellPtr list = Reader().BuildListContainer(c.text, counter);
        ASSERT_NE(list, nullptr) << c.text;
        EXPECT_EQ(Reader().ToFormattedString(*list), c.written) << c.text;
    }
    // The written text cannot show the list's type, since a mixed list would also give [1,2]; the
    // cast checks that an integer first element yields a list of IntVariable.
    int counter = 0;
    EXPECT_NE(std::dynamic_pointer_cast<ListContainer<IntVariable>>(Reader().BuildListContainer("[1,2]", counter)),
              nullptr);
}

// The column's type settles how 1E+20 is read. Without a column the record has to choose a cell
// from the text, and the parse returns false.
TEST(JsonReaderTest, LargeFloatReadsBackOnlyIntoAFloatColumn) {
    auto real = std::make_shared<FloatVariable>(1e20f);
    RecordContainer written({{"f", real}});
    auto copy = std::make_shared<FloatVariable>();
    RecordContainer typed({{"f", copy}});
    ASSERT_TRUE(typed.ParseJson(written.ToString()));
    EXPECT_EQ(copy->AsFloat(), 1e20f);
    RecordContainer untyped;
    EXPECT_FALSE(untyped.ParseJson(written.ToString()));
}

TEST(JsonReaderTest, WriteReadWriteGivesTheSameText) {
    const char* texts[] = {
        R"({"id":7,"name":"a","on":true})",
        R"({"a":[1,2.5,"x",null,[true,false],{}],"b":{"c":"d","e":{"f":-3}}})",
        R"({"path":"C:\\dir\\new","quote":"say \"hi\"","tab":"\t","empty":""})",
        R"({"gone":null,"after":1})",
    };
    for (const char* text : texts) {
        RecordContainer record;
        ASSERT_TRUE(record.ParseJson(text)) << text;
        std::string written = record.ToString();
        RecordContainer again;
        ASSERT_TRUE(again.ParseJson(written)) << written;
        // The second text is compared with the first written one, not with the input, so the test
        // asks for a stable form and not for the input's own spelling.
        EXPECT_EQ(again.ToString(), written);
    }
}

} // namespace

} // namespace Runtime_DB_JsonReaderTest
