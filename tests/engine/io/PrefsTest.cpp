/*
 * Checks Prefs, a store of typed values by key that is kept in a JSON file below the persistent
 * data path. Prefs is static state shared by all tests in the process, so the fixture gives it a
 * fresh folder and closes it before and after a test. Close drops the values in memory without
 * saving them, and the next access loads the file again. Tests use Save followed by Close to stand
 * for the end of one run and the start of another.
 */
#include "TempFolder.h"
#include "support/UnreadableFiles.h"

#include "engine/core/Debug.h"
#include "engine/io/Application.h"
#include "engine/io/AtomicFile.h"
#include "engine/io/Prefs.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

namespace engine_io_PrefsTest {

using namespace engine;

namespace {

class PrefsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Application::SetPersistentDataPath(folder.path.string());
        // Close follows the change of path, so the next access loads from the new folder and no
        // value of an earlier test is left in memory.
        Prefs::Close();
    }
    void TearDown() override {
        // TearDown runs before the fixture's members are destroyed, so Prefs is closed while its
        // folder still exists.
        Prefs::Close();
        Application::Reset();
    }
    // A read that yields nothing becomes an empty string, so the result can be compared directly.
    std::string FileText() { return AtomicFile::Read(Prefs::DefaultFile()).value_or(""); }

    TempFolder folder;
};

} // namespace

TEST_F(PrefsTest, GetReturnsTheDefaultForMissingKeysAndOtherTypes) {
    Prefs::SetInt("count", 3);
    Prefs::SetFloat("volume", 0.5f);
    Prefs::SetString("name", "kes");
    // One row lists what the three getters return for a key. The stored value comes back from the
    // getter of its own type, and the others give the default: "count" holds the int 3, yet
    // GetFloat returns -1.0 and not 3.0.
    struct Case {
        const char* key;
        int intRead;
        float floatRead;
        const char* stringRead;
    };
    const Case cases[] = {
        {"count", 3, -1.0f, "dflt"},
        {"volume", -1, 0.5f, "dflt"},
        {"name", -1, -1.0f, "kes"},
        {"missing", -1, -1.0f, "dflt"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Prefs::GetInt(c.key, -1), c.intRead) << c.key;
        EXPECT_EQ(Prefs::GetFloat(c.key, -1.0f), c.floatRead) << c.key;
        EXPECT_EQ(Prefs::GetString(c.key, "dflt"), c.stringRead) << c.key;
    }
    EXPECT_EQ(Prefs::GetInt("missing"), 0);
    EXPECT_EQ(Prefs::GetString("missing"), "");
}

TEST_F(PrefsTest, HasKeyIgnoresTheTypeAndDeleteKeyRemoves) {
    Prefs::SetFloat("volume", 1.0f);
    EXPECT_TRUE(Prefs::HasKey("volume"));
    // A key holds one value of one type. Storing a string replaces the float, so GetFloat falls
    // back to its default of 7.
    Prefs::SetString("volume", "loud");
    EXPECT_EQ(Prefs::GetFloat("volume", 7.0f), 7.0f);
    EXPECT_EQ(Prefs::GetString("volume"), "loud");
    Prefs::DeleteKey("volume");
    EXPECT_FALSE(Prefs::HasKey("volume"));
}

TEST_F(PrefsTest, WrittenByOneRunAreReadByTheNextOnTheSameFolder) {
    Prefs::SetInt("QV_SessionCount", 4);
    // 0.1f has no exact binary form, so the exact comparison below shows that the file keeps
    // enough digits to restore the same float.
    Prefs::SetFloat("ratio", 0.1f);
    // JSON has no number for NaN, so it needs a form of its own in the file. It equals nothing,
    // itself included, hence the isnan check.
    Prefs::SetFloat("odd", NAN);
    Prefs::SetString("KESSYSTEM", "/data/kdb_KESSYSTEM");
    ASSERT_TRUE(Prefs::Save());
    // Without this the reads below could be answered from memory and would prove nothing about the
    // file.
    Prefs::Close();

    EXPECT_EQ(Prefs::GetInt("QV_SessionCount"), 4);
    EXPECT_EQ(Prefs::GetFloat("ratio"), 0.1f);
    EXPECT_TRUE(std::isnan(Prefs::GetFloat("odd")));
    EXPECT_EQ(Prefs::GetString("KESSYSTEM"), "/data/kdb_KESSYSTEM");
}

TEST_F(PrefsTest, UnsavedChangesAreNotWritten) {
    Prefs::SetInt("a", 1);
    Prefs::Close();
    EXPECT_FALSE(Prefs::HasKey("a"));
}

TEST_F(PrefsTest, InterruptedSaveLeavesThePreviousFile) {
    Prefs::SetInt("kept", 1);
    ASSERT_TRUE(Prefs::Save());
    std::string before = FileText();

    // A directory in the temporary file's place makes the next save fail before the rename.
    std::filesystem::create_directory(AtomicFile::TempPathFor(Prefs::DefaultFile()));
    LogCapture capture;
    Debug::SetEcho(false);
    Prefs::SetInt("kept", 2);
    EXPECT_FALSE(Prefs::Save());
    Debug::SetEcho(true);
    EXPECT_TRUE(capture.Contains("prefs.json"));
    EXPECT_EQ(FileText(), before);

    // Memory still holds 2 after the failed save. Closing drops it, so the 1 read next comes from
    // the file.
    Prefs::Close();
    EXPECT_EQ(Prefs::GetInt("kept"), 1);
}

TEST_F(PrefsTest, LeftoverTemporaryFileFromACrashIsIgnored) {
    Prefs::SetInt("kept", 1);
    ASSERT_TRUE(Prefs::Save());
    // Half an entry lies at the temporary path. Loading must go by the real file, and the next
    // save must succeed in spite of the leftover.
    std::ofstream(AtomicFile::TempPathFor(Prefs::DefaultFile())) << "{\"kept\": {\"in";
    Prefs::Close();
    EXPECT_EQ(Prefs::GetInt("kept"), 1);
    Prefs::SetInt("kept", 2);
    ASSERT_TRUE(Prefs::Save());
    Prefs::Close();
    EXPECT_EQ(Prefs::GetInt("kept"), 2);
}

TEST_F(PrefsTest, DamagedFileReadsEmptyIsLoggedAndKeptAside) {
    std::ofstream(Prefs::DefaultFile()) << "not json";
    LogCapture capture;
    Debug::SetEcho(false);
    // The first access loads the file, so the capture has to be in place before it.
    EXPECT_FALSE(Prefs::HasKey("a"));
    Debug::SetEcho(true);
    EXPECT_TRUE(capture.Contains("prefs.json"));
    EXPECT_TRUE(std::filesystem::exists(folder.path / "prefs.json.damaged"));
}

TEST_F(PrefsTest, BadEntryIsSkippedAndTheGoodOnesKept) {
    // 9999999999 is above 2147483647, the largest 32-bit int, so "big" is refused and not wrapped
    // to another number. "bad" has text where an int belongs.
    std::ofstream(Prefs::DefaultFile()) << R"({"good": {"int": 5}, "bad": {"int": "five"}, "big": {"int": 9999999999}})";
    LogCapture capture;
    Debug::SetEcho(false);
    EXPECT_EQ(Prefs::GetInt("good"), 5);
    Debug::SetEcho(true);
    EXPECT_FALSE(Prefs::HasKey("bad"));
    EXPECT_FALSE(Prefs::HasKey("big"));
    // Exactly one error although HasKey asked for "bad" after the load: the entry is reported when
    // the file is loaded, not on later lookups.
    EXPECT_EQ(capture.Count(LogType::Error, "\"bad\""), 1);
}

TEST_F(PrefsTest, MemoryModeWritesNoFile) {
    Prefs::UseMemory();
    Prefs::SetInt("a", 1);
    // Save reports success in memory mode, so callers need no special case for it.
    EXPECT_TRUE(Prefs::Save());
    EXPECT_FALSE(std::filesystem::exists(Prefs::DefaultFile()));
    EXPECT_EQ(Prefs::GetInt("a"), 1);
}

TEST_F(PrefsTest, AFileThatCannotBeReadIsKeptAndNeverSavedOver) {
    for (const auto& kind : engine::test::UnreadableFiles()) {
        // Forgets the result of the previous kind, so that this pass loads the file anew.
        Prefs::Close();
        engine::test::MakeUnreadable(kind, Prefs::DefaultFile());
        std::string before = engine::test::LinkTarget(Prefs::DefaultFile());
        LogCapture capture;
        Debug::SetEcho(false);
        EXPECT_FALSE(Prefs::HasKey("QV_SessionCount")) << kind.kind;
        Prefs::SetInt("QV_SessionCount", 1);
        EXPECT_FALSE(Prefs::Save()) << kind.kind;
        Debug::SetEcho(true);
        EXPECT_EQ(engine::test::LinkTarget(Prefs::DefaultFile()), before) << kind.kind;
        EXPECT_GE(capture.Count(LogType::Error, "prefs.json"), 2) << kind.kind;
        // A file that cannot be read is not known to be damaged, so it stays under its own name
        // and is not moved aside.
        EXPECT_FALSE(std::filesystem::exists(folder.path / "prefs.json.damaged")) << kind.kind;
    }
}

} // namespace engine_io_PrefsTest
