/*
 * Pins down the exact text the JSON writer produces, from single variables to nested containers.
 * Cells are built in memory, passed through Write to the shared converter and compared character
 * by character, so a change in spacing, order, number format or escaping shows up here. The reader
 * tests depend on several of these forms, such as 1E+20 for a large float.
 */
#include "Runtime/DB/BoolVariable.h"
#include "Runtime/DB/ColorVariable.h"
#include "Runtime/DB/EnumVariable.h"
#include "Runtime/DB/FloatVariable.h"
#include "Runtime/DB/IntVariable.h"
#include "Runtime/DB/JsonConvertor.h"
#include "Runtime/DB/ListContainer.h"
#include "Runtime/DB/MutableDictionaryContainer.h"
#include "Runtime/DB/MutableListContainer.h"
#include "Runtime/DB/ObjectContainer.h"
#include "Runtime/DB/RecordContainer.h"
#include "Runtime/DB/StringVariable.h"
#include "Runtime/DB/VectorIntVariable.h"

#include <gtest/gtest.h>

#include <memory>

namespace Runtime_DB_JsonWriterTest {

using namespace KesDB;
using namespace KesDB::Container;
using namespace KesDB::Variable;
using KesUtil::Json::JsonConvertor;

enum class Door { Open = 0, Closed = 1 };

} // namespace Runtime_DB_JsonWriterTest

// An explicit specialization has to stand in a namespace that encloses the template's own, so the
// test namespace is closed before it and reopened after it. It must also come before the first use
// of EnumVariable<Door>.
template <> struct KesDB::Variable::EnumNames<Runtime_DB_JsonWriterTest::Door> {
    static const EnumInfo& Info() {
        // Built on the first call and kept for the whole run, so the returned reference stays
        // valid. The numbers must match those of Door, or Closed would be written under another
        // name.
        static const EnumInfo info({{"Open", 0}, {"Closed", 1}});
        return info;
    }
};

namespace Runtime_DB_JsonWriterTest {

namespace {

std::string Write(const IDataBase& cell) {
    return JsonConvertor::GetInstance().ToFormattedString(cell);
}

// The order of the pairs becomes the column order, and so the key order in the expected texts.
std::shared_ptr<RecordContainer> Row(int id, const std::string& name, bool on) {
    return std::make_shared<RecordContainer>(std::vector<std::pair<std::string, CellPtr>>{
        {"id", std::make_shared<IntVariable>(id)},
        {"name", std::make_shared<StringVariable>(name)},
        {"on", std::make_shared<BoolVariable>(on)},
    });
}

// Numbers and booleans go out bare, while vectors, colours and enum names are quoted like strings.
// 100.0f is written without a dot, so an untyped read makes it an Int. Quotes and backslashes are
// escaped, but a line break goes out raw. In the colour, 0.5 of 255 is 127.5 and is written as
// 128, hex 80.
TEST(JsonWriterTest, VariablesWriteBareOrQuoted) {
    struct Case {
        std::shared_ptr<IDataBase> cell;
        const char* text;
    };
    const Case cases[] = {
        {std::make_shared<IntVariable>(7), "7"},
        {std::make_shared<IntVariable>(-7), "-7"},
        {std::make_shared<FloatVariable>(0.5f), "0.5"},
        {std::make_shared<FloatVariable>(100.0f), "100"},
        {std::make_shared<FloatVariable>(1e20f), "1E+20"},
        {std::make_shared<BoolVariable>(true), "true"},
        {std::make_shared<StringVariable>("say \"hi\""), R"("say \"hi\"")"},
        {std::make_shared<StringVariable>(""), R"("")"},
        {std::make_shared<StringVariable>("a\nb"), "\"a\nb\""},
        {std::make_shared<StringVariable>(R"(C:\temp\n)"), R"("C:\\temp\\n")"},
        {std::make_shared<VectorIntVariable>(3, 4), R"("3,4")"},
        {std::make_shared<ColorVariable>(1.0f, 0.5f, 0.0f, 1.0f), R"("#FF8000FF")"},
        {std::make_shared<EnumVariable<Door>>(Door::Closed), R"("Closed")"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Write(*c.cell), c.text) << c.text;
}

// Containers write their cells recursively, and a typed list of records gives the same plain array
// form as an untyped list.
TEST(JsonWriterTest, ContainersWriteWithoutWhiteSpaceInInsertionOrder) {
    EXPECT_EQ(Write(*Row(7, "a", true)), R"({"id":7,"name":"a","on":true})");

    MutableListContainer list;
    list.Add(std::make_shared<IntVariable>(1));
    list.Add(std::make_shared<FloatVariable>(2.5f));
    list.Add(std::make_shared<StringVariable>("x"));
    EXPECT_EQ(Write(list), R"([1,2.5,"x"])");

    MutableDictionaryContainer dictionary;
    auto inner = std::make_shared<MutableListContainer>();
    inner->Add(std::make_shared<IntVariable>(1));
    inner->Add(std::make_shared<IntVariable>(2));
    dictionary.Add("a", inner);
    auto nested = std::make_shared<MutableDictionaryContainer>();
    nested->Add("c", std::make_shared<StringVariable>("d"));
    dictionary.Add("b", nested);
    EXPECT_EQ(Write(dictionary), R"({"a":[1,2],"b":{"c":"d"}})");

    ListContainer<RecordContainer> rows;
    rows.Add(Row(1, "a", true));
    rows.Add(Row(2, "b", false));
    EXPECT_EQ(Write(rows), R"([{"id":1,"name":"a","on":true},{"id":2,"name":"b","on":false}])");
}

TEST(JsonWriterTest, EmptyContainers) {
    EXPECT_EQ(Write(RecordContainer()), "{}");
    EXPECT_EQ(Write(MutableDictionaryContainer()), "{}");
    EXPECT_EQ(Write(DictionaryContainer<IntVariable>()), "{}");
    EXPECT_EQ(Write(MutableListContainer()), "[]");
    EXPECT_EQ(Write(ListContainer<IntVariable>()), "[]");
}

// An ObjectContainer's content has no text form, so its 5 is lost and it looks like an absent
// cell. The keys are still written, which keeps the columns after them in place.
TEST(JsonWriterTest, NoneAndObjectCellsWriteNull) {
    RecordContainer record;
    record.Add("gone", nullptr);
    record.Add("object", std::make_shared<ObjectContainer<int>>(5));
    record.Add("after", std::make_shared<IntVariable>(1));
    EXPECT_EQ(Write(record), R"({"gone":null,"object":null,"after":1})");
    MutableListContainer list;
    list.Add(nullptr);
    EXPECT_EQ(Write(list), "[null]");
}

// Escaping covers string values, not keys. The reader ends a key at the first quote after its
// start, so a key holding a quote does not come back whole.
TEST(JsonWriterTest, KeysAreWrittenUnescaped) {
    RecordContainer record;
    record.Add("a\"b", std::make_shared<IntVariable>(1));
    EXPECT_EQ(Write(record), "{\"a\"b\":1}");
}

TEST(JsonWriterTest, ToStringOfContainersIsTheirText) {
    EXPECT_EQ(Row(1, "a", false)->ToString(), R"({"id":1,"name":"a","on":false})");
    MutableListContainer list;
    EXPECT_EQ(list.ToString(), "[]");
    // ToString of a variable gives the bare value, whereas the writer puts quotes around the same
    // 3,4.
    EXPECT_EQ(VectorIntVariable(3, 4).ToString(), "3,4");
}

} // namespace

} // namespace Runtime_DB_JsonWriterTest
