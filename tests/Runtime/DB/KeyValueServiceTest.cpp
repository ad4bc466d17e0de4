/*
 * Runs a key-value service against a real store: LoadedService registers one default per option,
 * passes the service's load data to a TableLoader and waits for its result, and the tests then
 * read values through the index operator. The second test takes a value through save, encrypted
 * file, reset and a fresh load. The store has to be started before LoadedService is called.
 */
#include "Runtime/DB/KeyValueService.h"
#include "Runtime/DB/Core/TableLoader.h"
#include "Runtime/DB/EnumInfo.h"
#include "Runtime/DB/FileStorageUtil.h"
#include "Runtime/DB/IntVariable.h"
#include "Runtime/DB/StoreTestWorld.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace Runtime_DB_KeyValueServiceTest {

using namespace KesDB;

namespace {

enum class Option { A, B };

std::string ReadText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream content;
    content << in.rdbuf();
    return content.str();
}

} // namespace

} // namespace Runtime_DB_KeyValueServiceTest

// Specialised outside the test namespace, because C++ accepts this only in a namespace enclosing
// the primary template. It has to come before Service is first instantiated.
template <> struct KesDB::Variable::EnumNames<Runtime_DB_KeyValueServiceTest::Option> {
    static const EnumInfo& Info() {
        static const EnumInfo info({{"A", 0}, {"B", 1}});
        return info;
    }
};

namespace Runtime_DB_KeyValueServiceTest {

namespace {

using Service = Container::KeyValueService<Option, Variable::IntVariable>;

std::unique_ptr<Service> LoadedService() {
    auto service = std::make_unique<Service>("options");
    service->Setup(Option::A, "1");
    service->Setup(Option::B, "2");
    auto loader = std::make_shared<Core::TableLoader>();
    loader->AddTable(service->GetTableLoadData());
    // Stays empty unless the callback runs before Load returns, so the check below fails for a
    // late result as well as for a non-zero code.
    std::optional<Result> loaded;
    loader->Load([&loaded](const Result& result) { loaded = result; }, 3);
    EXPECT_TRUE(loaded && loaded->Code == 0);
    return service;
}

} // namespace

TEST(KeyValueService, FreshInstallGetsEveryDefaultInSetupOrder) {
    test::StoreTestWorld store;
    ASSERT_EQ(store.Start()->Code, 0);
    auto service = LoadedService();
    ASSERT_EQ(service->Table()->Count(), 2);
    EXPECT_EQ(service->Table()->Get(0)->Key->AsString(), "A");
    EXPECT_EQ((*service)[Option::A].AsInt(), 1);
    EXPECT_EQ((*service)[Option::B].AsInt(), 2);
    // Filling in defaults leaves the disk untouched; no file exists until something is saved.
    EXPECT_FALSE(std::filesystem::exists(store.File("options")));
}

TEST(KeyValueService, StoredValuesStayAndMissingKeysGetDefaults) {
    test::StoreTestWorld store;
    ASSERT_EQ(store.Start()->Code, 0);
    {
        auto service = LoadedService();
        int saves = 0;
        service->SaveValue([](const auto& lookup) { lookup(Option::A)->SetAsInt(7); },
                           [&saves](const Result& result) { saves += result.Code == 0; });
        EXPECT_EQ(saves, 1);
        std::string file = ReadText(store.File("options"));
        EXPECT_EQ(Storage::FileStorageUtil::AESDecrypt256(file, "quenchbolds"),
                  R"({"data":[{"KEY":"A","VALUE":7},{"KEY":"B","VALUE":2}]})");
        // Puts A back from 7 to its default 1 in memory. The file keeps 7, which is what the
        // reload below finds.
        service->Reset();
        EXPECT_EQ((*service)[Option::A].AsInt(), 1);
    }
    auto reloaded = LoadedService();
    EXPECT_EQ((*reloaded)[Option::A].AsInt(), 7);
    EXPECT_EQ((*reloaded)[Option::B].AsInt(), 2);
}

} // namespace Runtime_DB_KeyValueServiceTest
