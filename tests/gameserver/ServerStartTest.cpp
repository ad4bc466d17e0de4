#include "gameserver/GameServer.h"

#include "engine/core/Debug.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace gameserver::test::gameserver_ServerStartTest {
namespace {

// A server over a copy of the shipped tables in a temporary folder, which a test may break.
class ServerStartTest : public ::testing::Test {
protected:
    ServerStartTest() {
        std::string pattern = (std::filesystem::temp_directory_path() / "gameserver-start-XXXXXX").string();
        folder = mkdtemp(pattern.data());
        std::filesystem::copy(GameServerOptions().tablesFolder, Tables());
        engine::Debug::SetEcho(false);
    }
    ~ServerStartTest() override {
        engine::Debug::SetEcho(true);
        std::filesystem::remove_all(folder);
    }

    std::filesystem::path Tables() const { return folder / "tables"; }
    void Write(const std::string& table, const std::string& text) const {
        std::ofstream(Tables() / (table + ".xml"), std::ios::binary | std::ios::trunc) << text;
    }
    GameServerOptions Options(const std::filesystem::path& data) const {
        GameServerOptions options;
        options.port = 0;
        options.dataFolder = data;
        options.tablesFolder = Tables();
        options.host = host;
        return options;
    }
    // The message the start fails with; empty when it starts.
    std::string StartFault(const std::filesystem::path& data) const {
        try {
            GameServer server(Options(data));
            EXPECT_FALSE(server.BaseUrl().empty());
            return {};
        } catch (const std::runtime_error& e) {
            return e.what();
        }
    }
    // A data folder that cannot be made: its place holds a file.
    std::filesystem::path Blocked() const {
        const std::filesystem::path file = folder / "blocked";
        std::ofstream(file) << "not a folder";
        return file / "data";
    }

    std::filesystem::path folder;
    std::string host = "127.0.0.1";
};

// The tables load beside the database: a table that is missing or breaks the format still stops
// the start, before the server listens, with the table's own message, also when the database
// cannot be made either.
TEST_F(ServerStartTest, ABadTableStopsTheStartWithItsMessage) {
    struct Case {
        const char* name;
        std::string table;
        // The text written, or none to remove the file.
        std::optional<std::string> text;
        std::string message;
    };
    const std::string battlePass = (Tables() / "BattlePass.xml").string();
    const std::vector<Case> cases{
        {"missing", "Player", std::nullopt, (Tables() / "Player.xml").string() + ": the table file is missing"},
        {"a value of the wrong kind", "BattlePass",
         "<BattlePassDB><BattlePass><Score>many</Score><FreeReward>0,0,1</FreeReward><PassReward1>0,0,1</PassReward1>"
         "<PassReward2>0,0,1</PassReward2></BattlePass></BattlePassDB>",
         battlePass + ": row 0, column \"Score\": \"many\" is not an integer"},
        {"a missing column", "BattlePass",
         "<BattlePassDB><BattlePass><Score>1</Score><FreeReward>0,0,1</FreeReward><PassReward1>0,0,1</PassReward1>"
         "</BattlePass></BattlePassDB>",
         battlePass + ": row 0, column \"PassReward2\": the column is missing"},
    };
    for (const Case& c : cases) {
        const std::filesystem::path file = Tables() / (c.table + ".xml");
        const std::filesystem::path kept = folder / "kept.xml";
        std::filesystem::copy_file(file, kept, std::filesystem::copy_options::overwrite_existing);
        if (c.text) {
            Write(c.table, *c.text);
        } else {
            std::filesystem::remove(file);
        }
        EXPECT_EQ(StartFault(folder / "data"), c.message) << c.name;
        EXPECT_EQ(StartFault(Blocked()), c.message) << c.name << ", the database failing too";
        std::filesystem::rename(kept, file);
    }
    // A text that is no XML at all is named by the parser, with the file.
    Write("Stage", "<StageDB><Stage>");
    const std::string broken = StartFault(folder / "data");
    EXPECT_NE(broken.find((Tables() / "Stage.xml").string()), std::string::npos) << broken;
    EXPECT_EQ(StartFault(Blocked()), broken);
}

// With good tables the database's own fault is reported; a fresh database is made once and opened
// again by the next start.
TEST_F(ServerStartTest, GoodTablesReportTheDatabaseFaultAndAFreshDatabaseOpensAgain) {
    const std::string fault = StartFault(Blocked());
    EXPECT_NE(fault.find("blocked"), std::string::npos) << fault;
    EXPECT_EQ(fault.find(".xml"), std::string::npos) << fault;

    EXPECT_EQ(StartFault(folder / "data"), "");
    ASSERT_TRUE(std::filesystem::exists(folder / "data" / "game.db"));
    EXPECT_FALSE(std::filesystem::exists(folder / "data" / "game.db.new"));
    EXPECT_EQ(StartFault(folder / "data"), "");
}

// The listener opens beside the database: when it cannot be made the start stops with its fault,
// and a database that fails as well is the fault reported, as when the database opened first.
TEST_F(ServerStartTest, AListenerThatCannotBeMadeStopsTheStartAfterTheDatabaseFault) {
    host = "localhost";
    EXPECT_EQ(StartFault(folder / "data"), "the server address 'localhost' is not a numeric IPv4 address");
    const std::string fault = StartFault(Blocked());
    EXPECT_NE(fault.find("blocked"), std::string::npos) << fault;
    EXPECT_EQ(fault.find("localhost"), std::string::npos) << fault;
}

} // namespace
} // namespace gameserver::test::gameserver_ServerStartTest
