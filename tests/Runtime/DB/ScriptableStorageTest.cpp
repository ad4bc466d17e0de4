/*
 * Loads table rows from an asset registered in the engine's resources through the read-only
 * scriptable storage. A test registers an asset under a path, passes that path in a storage
 * parameter and reads the result handed to the load callback. The fixture starts the table service
 * first, then creates a table bound to the storage. Operations other than the plain load are
 * expected to throw.
 */
#include "Runtime/DB/ScriptableStorage.h"
#include "Runtime/DB/IntVariable.h"
#include "Runtime/DB/NotImplementedException.h"
#include "Runtime/DB/ScriptableDataBase.h"
#include "Runtime/DB/ScriptableRecordContainer.h"
#include "Runtime/DB/ScriptableStorageParameter.h"
#include "Runtime/DB/StoreTestWorld.h"
#include "Runtime/DB/TableContainer.h"
#include "engine/io/Resources.h"

#include <gtest/gtest.h>

namespace Runtime_DB_ScriptableStorageTest {

using namespace KesDB;
using namespace KesDB::Storage;

namespace {

class Monster : public ScriptableRecordContainer {
public:
    // The body runs after the member initializers, so hp already points to a variable when it is
    // registered as a column.
    Monster() { AddManagedColumn("hp", hp); }
    // Copies the plain field into the column. The load has to call this, because the asset row
    // sets only inspectorHp.
    void ApplyInspectorValue() override { hp->SetAsInt(inspectorHp); }

    int inspectorHp = 0;
    std::shared_ptr<Variable::IntVariable> hp = std::make_shared<Variable::IntVariable>();
};

class ScriptableStorageTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(store.Start()->Code, 0);
        table = std::make_shared<Container::TableContainer<Monster>>("monsters");
        table->SetStorage(ScriptableStorage::GetInstance());
    }
    // Registered assets are shared state; dropping them keeps one test's paths out of the next.
    void TearDown() override { engine::Resources::Reset(); }

    // Relies on the callback having run by the time table->Load returns, since the result is read
    // straight away.
    Result Load(ParameterPtr parameter) {
        std::optional<Result> reported;
        table->Load([&reported](const Result& result) { reported = result; }, std::move(parameter));
        return *reported;
    }

    test::StoreTestWorld store;
    std::shared_ptr<Container::TableContainer<Monster>> table;
};

} // namespace

TEST_F(ScriptableStorageTest, AssetRowsAreAddedAsTheAssetsOwnObjects) {
    auto asset = std::make_shared<ScriptableDataBase<Monster>>();
    auto slime = std::make_shared<Monster>();
    slime->inspectorHp = 30;
    asset->List.push_back(slime);
    engine::Resources::Add<IScriptableDataBase>("Data/Monsters", asset);
    auto parameter = std::make_shared<ScriptableStorageParameter>("Data/Monsters");
    Result result = Load(parameter);
    EXPECT_EQ(result.Code, 0);
    EXPECT_EQ(result.Path, "Data/Monsters");
    ASSERT_EQ(table->Count(), 1);
    // The table holds the asset's own row object, so changes made through the table reach the
    // asset's row.
    EXPECT_EQ(table->Get(0), slime);
    EXPECT_EQ(slime->hp->AsInt(), 30);
    // A load appends and does not clear first: the one-row asset loaded twice gives two rows.
    Load(parameter);
    EXPECT_EQ(table->Count(), 2);
}

TEST_F(ScriptableStorageTest, MissingParameterOrAssetAndUnsupportedOperations) {
    EXPECT_EQ(Load(nullptr).Code, 1);
    // The codes tell the failures apart: 1 for no parameter, 2 for a path without an asset. An
    // asset with no rows is a success.
    EXPECT_EQ(Load(std::make_shared<ScriptableStorageParameter>("Data/None")).Code, 2);
    engine::Resources::Add<IScriptableDataBase>("Data/Empty", std::make_shared<ScriptableDataBase<Monster>>());
    EXPECT_EQ(Load(std::make_shared<ScriptableStorageParameter>("Data/Empty")).Code, 0);
    EXPECT_NO_THROW(table->Load());
    EXPECT_THROW(table->Save(), NotImplementedException);
    EXPECT_THROW(table->Pull(), NotImplementedException);
    EXPECT_THROW(table->LoadAsync(), NotImplementedException);
}

} // namespace Runtime_DB_ScriptableStorageTest
