/*
 * Checks how keyed values are written to and read from .sav files, from single values and arrays
 * to encrypted values and the login token. SetUp points the application at an empty folder, and
 * the tests then compare returned values, raw bytes on disk and captured log lines. Missing,
 * damaged and wrong-kind files read as defaults, but a load that also stores its default first
 * sets the bad file aside, and a file that cannot be read is left alone. The token tests follow a
 * plain file into the SecureStore.
 */
#include "common/BaseSave.h"

#include "engine/core/Debug.h"
#include "engine/io/Application.h"
#include "engine/io/SecureStore.h"
#include "support/UnreadableFiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace common_BaseSaveTest {

namespace {

namespace fs = std::filesystem;

// Binary mode keeps line ends untouched, so the result can be compared byte for byte. A file that
// does not open gives an empty string.
std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The unnamed stream closes at the end of the statement, so the bytes are on disk before the next
// load. Old content is cut off.
void WriteBytes(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// Reference files live in the source tree under GAME_TEST_DIR, apart from the temporary folder, so
// the tests leave them unchanged.
std::string Golden(const char* name) {
    return ReadBytes(fs::path(GAME_TEST_DIR) / "golden" / name);
}

class BaseSaveTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test name keep runs going on at the same time out of each other's
        // folders.
        folder = fs::temp_directory_path() / ("basesave-" + std::to_string(::getpid()) + "-" +
                                              ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Process ids get reused, so a folder left by an aborted run may still hold saves.
        fs::remove_all(folder);
        fs::create_directories(folder);
        engine::Application::SetPersistentDataPath(folder.string());
    }
    void TearDown() override {
        engine::Application::Reset();
        fs::remove_all(folder);
    }

    // Spells out the expected path itself instead of asking BaseSave, so a change in the file
    // naming makes tests fail.
    fs::path File(const std::string& key) const { return folder / (key + ".sav"); }

    fs::path folder;
};

TEST_F(BaseSaveTest, EveryValueKindRoundTrips) {
    BaseSave::SaveBinary("Sort", std::int32_t{7});
    BaseSave::SaveBinary("bgmVolume", 0.35f);
    BaseSave::SaveBinary("DailyShop", std::string("25"));
    BaseSave::SaveBinary("DailyShopIndexs", std::vector<std::int32_t>{3, 0, -1, 12});
    BaseSave::SaveBinary("DailyShopBuys", std::vector<bool>{true, false, true});

    EXPECT_TRUE(fs::exists(File("Sort")));
    EXPECT_TRUE(BaseSave::FileExist("Sort"));
    EXPECT_EQ(BaseSave::LoadBinary<std::int32_t>("Sort"), 7);
    EXPECT_EQ(BaseSave::LoadBinary<float>("bgmVolume"), 0.35f);
    EXPECT_EQ(BaseSave::LoadBinary<std::string>("DailyShop"), "25");
    EXPECT_EQ(BaseSave::LoadBinary<std::vector<std::int32_t>>("DailyShopIndexs"),
              (std::vector<std::int32_t>{3, 0, -1, 12}));
    EXPECT_EQ(BaseSave::LoadBinary<std::vector<bool>>("DailyShopBuys"), (std::vector<bool>{true, false, true}));

    BaseSave::CommonSaveBinary("Language", std::int32_t{2});
    EXPECT_TRUE(BaseSave::CommonFileExist("Language"));
    EXPECT_EQ(BaseSave::CommonLoadBinary<std::int32_t>("Language"), 2);
    // The common calls and the plain ones meet in the same file for a key, so a name used by both
    // would clash.
    EXPECT_EQ(BaseSave::LoadBinary<std::int32_t>("Language"), 2);
}

// Pins the bytes on disk, not just the round trip: a changed layout could still read its own files
// but no longer those of existing players.
TEST_F(BaseSaveTest, FilesMatchTheRecordLayout) {
    struct Case {
        const char* golden;
        // A plain function pointer is enough, because the lambdas below capture nothing.
        void (*save)();
    };
    const Case cases[] = {
        {"Int7.sav", [] { BaseSave::SaveBinary("k", std::int32_t{7}); }},
        {"Float0_5.sav", [] { BaseSave::SaveBinary("k", 0.5f); }},
        {"StringHello.sav", [] { BaseSave::SaveBinary("k", std::string("안녕 abc")); }},
        {"IntArray.sav",
         [] {
             BaseSave::SaveBinary("k", std::vector<std::int32_t>{1, -2, 300});
         }},
        {"BoolArray.sav",
         [] {
             BaseSave::SaveBinary("k", std::vector<bool>{true, false, true});
         }},
    };
    for (const Case& c : cases) {
        // The cases share the key k, so a save that left bytes of the one before would fail the
        // comparison too.
        c.save();
        EXPECT_EQ(ReadBytes(File("k")), Golden(c.golden)) << c.golden;
    }
    // The golden files also read back as their values.
    WriteBytes(File("k"), Golden("IntArray.sav"));
    // The other direction, with bytes that do not come from a save in the same run. The values
    // include a negative number and one too large for a single byte.
    EXPECT_EQ(BaseSave::LoadBinary<std::vector<std::int32_t>>("k"), (std::vector<std::int32_t>{1, -2, 300}));
    WriteBytes(File("k"), Golden("StringHello.sav"));
    EXPECT_EQ(BaseSave::LoadBinary<std::string>("k"), "안녕 abc");
}

TEST_F(BaseSaveTest, AShortStringSavedOverALongOneReadsShort) {
    BaseSave::SaveBinary("Note", std::string("short"));
    // The 300 characters make the file long, so the last save has to shorten it and not just write
    // over its start.
    BaseSave::SaveBinary("Note", std::string(300, 'x'));
    BaseSave::SaveBinary("Note", std::string("short"));
    EXPECT_EQ(BaseSave::LoadBinary<std::string>("Note"), "short");
    // No temporary file may stay beside the finished save.
    EXPECT_FALSE(fs::exists(folder / "Note.sav.tmp"));
}

TEST_F(BaseSaveTest, BytesAfterTheFirstMessageAreIgnored) {
    // An older install wrote over longer files without shortening them.
    WriteBytes(File("Note"), Golden("StringHello.sav") + std::string("\x01\x02 old tail", 10));
    EXPECT_EQ(BaseSave::LoadBinary<std::string>("Note"), "안녕 abc");
}

TEST_F(BaseSaveTest, MissingEmptyDamagedAndWrongKindFilesReadAsDefaults) {
    struct Case {
        const char* name;
        const char* bytes; // nullptr: no file
        // Given apart from the text because the garbage case holds a zero byte, where a C string
        // would end: its size is 9, not 1.
        int size;
        const char* log;
    };
    // Must outlive the cases, since the truncated one points into its buffer.
    const std::string intFile = Golden("Int7.sav");
    const Case cases[] = {
        {"missing", nullptr, 0, "File not exist"},
        {"empty", "", 0, "File not exist"},
        {"garbage", "\x7f\x00garbage", 9, "is damaged"},
        {"truncated", intFile.data(), static_cast<int>(intFile.size()) - 5, "is damaged"},
    };
    for (const Case& c : cases) {
        // A null pointer leaves the file out, while the empty case does create one of size 0. Both
        // are reported as not existing.
        if (c.bytes) WriteBytes(File(c.name), std::string(c.bytes, static_cast<std::size_t>(c.size)));
        // Made anew in the loop, so a message from one case cannot satisfy the next.
        engine::LogCapture log;
        EXPECT_EQ(BaseSave::LoadBinary<std::int32_t>(c.name), 0) << c.name;
        EXPECT_EQ(BaseSave::LoadBinary<std::string>(c.name), "") << c.name;
        EXPECT_TRUE(log.Contains(c.log)) << c.name;
    }
    // The bytes are whole this time but hold an int, so the reader has to check the kind as well
    // as the structure.
    WriteBytes(File("kind"), intFile);
    engine::LogCapture log;
    EXPECT_EQ(BaseSave::LoadBinary<std::string>("kind"), "");
    EXPECT_EQ(BaseSave::LoadBinary<std::vector<bool>>("kind"), std::vector<bool>{});
    // One error for each of the two failed loads, naming the full path.
    EXPECT_EQ(log.Count(engine::LogType::Error, File("kind").string()), 2);
    // The file that could not be read is left for what it holds.
    EXPECT_EQ(BaseSave::LoadBinary<std::int32_t>("kind"), 7);
}

TEST_F(BaseSaveTest, LoadWithDefaultKeepsADamagedOrWrongKindFileBeforeStoringTheDefault) {
    const std::string intFile = Golden("Int7.sav");
    const std::string stringFile = Golden("StringHello.sav");
    struct Case {
        const char* name;
        std::string bytes;
        bool asString; // loaded as a string, else as an int
    };
    const Case cases[] = {
        {"without its end byte", intFile.substr(0, intFile.size() - 1), false},
        {"an int where a string is asked for", intFile, true},
        {"a string where an int is asked for", stringFile, false},
    };
    for (const Case& c : cases) {
        WriteBytes(File("Sort"), c.bytes);
        // Removes the copy made by the previous case, so the one checked below must come from this
        // load.
        fs::remove(folder / "Sort.sav.damaged");
        engine::LogCapture log;
        if (c.asString) {
            EXPECT_EQ(BaseSave::LoadBinary<std::string>("Sort", "dflt"), "dflt") << c.name;
            // Loading without a default would give an empty string if nothing had been stored, so
            // dflt here must come from the file.
            EXPECT_EQ(BaseSave::LoadBinary<std::string>("Sort"), "dflt") << c.name;
        } else {
            EXPECT_EQ(BaseSave::LoadBinary<std::int32_t>("Sort", 3), 3) << c.name;
            EXPECT_EQ(BaseSave::LoadBinary<std::int32_t>("Sort"), 3) << c.name;
        }
        // The set-aside copy holds the original bytes unchanged, so whatever they contain can
        // still be recovered.
        EXPECT_EQ(ReadBytes(folder / "Sort.sav.damaged"), c.bytes) << c.name;
        EXPECT_TRUE(log.Contains("Sort.sav.damaged")) << c.name;
    }
}

TEST_F(BaseSaveTest, AFileThatCannotBeReadIsNeverWrittenOver) {
    for (const auto& kind : engine::test::UnreadableFiles()) {
        engine::test::MakeUnreadable(kind, File("Language"));
        // The content cannot be read for a comparison, so the link target stands in for it.
        const std::string before = engine::test::LinkTarget(File("Language"));
        engine::LogCapture log;
        EXPECT_EQ(BaseSave::LoadBinary<std::int32_t>("Language", 2), 2) << kind.kind;
        // The default 2 was returned but not stored: had it been written, this load would give 2
        // and not 0.
        EXPECT_EQ(BaseSave::LoadBinary<std::int32_t>("Language"), 0) << kind.kind;
        EXPECT_EQ(engine::test::LinkTarget(File("Language")), before) << kind.kind;
        EXPECT_FALSE(fs::exists(folder / "Language.sav.damaged")) << kind.kind;
        // Both loads report the same cause, and it is kept apart from a missing file, for which
        // storing a default would be right.
        EXPECT_EQ(log.Count(engine::LogType::Error, "cannot be read"), 2) << kind.kind;
        EXPECT_FALSE(log.Contains("File not exist")) << kind.kind;
    }
}

TEST_F(BaseSaveTest, LoadWithDefaultStoresTheDefaultOnce) {
    EXPECT_EQ(BaseSave::LoadBinary("bgmVolume", 0.5f), 0.5f);
    EXPECT_TRUE(BaseSave::FileExist("bgmVolume"));
    // The stored 0.5 wins over the new default 0.9; a default counts just while there is no file.
    EXPECT_EQ(BaseSave::LoadBinary("bgmVolume", 0.9f), 0.5f);
    // Unlike a load with a default, this replaces the stored value and returns the new one.
    EXPECT_EQ(BaseSave::SaveGetBinary("bgmVolume", 0.25f), 0.25f);
}

TEST_F(BaseSaveTest, AWriteErrorIsLoggedNotThrown) {
    // The folder takes the save's own path, so no file can be put there and the write has to fail.
    fs::create_directories(File("Blocked")); // a folder where the file should go
    engine::LogCapture log;
    EXPECT_NO_THROW(BaseSave::SaveBinary("Blocked", std::int32_t{1}));
    EXPECT_GE(log.Count(engine::LogType::Error), 1);
}

TEST_F(BaseSaveTest, ValueListsRoundTripThroughFiles) {
    BaseSave::SaveData("List", {std::int32_t{5}, 1.5f, true, std::string("abc")});
    std::optional<std::vector<SaveValue>> data;
    BaseSave::LoadData("List", data);
    EXPECT_EQ(data, (std::vector<SaveValue>{std::int32_t{5}, 1.5f, true, std::string("abc")}));
    // data still holds the list from above, so this also shows that a missing file empties it and
    // leaves no stale values.
    BaseSave::LoadData("None", data);
    EXPECT_FALSE(data.has_value());
}

TEST_F(BaseSaveTest, EncryptedValuesRoundTripThroughFiles) {
    BaseSave::SaveEncryptBinary("Secret", std::int32_t{5});
    // Looks for the encoded text in the raw file, which would be there if the value had been
    // stored unencrypted.
    EXPECT_EQ(ReadBytes(File("Secret")).find("i:5_"), std::string::npos);
    EXPECT_EQ(BaseSave::LoadDecryptBinary("Secret"), std::optional<SaveValue>(std::int32_t{5}));
    engine::LogCapture log;
    EXPECT_FALSE(BaseSave::LoadDecryptBinary("Nothing").has_value());
    EXPECT_TRUE(log.Contains("File not exist"));
    // Loads well as a string but is no cipher text, so the failure comes from the decryption step
    // and not from the file.
    BaseSave::SaveBinary("Plain", std::string("not a cipher text"));
    EXPECT_FALSE(BaseSave::LoadDecryptBinary("Plain").has_value());
}

TEST_F(BaseSaveTest, DecryptedValuesNeverReachTheLog) {
    // An encrypted value whose decrypted text holds a piece that does not parse.
    BaseSave::SaveBinary("Secret", BaseSave::Encrypt("i:MARKER-4b1e_"));
    engine::LogCapture log;
    EXPECT_FALSE(BaseSave::LoadDecryptBinary("Secret").has_value());
    // The warning must still appear; silence alone would also satisfy the check below.
    EXPECT_TRUE(log.Contains("Value string"));
    EXPECT_FALSE(log.Contains("MARKER-4b1e"));
}

TEST_F(BaseSaveTest, APlainTokenFileMovesIntoTheProtectedStoreUnlogged) {
    const std::string token = "tok-3f9a7c";
    BaseSave::SaveBinary("Token", token);
    // Starts after the plain save, so it covers the move itself and the repeated call.
    engine::LogCapture log;
    EXPECT_TRUE(BaseSave::MigrateLegacyToken());
    EXPECT_FALSE(BaseSave::FileExist("Token"));
    EXPECT_EQ(engine::SecureStore::Get("Token"), std::optional<std::string>(token));
    // True stands for a token moved by this very call. With the plain file gone there is nothing
    // to move, and the stored token stays.
    EXPECT_FALSE(BaseSave::MigrateLegacyToken());
    EXPECT_EQ(engine::SecureStore::Get("Token"), std::optional<std::string>(token));
    EXPECT_FALSE(log.Contains(token));
}

TEST_F(BaseSaveTest, ATokenAlreadyProtectedIsKeptAndThePlainCopyRemoved) {
    ASSERT_TRUE(engine::SecureStore::Set("Token", "current"));
    BaseSave::SaveBinary("Token", std::string("older"));
    // The plain copy is deleted although the result is false, so false does not mean that nothing
    // changed on disk.
    EXPECT_FALSE(BaseSave::MigrateLegacyToken());
    EXPECT_FALSE(BaseSave::FileExist("Token"));
    EXPECT_EQ(engine::SecureStore::Get("Token"), std::optional<std::string>("current"));
}

TEST_F(BaseSaveTest, ADamagedPlainTokenFileIsRemovedOnce) {
    // A damaged or empty plain copy holds no token to keep: it goes, so later logins do not read it again.
    for (const std::string& bytes : {std::string("\x00\x01 broken", 9), std::string()}) {
        // The first text begins with a zero byte, so its length of 9 is given explicitly;
        // otherwise it would be empty like the second.
        WriteBytes(BaseSave::SavePath("Token"), bytes);
        EXPECT_FALSE(BaseSave::MigrateLegacyToken());
        EXPECT_FALSE(BaseSave::FileExist("Token"));
        // Nothing may be stored in its place either, as an empty entry would later pass for a
        // token already protected.
        EXPECT_FALSE(engine::SecureStore::Has("Token"));
    }
}

TEST_F(BaseSaveTest, APlainTokenFileThatCannotBeReadStays) {
    // It may hold the only token, readable again at a later start.
    for (const auto& kind : engine::test::UnreadableFiles()) {
        engine::test::MakeUnreadable(kind, BaseSave::SavePath("Token"));
        EXPECT_FALSE(BaseSave::MigrateLegacyToken()) << kind.kind;
        // Kinds without a link target are expected to give back the path itself.
        EXPECT_EQ(engine::test::LinkTarget(BaseSave::SavePath("Token")),
                  kind.target ? kind.target : BaseSave::SavePath("Token"))
            << kind.kind;
        EXPECT_FALSE(engine::SecureStore::Has("Token")) << kind.kind;
    }
}

} // namespace

} // namespace common_BaseSaveTest
