/*
 * Checks how a table is built from JSON text held in memory, without a table file. Read makes a
 * new table, sets the primary key if one is given and passes the text to BuildVariable; the tests
 * then look at the rows, the properties or the text the table writes back. Rows may be objects, or
 * arrays whose first entry names the columns, and both forms have to give the same table.
 */
#include "Runtime/DB/IntVariable.h"
#include "Runtime/DB/JsonConvertor.h"
#include "Runtime/DB/RecordContainer.h"
#include "Runtime/DB/StoreTestWorld.h"
#include "Runtime/DB/StringVariable.h"
#include "Runtime/DB/SystemException.h"
#include "Runtime/DB/TableContainer.h"

#include <gtest/gtest.h>

namespace Runtime_DB_TableTextFormTest {

using namespace KesDB;
using KesDB::Container::TableContainer;

namespace {

class Row : public Container::RecordContainer {
public:
    Row() {
        AddManagedColumn("id", id);
        AddManagedColumn("name", name);
    }
    std::shared_ptr<Variable::IntVariable> id = std::make_shared<Variable::IntVariable>();
    // The default differs from an empty string, so a test can tell a cell that was absent from one
    // that was set to "".
    std::shared_ptr<Variable::StringVariable> name = std::make_shared<Variable::StringVariable>(std::string("dflt"));
};

class TableTextFormTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(store.Start()->Code, 0); }

    std::shared_ptr<TableContainer<Row>> Read(const std::string& text, const std::string& primaryKey = "") {
        auto table = std::make_shared<TableContainer<Row>>("text");
        // The key has to be set before the text is built, since it decides whether rows with equal
        // ids are merged.
        if (!primaryKey.empty()) table->SetPrimaryKey(primaryKey);
        int counter = 0;
        table->BuildVariable(text, counter, KesUtil::Json::JsonConvertor::GetInstance());
        return table;
    }

    test::StoreTestWorld store;
};

} // namespace

TEST_F(TableTextFormTest, RegularAndCompressedRowsGiveTheSameTable) {
    struct Case {
        std::string text;
    };
    const Case cases[] = {
        {R"({"__AutoIncreaseNumber__":3,"data":[{"id":1,"name":"a"},{"id":2,"name":"b"}]})"},
        {R"({"data":[["id","name"],[1,"a"],[2,"b"]],"__AutoIncreaseNumber__":3})"},
        {R"({"data": [ [id, name], [1, "a"], [2, "b"] ], "__AutoIncreaseNumber__":3})"},
    };
    for (const auto& c : cases) {
        auto table = Read(c.text);
        // The written text puts the property before the rows, even where the input has it behind
        // them.
        EXPECT_EQ(table->ToString(), R"({"__AutoIncreaseNumber__":3,"data":[{"id":1,"name":"a"},{"id":2,"name":"b"}]})")
            << c.text;
    }
}

TEST_F(TableTextFormTest, EmptyTablesAndShortCompressedRows) {
    EXPECT_EQ(Read(R"({"data":[]})")->Count(), 0);
    EXPECT_EQ(Read(R"({"data":[],"v":2})")->Property().Get("v")->AsVariable()->AsInt(), 2);
    // The row [5] is shorter than the header, so its name keeps the default. The third column is
    // not declared by Row, yet its value stays reachable by name.
    auto table = Read(R"({"data":[["id","name","extra"],[5],[6,"x",true]]})");
    ASSERT_EQ(table->Count(), 2);
    EXPECT_EQ(table->Get(0)->name->AsString(), "dflt");
    EXPECT_TRUE(table->Get(1)->Get("extra")->AsVariable()->AsBool());
}

TEST_F(TableTextFormTest, RowsMergeByPrimaryKey) {
    auto table = Read(R"({"data":[{"id":1,"name":"a"},{"id":1,"name":"second"}]})", "id");
    ASSERT_EQ(table->Count(), 1);
    EXPECT_EQ(table->Get(0)->name->AsString(), "second");

    auto present = table->Get(0);
    int added = 0;
    table->SubscribeOnAdded([&added](const std::shared_ptr<Row>&) { ++added; });
    int counter = 0;
    table->BuildVariable(R"({"data":[{"id":1,"name":"x"},{"id":2}]})", counter,
                         KesUtil::Json::JsonConvertor::GetInstance());
    // The row with id 1 is updated in place: pointers held by callers stay valid, and only the new
    // id 2 raises the added event.
    EXPECT_EQ(table->Get(0), present);
    EXPECT_EQ(present->name->AsString(), "x");
    EXPECT_EQ(added, 1);

    auto doubled = Read(R"({"data":[{"id":1},{"id":2}]})");
    counter = 0;
    doubled->BuildVariable(R"({"data":[{"id":1},{"id":2}]})", counter, KesUtil::Json::JsonConvertor::GetInstance());
    // Without a primary key nothing is matched, so building the same two rows again appends them:
    // 2 + 2 = 4.
    EXPECT_EQ(doubled->Count(), 4);
}

TEST_F(TableTextFormTest, MalformedTextsAreRefused) {
    EXPECT_THROW(Read("no brace here"), SystemException);
    // The second row has two cells but the header names one column, so the 2 has nowhere to go.
    EXPECT_THROW(Read(R"({"data":[["id"],[1,2]]})"), SystemException);
}

} // namespace Runtime_DB_TableTextFormTest
