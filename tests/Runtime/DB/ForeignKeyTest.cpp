/*
 * Checks how foreign keys find rows in a shared three-row table: an integer or string key holds a
 * value, and Record() looks for the row whose named column matches it. Key value, row column and
 * table contents can each change between two calls, and the answer has to follow. The last test
 * covers ForeignRecord, which builds and caches a default row on a miss.
 */
#include "Runtime/DB/FloatVariable.h"
#include "Runtime/DB/ForeignIntVariable.h"
#include "Runtime/DB/ForeignRecord.h"
#include "Runtime/DB/ForeignStringVariable.h"
#include "Runtime/DB/IntVariable.h"
#include "Runtime/DB/RecordContainer.h"
#include "Runtime/DB/StoreTestWorld.h"
#include "Runtime/DB/StringVariable.h"
#include "Runtime/DB/TableContainer.h"

#include <gtest/gtest.h>

namespace Runtime_DB_ForeignKeyTest {

using namespace KesDB;

namespace {

class Target : public Container::RecordContainer {
public:
    Target() {
        AddManagedColumn("id", id);
        // The default member initializers run before this constructor body, so id and tag already
        // point to cells here although they are declared below.
        AddManagedColumn("tag", tag);
    }
    std::shared_ptr<Variable::IntVariable> id = std::make_shared<Variable::IntVariable>();
    std::shared_ptr<Variable::StringVariable> tag = std::make_shared<Variable::StringVariable>();
};

class ForeignKeyTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure here makes gtest skip the test body, so no test runs on a store that
        // failed to start.
        ASSERT_EQ(store.Start()->Code, 0);
        table = std::make_shared<Container::TableContainer<Target>>("targets");
        // The repeated 7 is deliberate: rows 1 and 2 share id and tag, which shows which duplicate
        // wins.
        for (int id : {5, 7, 7})
            table->Add(Row(id));
    }
    std::shared_ptr<Target> Row(int id) {
        auto row = std::make_shared<Target>();
        row->id->SetAsInt(id);
        row->tag->SetAsString("t" + std::to_string(id));
        return row;
    }

    test::StoreTestWorld store;
    std::shared_ptr<Container::TableContainer<Target>> table;
};

} // namespace

TEST_F(ForeignKeyTest, IntegerKeyFollowsValueAndRowKey) {
    Variable::ForeignIntVariable<Target> key(table, "id");
    key.SetAsInt(7);
    EXPECT_EQ(key.Record(), table->Get(1));
    key.SetAsInt(5);
    EXPECT_EQ(key.Record(), table->Get(0));
    key.SetAsInt(7);
    key.Record();
    // Row 1 was the last answer and now holds 8, so returning it again without comparing its id
    // would fail; row 2 is the remaining 7.
    table->Get(1)->id->SetAsInt(8);
    EXPECT_EQ(key.Record(), table->Get(2));
}

TEST_F(ForeignKeyTest, ConditionMissesAndPinnedRows) {
    auto second = table->Get(2);
    // The condition accepts row 2 by address, so row 1 is passed over although its id matches as
    // well.
    Variable::ForeignIntVariable<Target> filtered(table, "id",
                                                  [second](const Target& row) { return &row == second.get(); });
    filtered.SetAsInt(7);
    EXPECT_EQ(filtered.Record(), second);

    Variable::ForeignIntVariable<Target> missing(table, "id");
    missing.SetAsInt(11);
    EXPECT_EQ(missing.Record(), nullptr);
    auto late = Row(11);
    table->Add(late);
    // The earlier miss must not stick: a row added afterwards is found without setting the key
    // again.
    EXPECT_EQ(missing.Record(), late);

    Variable::ForeignIntVariable<Target> pinned(table, "id");
    pinned.SetRecrod(table->Get(0));
    // A row set directly outranks the key value, so 7 does not move the answer away from row 0.
    pinned.SetAsInt(7);
    EXPECT_EQ(pinned.Record(), table->Get(0));
}

TEST_F(ForeignKeyTest, StringKeyComparesTexts) {
    Variable::ForeignStringVariable<Target> key(table, "tag");
    key.SetAsString("t7");
    EXPECT_EQ(key.Record(), table->Get(1));
    key.SetAsString("t5");
    EXPECT_EQ(key.Record(), table->Get(0));
}

TEST_F(ForeignKeyTest, ForeignRecordCachesDefaultsUntilTheIdChanges) {
    auto empty = std::make_shared<Container::TableContainer<Target>>("empty");
    auto id = std::make_shared<Variable::StringVariable>("3");
    int made = 0;
    Container::ForeignRecord<Target> record(empty, "id", id, [&made](const Variable::IVariableReadOnly&) {
        ++made;
        return std::make_shared<Target>();
    });
    auto first = record.Record();
    EXPECT_NE(first, nullptr);
    EXPECT_EQ(record.Record(), first);
    EXPECT_EQ(made, 1);
    // A default belongs to one id value: 3 builds the first, 4 the second, and ResetCache forces a
    // third although the id stays 4.
    id->SetAsString("4");
    record.Record();
    EXPECT_EQ(made, 2);
    record.ResetCache();
    record.Record();
    EXPECT_EQ(made, 3);

    auto none = std::make_shared<Variable::StringVariable>("_-_n_o-n_e_-_");
    Container::ForeignRecord<Target> untouched(table, "id", none);
    EXPECT_EQ(untouched.Record(), nullptr);
}

} // namespace Runtime_DB_ForeignKeyTest
