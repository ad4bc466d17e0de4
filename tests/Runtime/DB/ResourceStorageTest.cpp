/*
 * Loads tables from packaged text resources through ResourceStorage, the storage each fixture
 * table is given. A test registers text under a path, then loads or pulls the table and inspects
 * the reported Result and the rows. The tests cover the default path, a path given by parameter,
 * absent and damaged text, and saving, which reports success without writing. Resources are shared
 * by the whole process, so they are reset after each test.
 */
#include "Runtime/DB/ResourceStorage.h"
#include "Runtime/DB/IntVariable.h"
#include "Runtime/DB/RecordContainer.h"
#include "Runtime/DB/ResourceStorageParameter.h"
#include "Runtime/DB/StoreTestWorld.h"
#include "Runtime/DB/StringVariable.h"
#include "Runtime/DB/SystemException.h"
#include "Runtime/DB/TableContainer.h"
#include "engine/io/Resources.h"
#include "engine/io/TextAsset.h"

#include <gtest/gtest.h>

namespace Runtime_DB_ResourceStorageTest {

using namespace KesDB;
using KesDB::Storage::ResourceStorage;

namespace {

class Word : public Container::RecordContainer {
public:
    // The cells are declared further down but are still initialised before this body runs, so they
    // can be registered here.
    Word() {
        AddManagedColumn("id", id);
        AddManagedColumn("text", text);
    }
    std::shared_ptr<Variable::IntVariable> id = std::make_shared<Variable::IntVariable>();
    std::shared_ptr<Variable::StringVariable> text = std::make_shared<Variable::StringVariable>();
};

void AddText(const std::string& path, const std::string& text) {
    auto asset = std::make_shared<engine::TextAsset>();
    asset->name = path;
    asset->text = text;
    engine::Resources::Add<engine::TextAsset>(path, asset);
}

class ResourceStorageTest : public ::testing::Test {
protected:
    // A failed assertion here makes gtest skip the test body, so no test runs with an unset table.
    void SetUp() override {
        ASSERT_EQ(store.Start()->Code, 0);
        table = std::make_shared<Container::TableContainer<Word>>("words");
        table->SetStorage(ResourceStorage::GetInstance());
    }
    void TearDown() override { engine::Resources::Reset(); }

    // Dereferences the result without a check, so it relies on the callback having run by the time
    // table->Load returns.
    Result Load(Storage::ParameterPtr parameter = nullptr) {
        std::optional<Result> reported;
        table->Load([&reported](const Result& result) { reported = result; }, std::move(parameter));
        return *reported;
    }

    test::StoreTestWorld store;
    std::shared_ptr<Container::TableContainer<Word>> table;
};

} // namespace

TEST_F(ResourceStorageTest, LoadsTheDefaultResourceOnceAndCrlfReadsAsLf) {
    AddText("KesDB/kdb_words", "{\r\n\"data\":[\r\n{\"id\":1,\"text\":\"a\"},\r\n{\"id\":2,\"text\":\"b\"}\r\n]\r\n}");
    // The second Load reports success again but adds no rows, leaving the count at 2. Pull below
    // does read the text again and appends its two rows, giving 4.
    for (int round = 0; round < 2; ++round) {
        Result result = Load();
        EXPECT_EQ(result.Code, 0);
        EXPECT_EQ(result.Path, "KesDB/kdb_words.json");
        EXPECT_EQ(result.HashCode, 0);
        EXPECT_EQ(table->Count(), 2);
    }
    table->Pull();
    EXPECT_EQ(table->Count(), 4);
}

TEST_F(ResourceStorageTest, ParameterPathIsLookedUpToItsFirstDot) {
    AddText("Tables/words", R"({"data":[{"id":3,"text":"c"}]})");
    // The lookup cuts the path at its first dot, so the text is found under Tables/words. The
    // result still reports the path as it was passed in.
    Result result = Load(std::make_shared<Storage::ResourceStorageParameter>("Tables/words.v2.json"));
    EXPECT_EQ(result.Code, 0);
    EXPECT_EQ(result.Path, "Tables/words.v2.json");
    EXPECT_EQ(table->Count(), 1);
}

// An absent resource counts as an empty table and gives code 0. It also does not settle the
// matter: the next Load looks again, finds the damaged text and reports code 1. ReadRecord has no
// result to report through and throws instead.
TEST_F(ResourceStorageTest, MissingAndBrokenResources) {
    EXPECT_EQ(Load().Code, 0);
    EXPECT_EQ(table->Count(), 0);
    AddText("KesDB/kdb_words", "no table here");
    Result broken = Load();
    EXPECT_EQ(broken.Code, 1);
    EXPECT_EQ(broken.Message.rfind("FailedConvertJson ", 0), 0u);
    EXPECT_THROW(ResourceStorage::ReadRecord<Word>("Missing/record"), SystemException);
}

TEST_F(ResourceStorageTest, SaveWritesNothingAndReportsSuccess) {
    std::optional<Result> saved;
    ResourceStorage::GetInstance()->Save(
        *table, [&saved](const Result& result) { saved = result; }, nullptr);
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->Code, 0);
    EXPECT_EQ(saved->Path, "");
    // Accepts either an empty storage folder or one holding other files, as long as none belongs
    // to this table.
    EXPECT_TRUE(std::filesystem::is_empty(store.world.persistentPath()) ||
                !std::filesystem::exists(store.File("words")));
}

TEST_F(ResourceStorageTest, ADamagedPackagedTextIsRefusedWithItsPosition) {
    // The line ends are read as line feeds; a missing comma between two rows is not taken for their end.
    AddText("KesDB/kdb_words", "{\"data\":[{\"id\":1}\r\n{\"id\":2}]}\r\n");
    std::optional<Result> reported;
    table->Pull([&reported](const Result& result) { reported = result; });
    ASSERT_TRUE(reported);
    EXPECT_EQ(reported->Code, 1);
    // The opening part takes positions 0 to 8 and the first row 9 to 16. The line end, read as one
    // line feed, is 17, so the second row's brace stands at 18; counting the carriage return would
    // give 19.
    EXPECT_NE(reported->Message.find("expected ',' or ']' in table words, row 0, at position 18"), std::string::npos)
        << reported->Message;
    // The row completed before the error stays in the table.
    EXPECT_EQ(table->Count(), 1);
}

} // namespace Runtime_DB_ResourceStorageTest
