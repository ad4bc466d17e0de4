#include "gameserver/EmptyDatabase.h"

#include "gameserver/Database.h"
#include "gameserver/Schema.h"
#include "gameserver/SqlConnection.h"
#include "gameserver/SqlStatement.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

namespace gameserver::test::gameserver_EmptyDatabaseTest {
namespace {

class EmptyDatabaseTest : public ::testing::Test {
protected:
    EmptyDatabaseTest() {
        std::string pattern = (std::filesystem::temp_directory_path() / "gameserver-empty-XXXXXX").string();
        folder = mkdtemp(pattern.data());
    }
    ~EmptyDatabaseTest() override { std::filesystem::remove_all(folder); }

    // What a database holds besides its rows of players: every table and index with its SQL, the
    // schema version and the counters, the journal mode, and whether the file is whole.
    static std::vector<std::string> Contents(const std::filesystem::path& file) {
        SqlConnection connection(file);
        std::vector<std::string> contents;
        const auto read = [&](std::string_view sql) {
            SqlStatement& statement = connection.Prepare(sql);
            while (statement.Next())
                contents.push_back(std::string(statement.Text(0)));
        };
        read("SELECT type || ' ' || name || ' ' || tbl_name || ' ' || coalesce(sql, '') FROM sqlite_master "
             "ORDER BY name");
        read("SELECT 'version ' || version FROM schema_version");
        read("SELECT name || ' ' || value FROM counters ORDER BY name");
        read("PRAGMA journal_mode");
        read("PRAGMA integrity_check");
        return contents;
    }

    std::filesystem::path folder;
};

// The file a first start writes is the one the schema builds: a change of the schema that is not
// written out again (tools/empty_database) fails here.
TEST_F(EmptyDatabaseTest, TheHeldFileIsTheOneTheSchemaBuilds) {
    const std::filesystem::path built = folder / "built.db";
    Schema::Build(built);
    EXPECT_EQ(std::filesystem::file_size(built), EmptyDatabase::Size);
    { Database database(folder / "game.db"); }
    const std::vector<std::string> held = Contents(folder / "game.db");
    EXPECT_EQ(held, Contents(built));
    ASSERT_GE(held.size(), 4u);
    EXPECT_EQ(held[held.size() - 2], "wal");
    EXPECT_EQ(held.back(), "ok");
    EXPECT_NE(std::find(held.begin(), held.end(), "version " + std::to_string(Schema::Version)), held.end());
}

} // namespace
} // namespace gameserver::test::gameserver_EmptyDatabaseTest
