/*
 * Follows the row that the table service keeps about a table: its paths, hash code, storage type
 * and counts of saves and errors. Loading or saving a table updates that row and raises setup,
 * hash error or migration events, which a small watcher counts. The service must be started before
 * a table is used, and a relaunch resets it while the files stay, so the later tests can compare a
 * new launch with what an earlier one recorded.
 */
#include "Runtime/DB/Core/TableModel.h"
#include "Runtime/DB/FileStorage.h"
#include "Runtime/DB/IntVariable.h"
#include "Runtime/DB/RecordContainer.h"
#include "Runtime/DB/StoreTestWorld.h"
#include "Runtime/DB/TableContainer.h"
#include "Runtime/DB/TableServiceCore.h"

#include <gtest/gtest.h>

#include <fstream>

namespace Runtime_DB_TableBookkeepingTest {

using namespace KesDB;

namespace {

class Item : public Container::RecordContainer {
public:
    Item() { AddManagedColumn("id", id); }
    std::shared_ptr<Variable::IntVariable> id = std::make_shared<Variable::IntVariable>();
};

// Owns a file-backed table and counts its events. The handlers capture this, so an instance has to
// stay where it was constructed; copying or moving it would leave them pointing at the old one.
struct Watched {
    std::shared_ptr<Container::TableContainer<Item>> table;
    int setups = 0;
    int hashErrors = 0;
    std::vector<std::pair<std::string, std::string>> migrations;

    explicit Watched(const std::string& name) : table(std::make_shared<Container::TableContainer<Item>>(name)) {
        table->SetStorage(Storage::FileStorage::GetInstance());
        table->OnSetup().Add([this] { ++setups; });
        table->OnHashCodeError().Add([this] { ++hashErrors; });
        table->OnMigration().Add(
            [this](const std::string& from, const std::string& to) { migrations.emplace_back(from, to); });
    }
};

} // namespace

TEST(TableBookkeeping, FirstLoadWithoutFileRaisesSetupOnly) {
    test::StoreTestWorld store;
    ASSERT_EQ(store.Start()->Code, 0);
    Watched watched("fresh");
    watched.table->Load();
    EXPECT_EQ(watched.setups, 1);
    EXPECT_EQ(watched.hashErrors, 0);
    auto row = Core::TableServiceCore::GetTableInfo("fresh", false);
    ASSERT_TRUE(row);
    EXPECT_EQ(row->ErrorCount->AsInt(), 0);
    // Loading without a file records no storage type; it stays empty until something is saved.
    EXPECT_EQ(row->StorageType->AsString(), "");
    // The first load wrote no table file, so the second again finds none and raises setup once
    // more.
    watched.table->Load();
    EXPECT_EQ(watched.setups, 2);
}

TEST(TableBookkeeping, SaveRecordsPathHashAndCount) {
    test::StoreTestWorld store;
    ASSERT_EQ(store.Start()->Code, 0);
    Watched watched("saved");
    watched.table->Add(std::make_shared<Item>());
    std::optional<Result> saved;
    watched.table->Save([&saved](const Result& result) { saved = result; });
    auto row = Core::TableServiceCore::GetTableInfo("saved", false);
    ASSERT_TRUE(row && saved);
    EXPECT_EQ(row->SaveCount->AsInt(), 1);
    // The recorded hash is the one the save reported, which later loads can compare with the file.
    EXPECT_EQ(row->HashCode->AsInt(), saved->HashCode);
    EXPECT_EQ(row->StorageType->AsString(), "FileStorage");
    EXPECT_EQ(row->Paths(), std::vector<std::string>{store.File("saved").string()});
    EXPECT_EQ(row->Table.lock(), watched.table);
}

TEST(TableBookkeeping, FileEditedOutsideRaisesOneHashErrorAcrossLaunches) {
    test::StoreTestWorld store;
    // The scope releases the first table before the relaunch, so only the file and the service's
    // records carry over.
    ASSERT_EQ(store.Start()->Code, 0);
    {
        Watched watched("edited");
        watched.table->Add(std::make_shared<Item>());
        watched.table->Save();
    }
    store.Relaunch();
    {
        // Replaces the one saved row with two, ids 5 and 6, so the content no longer matches the
        // recorded hash.
        std::ofstream out(store.File("edited"), std::ios::binary | std::ios::trunc);
        out << R"({"data":[{"id":5},{"id":6}]})";
    }
    ASSERT_EQ(store.Start()->Code, 0);
    Watched second("edited");
    second.table->Load();
    EXPECT_EQ(second.setups, 0);
    EXPECT_EQ(second.hashErrors, 1);
    EXPECT_EQ(second.table->Count(), 2);
    auto row = Core::TableServiceCore::GetTableInfo("edited", false);
    EXPECT_EQ(row->ErrorCount->AsInt(), 1);
    // Save was called once, yet the count is 2: the load that met the changed file counts as a
    // save too. The following load then raises no further error, so a change is reported once.
    EXPECT_EQ(row->SaveCount->AsInt(), 2);
    second.table->Load();
    EXPECT_EQ(second.hashErrors, 1);
}

TEST(TableBookkeeping, RowWithAnotherStorageTypeMigrates) {
    test::StoreTestWorld store;
    ASSERT_EQ(store.Start()->Code, 0);
    Watched first("moving");
    first.table->Load();
    // The table itself is never saved here, so the service's rows are written explicitly; the
    // lookup after the restart needs to find "moving".
    Core::TableServiceCore::Save();
    store.Relaunch();
    ASSERT_EQ(store.Start()->Code, 0);
    auto row = Core::TableServiceCore::GetTableInfo("moving", false);
    ASSERT_TRUE(row);
    // Makes the row look as if another storage had held the table. The next load reports the move
    // from old to new name and updates the row, which is why the load after it stays quiet.
    row->StorageType->SetAsString("ResourceStorage");
    Watched second("moving");
    second.table->Load();
    EXPECT_EQ(second.migrations,
              (std::vector<std::pair<std::string, std::string>>{{"ResourceStorage", "FileStorage"}}));
    EXPECT_EQ(second.hashErrors, 0);
    EXPECT_EQ(row->StorageType->AsString(), "FileStorage");
    second.table->Load();
    EXPECT_EQ(second.migrations.size(), 1u);
}

} // namespace Runtime_DB_TableBookkeepingTest
