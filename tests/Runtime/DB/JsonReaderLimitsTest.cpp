// The reader on hostile texts: objects that repeat their keys level after level, and nesting past
// the depth cap.
#include "Runtime/DB/DictionaryContainer.h"
#include "Runtime/DB/IntVariable.h"
#include "Runtime/DB/JsonConvertor.h"
#include "Runtime/DB/JsonReadSession.h"
#include "Runtime/DB/ListContainer.h"
#include "Runtime/DB/MutableDictionaryContainer.h"
#include "Runtime/DB/MutableListContainer.h"
#include "Runtime/DB/RecordContainer.h"
#include "Runtime/DB/StoreTestWorld.h"
#include "Runtime/DB/StringVariable.h"
#include "Runtime/DB/SystemException.h"
#include "Runtime/DB/TableContainer.h"
#include "engine/core/Debug.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace Runtime_DB_JsonReaderLimitsTest {

using namespace KesDB;
using namespace KesDB::Container;
using namespace KesDB::Variable;
using KesUtil::Json::JsonConvertor;
using KesUtil::Json::JsonReadSession;

namespace {

std::string Repeat(const std::string& piece, int count) {
    std::string text;
    for (int i = 0; i < count; ++i)
        text += piece;
    return text;
}

// Each level holds an empty object under a and then a again, whose present cell reads the next
// level in place; the untyped dictionary rebuilds a cell wherever that fails.
std::string RepeatedKeys(int levels, const std::string& innermost) {
    return Repeat(R"({"a":{},"a":)", levels) + innermost;
}

void ReadTable(TableContainer<RecordContainer>& table, const std::string& text) {
    int counter = 0;
    table.BuildVariable(text, counter, JsonConvertor::GetInstance());
}

} // namespace

// Before, every level doubled the work: 20 levels took half a minute. The results stay those of the
// present cell reading in place and of a new cell replacing it where that fails.
TEST(JsonReaderLimits, RepeatedKeysOfAnyDepthKeepTheirResults) {
    test::StoreTestWorld store;
    ASSERT_EQ(store.Start()->Code, 0);
    engine::Debug::SetEcho(false);
    for (int levels : {20, 40, 500}) {
        TableContainer<RecordContainer> failing("failing");
        std::string cut = R"({"data":[{"id":1,"x":)" + RepeatedKeys(levels, R"({"a":x)");
        EXPECT_THROW(ReadTable(failing, cut), std::exception) << levels;
        EXPECT_EQ(failing.Count(), 0) << levels;

        // Closed, every level reads in place but the innermost, where the empty object cannot read 1
        // and an integer replaces it.
        TableContainer<RecordContainer> closed("closed");
        ReadTable(closed, R"({"data":[{"id":1,"x":)" + RepeatedKeys(levels, "1") + Repeat("}", levels) + "}]}");
        ASSERT_EQ(closed.Count(), 1) << levels;
        EXPECT_EQ(JsonConvertor::GetInstance().ToFormattedString(*closed.Get(0)->Get("x")),
                  Repeat(R"({"a":)", levels) + "1" + Repeat("}", levels))
            << levels;
    }
    engine::Debug::SetEcho(true);
}

TEST(JsonReaderLimits, APresentCellThatCannotReadIsReplacedWithoutACallback) {
    MutableDictionaryContainer dictionary;
    auto present = std::make_shared<IntVariable>(4);
    dictionary.Add("a", present);
    dictionary.Add("b", std::make_shared<MutableDictionaryContainer>());
    int added = 0;
    dictionary.SetOnAddedRowActions([&added](const std::string&, const CellPtr&) { ++added; });
    EXPECT_TRUE(dictionary.ParseJson(R"({"a":"abc","a":"def","b":5})", true));
    EXPECT_EQ(added, 0);
    EXPECT_EQ(present->AsInt(), 4);
    EXPECT_EQ(dictionary.Get("a")->Type(), DataType::String);
    EXPECT_EQ(dictionary.ToString(), R"({"a":"def","b":5})");
}

TEST(JsonReaderLimits, NestingPastTheCapFailsWithTheDepthError) {
    test::StoreTestWorld store;
    ASSERT_EQ(store.Start()->Code, 0);
    const int cap = JsonReadSession::MaxDepth;
    struct Case {
        const char* name;
        std::string text;
        std::function<void(const std::string&)> read;
    };
    auto untyped = [](const std::string& text) { JsonConvertor::GetInstance().BuildVariable(text); };
    auto record = [](const std::string& text) {
        RecordContainer model;
        int counter = 0;
        model.BuildVariable(text, counter, JsonConvertor::GetInstance());
    };
    auto table = [](const std::string& text) {
        TableContainer<RecordContainer> rows("deep");
        ReadTable(rows, text);
    };
    const Case cases[] = {
        {"arrays", Repeat("[", 5000), untyped},
        {"objects", Repeat(R"({"a":)", 5000), untyped},
        {"record member", R"({"a":)" + Repeat("[", 5000), record},
        {"table row", R"({"data":[{"id":)" + Repeat(R"({"a":[)", 2500), table},
        {"present cell that cannot read", R"({"a":1,"a":)" + Repeat("[", 5000), untyped},
        {"one level past the cap", Repeat("[", cap + 1) + Repeat("]", cap + 1), untyped},
    };
    for (const Case& c : cases) {
        try {
            c.read(c.text);
            ADD_FAILURE() << c.name << ": no error";
        } catch (const SystemException& error) {
            EXPECT_EQ(std::string(error.what()), "nesting deeper than 512 levels") << c.name;
        }
    }
    // The cap itself reads.
    auto deepest = JsonConvertor::GetInstance().BuildVariable(Repeat("[", cap) + Repeat("]", cap));
    EXPECT_EQ(deepest->Type(), DataType::List);
}

} // namespace Runtime_DB_JsonReaderLimitsTest
