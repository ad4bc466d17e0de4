/*
 * Exercises a table's row handling: numbering, adding, merging, replacing, removing, committing
 * and pushing, and the lookup of tables through the manager. The fixture records removed row ids
 * in one list and the table's size at each count callback in another, so the tests can check both
 * which events fire and whether the row was still in the table at that moment. Tests clear these
 * lists after their setup steps to look at one operation alone. Numbering and pushing also go
 * through file storage, which needs the service started in SetUp.
 */
#include "Runtime/DB/TableContainer.h"
#include "Runtime/DB/FileStorage.h"
#include "Runtime/DB/IntVariable.h"
#include "Runtime/DB/Manager.h"
#include "Runtime/DB/RecordContainer.h"
#include "Runtime/DB/StoreTestWorld.h"
#include "Runtime/DB/StringVariable.h"

#include <gtest/gtest.h>

namespace Runtime_DB_TableContainerTest {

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
    std::shared_ptr<Variable::StringVariable> name = std::make_shared<Variable::StringVariable>();
};

class Other : public Container::RecordContainer {};

std::shared_ptr<Row> MakeRow(int id, const std::string& name = "") {
    auto row = std::make_shared<Row>();
    row->id->SetAsInt(id);
    row->name->SetAsString(name);
    return row;
}

class TableContainerTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(store.Start()->Code, 0);
        table = std::make_shared<TableContainer<Row>>("rows");
        table->SetOnRemovedRowActions([this](const std::shared_ptr<Row>& row) { events.push_back(row->id->AsInt()); });
        // Reads Count() inside the callback, so the recorded number shows the table's state at the
        // moment of the event and not after the operation.
        table->SetOnChangeCountActions([this] { counts.push_back(table->Count()); });
    }
    // The manager's tables are static and survive a test; left in place, they would upset the
    // lookups and the table count in a later one.
    void TearDown() override { Manager::ClearTables(); }

    // Declared before the table so that it is destroyed after it, keeping the temporary folder and
    // service alive for the table's whole life.
    test::StoreTestWorld store;
    std::shared_ptr<TableContainer<Row>> table;
    std::vector<int> events;
    std::vector<int> counts;
};

} // namespace

TEST_F(TableContainerTest, AutoIncreaseNumberContinuesAfterAReload) {
    EXPECT_EQ(table->AutoIncreaseNumber(), 1);
    EXPECT_EQ(table->AutoIncreaseNumber(), 2);
    EXPECT_EQ(table->AutoIncreaseNumber(), 3);
    // The property holds the next number to hand out, so after 1, 2 and 3 it is 4. It is saved
    // with the table, which lets a new container of the same name continue at 4 instead of
    // repeating ids.
    EXPECT_EQ(table->Property().Get("__AutoIncreaseNumber__")->AsVariable()->AsInt(), 4);
    table->SetStorage(Storage::FileStorage::GetInstance());
    table->Save();
    auto reloaded = std::make_shared<TableContainer<Row>>("rows");
    reloaded->SetStorage(Storage::FileStorage::GetInstance());
    reloaded->Load();
    EXPECT_EQ(reloaded->AutoIncreaseNumber(), 4);
}

TEST_F(TableContainerTest, ClearRaisesOneRemovalPerRowAndOneCount) {
    for (int id : {1, 2, 3})
        table->Add(MakeRow(id));
    // Drops the counts recorded by the three adds.
    counts.clear();
    table->Clear();
    EXPECT_EQ(events, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(counts, std::vector<int>{0});
    events.clear();
    counts.clear();
    // Clearing an empty table removes nothing but still raises the count callback once.
    table->Clear();
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(counts, std::vector<int>{0});
}

// The two removals differ in order: RemoveAt raises the count callback while the row is still
// inside (1), Remove after it has left (0). A count handler therefore can't rely on one rule for
// both. A row that is not in the table makes Remove return false without a removal event.
TEST_F(TableContainerTest, RemoveAtCountsBeforeTheRowLeavesAndRemoveAfter) {
    auto row = MakeRow(1);
    table->Add(row);
    counts.clear();
    table->RemoveAt(0);
    EXPECT_EQ(counts, std::vector<int>{1});
    EXPECT_EQ(row->Parent(), nullptr);
    table->Add(row);
    counts.clear();
    EXPECT_TRUE(table->Remove(row));
    EXPECT_EQ(counts, std::vector<int>{0});
    events.clear();
    EXPECT_FALSE(table->Remove(MakeRow(9)));
    EXPECT_TRUE(events.empty());
}

// Merging needs a primary key and throws without one. A row with a known key is not added: its
// values are copied into the present row, so "old" becomes "new", the count stays 1 and no added
// event fires. Passing the present row itself changes nothing.
TEST_F(TableContainerTest, AddWithoutDuplicationMergesByPrimaryKey) {
    EXPECT_THROW(table->AddWithoutDuplication(MakeRow(1)), SystemException);
    table->SetPrimaryKey("id");
    auto present = MakeRow(1, "old");
    table->AddWithoutDuplication(present);
    int added = 0;
    table->SetOnAddedRowActions([&added](const std::shared_ptr<Row>&) { ++added; });
    table->AddWithoutDuplication(MakeRow(1, "new"));
    table->AddWithoutDuplication(present);
    EXPECT_EQ(table->Count(), 1);
    EXPECT_EQ(added, 0);
    EXPECT_EQ(present->name->AsString(), "new");
    // Plain Add does not check keys, so two rows now share key 1; the lookup returns the earlier
    // one.
    table->Add(MakeRow(1, "twin"));
    EXPECT_EQ(table->GetRowByPrimaryKey("1"), present);
}

TEST_F(TableContainerTest, IndexerReplacesWithoutEventsAndRecordKeysArePositions) {
    auto first = MakeRow(1);
    table->Add(first);
    table->Add(MakeRow(2));
    table->Add(MakeRow(3));
    int added = 0;
    table->SetOnAddedRowActions([&added](const std::shared_ptr<Row>&) { ++added; });
    events.clear();
    // Replacing by index raises neither an added nor a removed event, but the old row still loses
    // its parent.
    table->Set(0, MakeRow(4));
    EXPECT_EQ(added, 0);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(first->Parent(), nullptr);
    EXPECT_EQ(table->GetRecordKey(*table->Get(2))->AsInt(), 2);
    // Keys are positions counted from 0, and a row outside the table gets -1.
    EXPECT_EQ(table->GetRecordKey(*first)->AsInt(), -1);
    EXPECT_THROW(table->RecordAt(3), ArgumentOutOfRangeException);
}

TEST_F(TableContainerTest, SaveCallbackFirstCallAndPushOfCommittedRows) {
    table->SetStorage(Storage::FileStorage::GetInstance());
    std::vector<int> codes;
    // With true as second argument the callback runs at once with code 0, before any save has
    // taken place.
    table->SubscribeOnSave([&codes](const Result& result) { codes.push_back(result.Code); }, true);
    EXPECT_EQ(codes, std::vector<int>{0});
    int pushed = 0;
    table->Push([&pushed](const Result&) { ++pushed; });
    // Nothing is committed yet, so the push ends without calling its callback; a caller must not
    // wait for it.
    EXPECT_EQ(pushed, 0);
    auto row = MakeRow(5);
    table->Add(row);
    row->Commit();
    // A second commit of the same row does not list it twice. The push then saves the table to its
    // file and empties the list.
    row->Commit();
    EXPECT_EQ(table->CommitRow().size(), 1u);
    table->Push([&pushed](const Result&) { ++pushed; });
    EXPECT_EQ(pushed, 1);
    EXPECT_TRUE(table->CommitRow().empty());
    EXPECT_TRUE(std::filesystem::exists(store.File("rows")));
}

TEST_F(TableContainerTest, ManagerFindsTablesByRowTypeAndName) {
    auto x = Manager::CreateTable<Other>("x");
    EXPECT_THROW(Manager::AddTable(x), SystemException);
    auto first = Manager::CreateTable<Row>("a");
    // An empty name matches by row type alone and gives the first table of that type.
    EXPECT_EQ(Manager::GetTable<Row>(""), first);
    EXPECT_EQ(Manager::GetTable<Row>("x"), nullptr);
    // Row type and name count together: "x" exists for Other, so the lookup for Row finds nothing
    // and a second "x" is created. With "a" that makes three tables.
    auto second = Manager::GetOrCreateTable<Row>("x");
    EXPECT_NE(second, nullptr);
    EXPECT_EQ(Manager::tables.size(), 3u);
}

// A row may outlive its table (a caller holds it): once the table is gone, committing the row
// does nothing.
TEST_F(TableContainerTest, ARowThatOutlivesItsTableHasNoParent) {
    const std::shared_ptr<Row> held = MakeRow(1);
    table->Add(held);
    // Gives up the fixture's reference; the null parent below shows that the row does not keep its
    // table alive.
    table.reset();
    EXPECT_EQ(held->Parent(), nullptr);
    held->Commit();
}

} // namespace Runtime_DB_TableContainerTest
