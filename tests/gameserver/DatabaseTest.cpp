/*
 * Opens real database files in a temporary folder and checks what survives closing, rollback,
 * damage and an interrupted first start. The fixture gives each test its own folder and one file
 * path, and the tests build a Database on it, lease a connection and run statements through that.
 * Several tests open the same path twice, so the first Database and its lease sit in an inner
 * block that must end before the second opening. Files that must be refused are expected to raise
 * SqlError from the constructor.
 */
#include "gameserver/Database.h"

#include "gameserver/SqlError.h"
#include "gameserver/SqlTransaction.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#if defined(__SANITIZE_ADDRESS__)
// Defined only where the check function below is declared, so the call in the damaged file test
// compiles away in other builds.
#define GAME_LEAK_CHECK 1
// LeakSanitizer's check on demand (declared here: gcc ships no header for it).
extern "C" int __lsan_do_recoverable_leak_check();
#endif

namespace gameserver::test::gameserver_DatabaseTest {
namespace {

class DatabaseTest : public ::testing::Test {
protected:
    DatabaseTest() {
        // mkdtemp overwrites the six X characters in place with a unique suffix, so the pattern
        // has to be a writable string.
        std::string pattern = (std::filesystem::temp_directory_path() / "gameserver-db-XXXXXX").string();
        folder = mkdtemp(pattern.data());
    }
    // Runs after the test body, when the Database objects local to it are already destroyed.
    ~DatabaseTest() override { std::filesystem::remove_all(folder); }
    std::filesystem::path File() const { return folder / "game.db"; }

    std::filesystem::path folder;
};

TEST_F(DatabaseTest, TheFileIsInWalModeAndARolledBackTransactionLeavesNoTrace) {
    Database database(File());
    {
        Database::Lease connection = database.Acquire();
        SqlStatement& mode = connection->Prepare("PRAGMA journal_mode");
        ASSERT_TRUE(mode.Next());
        EXPECT_EQ(mode.Text(0), "wal");
        // Declared after the lease, so it is destroyed first, while the connection is still held.
        // Nothing commits it, so the 41 written below must be gone and the next lease reads 0.
        SqlTransaction transaction(*connection, SqlTransaction::Mode::Write);
        connection->Prepare("UPDATE counters SET value = 41 WHERE name = 'account'").Run();
    }
    Database::Lease connection = database.Acquire();
    SqlStatement& counter = connection->Prepare("SELECT value FROM counters WHERE name = 'account'");
    ASSERT_TRUE(counter.Next());
    EXPECT_EQ(counter.Long(0), 0);
}

TEST_F(DatabaseTest, ADatabaseOfAnotherSchemaVersionIsNotOpened) {
    {
        // The block closes this database before the same file is opened again with the changed
        // version.
        Database database(File());
        Database::Lease connection = database.Acquire();
        connection->Prepare("UPDATE schema_version SET version = 99").Run();
    }
    EXPECT_THROW(Database database(File()), SqlError);
}

// A file that is no database of ours is refused with its name, and every handle opened on it is
// closed again (the leak check of the sanitizer build finds one left open).
TEST_F(DatabaseTest, ADamagedFileIsRefusedByNameAndLeavesNoHandleOpen) {
    struct Case {
        const char* what;
        std::string bytes;
    };
    // The first file lacks the SQLite header and the second has only that. The explicit length 16
    // keeps the zero byte that ends the header, and 16 + 4080 gives 4096 bytes, as in the first
    // case.
    const Case cases[] = {
        {"text", std::string(4096, 't')},
        {"a damaged header", std::string("SQLite format 3\0", 16) + std::string(4080, '\xff')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The temporary stream is closed at the end of this statement, so the bytes are in the
        // file before the database opens it. Truncation removes what the previous case left.
        std::ofstream(File(), std::ios::binary | std::ios::trunc) << c.bytes;
        try {
            Database database(File());
            ADD_FAILURE() << "opened";
        } catch (const SqlError& e) {
            EXPECT_NE(std::string(e.what()).find(File().string()), std::string::npos) << e.what();
        }
    }
#ifdef GAME_LEAK_CHECK
    // The function returns nonzero when it finds a leak and lets the process go on, so a leak
    // shows up as a failure of this test.
    EXPECT_EQ(__lsan_do_recoverable_leak_check(), 0) << "a handle of a refused file was left open";
#endif
}

TEST_F(DatabaseTest, TextIsBoundAndNeverPastedIntoTheStatement) {
    Database database(File());
    Database::Lease connection = database.Acquire();
    // Pasted between quotes, this text would end the literal and drop the table. Finding the row
    // again by the same text shows that it was stored unchanged.
    const std::string hostile = "x'); DROP TABLE accounts; --";
    connection->Prepare("INSERT INTO counters (name, value) VALUES (?, ?)").Run(hostile, 5);
    SqlStatement& read = connection->Prepare("SELECT value FROM counters WHERE name = ?");
    ASSERT_TRUE(read.First(hostile));
    EXPECT_EQ(read.Long(0), 5);
    EXPECT_TRUE(connection->Prepare("SELECT COUNT(*) FROM accounts").Next()) << "the table is still there";
}

TEST_F(DatabaseTest, AHalfBuiltFileFromACrashedStartIsBuiltAgainAndTheNewFileIsWhole) {
    std::filesystem::path scratch = File();
    // Appends to the file name without a separator, giving game.db.new beside game.db.
    scratch += ".new";
    std::ofstream(scratch) << "not a database";
    {
        Database database(File());
        Database::Lease connection = database.Acquire();
        // The value marks this file: reading 7 after the second opening shows that an existing
        // database is kept and not built anew.
        connection->Prepare("UPDATE counters SET value = 7 WHERE name = 'account'").Run();
    }
    EXPECT_FALSE(std::filesystem::exists(scratch));
    Database database(File());
    Database::Lease connection = database.Acquire();
    SqlStatement& mode = connection->Prepare("PRAGMA journal_mode");
    ASSERT_TRUE(mode.Next());
    EXPECT_EQ(mode.Text(0), "wal");
    SqlStatement& counter = connection->Prepare("SELECT value FROM counters WHERE name = 'account'");
    ASSERT_TRUE(counter.Next());
    EXPECT_EQ(counter.Long(0), 7);
}

} // namespace
} // namespace gameserver::test::gameserver_DatabaseTest
#undef GAME_LEAK_CHECK
