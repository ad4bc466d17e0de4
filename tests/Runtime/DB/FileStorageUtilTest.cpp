/*
 * Checks the file layer under the tables: the text hash, encryption, saving, loading and the
 * fallback to recorded paths. Fixed hashes and a file made by openssl pin the formats, so that
 * files written earlier can still be read. Tests that touch tables start the service first,
 * because they use its storage, its folder or its table info rows. Failures are expected as result
 * codes from saving and loading, while the encryption call itself throws.
 */
#include "Runtime/DB/FileStorageUtil.h"
#include "Runtime/DB/BoolVariable.h"
#include "Runtime/DB/Core/TableModel.h"
#include "Runtime/DB/FileStorage.h"
#include "Runtime/DB/FileStorageParameter.h"
#include "Runtime/DB/StoreTestWorld.h"
#include "Runtime/DB/TableContainer.h"
#include "engine/core/Debug.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace Runtime_DB_FileStorageUtilTest {

using namespace KesDB;
using namespace KesDB::Storage;
using KesDB::Container::TableContainer;

namespace {

std::string ReadText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream content;
    content << in.rdbuf();
    return content.str();
}

// Earlier content is replaced, and the stream closes on return, so the text can be read from disk
// right after the call.
void WriteText(const std::filesystem::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
}

class Row : public Container::RecordContainer {
public:
    Row() {
        // The saved table is compared with a fixture byte for byte, so these column names are part
        // of the expected text.
        AddManagedColumn("id", id);
        AddManagedColumn("name", name);
        AddManagedColumn("on", on);
    }
    std::shared_ptr<Variable::IntVariable> id = std::make_shared<Variable::IntVariable>();
    std::shared_ptr<Variable::StringVariable> name = std::make_shared<Variable::StringVariable>();
    std::shared_ptr<Variable::BoolVariable> on = std::make_shared<Variable::BoolVariable>();
};

std::shared_ptr<Row> MakeRow(int id, const std::string& name, bool on) {
    auto row = std::make_shared<Row>();
    row->id->SetAsInt(id);
    row->name->SetAsString(name);
    row->on->SetAsBool(on);
    return row;
}

// GAME_TEST_DIR has to be defined by the build as a string.
const std::string FixtureDir = std::string(GAME_TEST_DIR) + "/fixtures/";

} // namespace

TEST(FileStorageUtil, TextHashIsTheSameOnEveryRun) {
    struct Case {
        std::string text;
        std::int32_t hash;
    };
    // Literal values are needed here, as comparing two hashes from one run would not reveal a
    // change of the algorithm between builds.
    const Case cases[] = {{"", 371857150}, {"abc", 1099313834}};
    for (const auto& c : cases)
        EXPECT_EQ(FileStorageUtil::HashCode(c.text), c.hash) << c.text;
    // The explicit length of 5 keeps the zero character and what follows it in the string. The
    // hashes are still equal, so the characters after the zero don't count.
    EXPECT_EQ(FileStorageUtil::HashCode(std::string("ab\0cd", 5)), FileStorageUtil::HashCode(std::string("ab\0xy", 5)));
}

TEST(FileStorageUtil, EncryptedTableFileEqualsOpensslOutput) {
    // table.enc: printf '%s' "$(cat table.json)" | openssl enc -aes-128-cbc -K <hex of "brackwound______">
    // -iv 0 -a -A (see make_encrypted_table.sh).
    test::StoreTestWorld store;
    ASSERT_TRUE(store.Start());
    std::string json = ReadText(FixtureDir + "table.json");
    std::string expected = ReadText(FixtureDir + "table.enc");

    EXPECT_EQ(FileStorageUtil::AESEncrypt256(json, "brackwound"), expected);
    // The ten-character key is filled up with six underscores to sixteen, so the short and the
    // written-out form give the same output.
    EXPECT_EQ(FileStorageUtil::AESEncrypt256(json, "brackwound______"), expected);
    EXPECT_EQ(FileStorageUtil::AESDecrypt256(expected, "brackwound"), json);

    auto table = std::make_shared<TableContainer<Row>>("sample");
    table->SetStorage(FileStorage::GetInstance());
    FileStorage::GetInstance()->SetEncryptKey("sample", "brackwound");
    // This property and the two rows have to produce exactly the text of the JSON fixture, or the
    // comparison of the saved file fails.
    table->Property().Set("__AutoIncreaseNumber__", std::make_shared<Variable::IntVariable>(3));
    table->Add(MakeRow(1, "a", true));
    table->Add(MakeRow(2, "b", false));
    std::optional<Result> saved;
    // The callback has run by the time Save returns. The optional tells a callback that never came
    // from one that reported code 0.
    table->Save([&saved](const Result& result) { saved = result; });
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->Code, 0);
    // The reported hash is that of the plain text, not of the encrypted bytes on disk.
    EXPECT_EQ(saved->HashCode, FileStorageUtil::HashCode(json));
    EXPECT_EQ(ReadText(store.File("sample")), expected);
}

TEST(FileStorageUtil, EmptyInputsAndRefusedKeys) {
    // Empty text stays empty in both directions, without the padding block that a cipher would
    // add.
    EXPECT_EQ(FileStorageUtil::AESEncrypt256("", "k"), "");
    EXPECT_EQ(FileStorageUtil::AESDecrypt256("", "k"), "");
    // Short keys are filled up to sixteen characters, here 3 + 13. Longer ones come back uncut,
    // and it is the encryption that then refuses them.
    EXPECT_EQ(FileStorageUtil::PadKey("abc"), "abc_____________");
    EXPECT_EQ(FileStorageUtil::PadKey("0123456789abcdefg"), "0123456789abcdefg");
    EXPECT_ANY_THROW(FileStorageUtil::AESEncrypt256("{}", "0123456789abcdefg"));
}

TEST(FileStorageUtil, SaveWithARefusedKeyFailsWithFileStreamCode) {
    test::StoreTestWorld store;
    ASSERT_TRUE(store.Start());
    auto table = std::make_shared<TableContainer<Row>>("longkey");
    table->SetStorage(FileStorage::GetInstance());
    FileStorage::GetInstance()->SetEncryptKey("longkey", "0123456789abcdefg");
    table->Add(MakeRow(1, "a", true));
    std::optional<Result> saved;
    // The refused key doesn't throw out of Save; it arrives as code 2, and no file is left under
    // the table's name.
    table->Save([&saved](const Result& result) { saved = result; });
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->Code, 2);
    EXPECT_FALSE(std::filesystem::exists(store.File("longkey")));
}

TEST(FileStorageUtil, ReadingFallsBackToTheLatestRecordedPath) {
    test::StoreTestWorld store;
    ASSERT_TRUE(store.Start());
    auto older = store.world.persistentPath() / "older";
    auto later = store.world.persistentPath() / "later";
    WriteText(older, R"({"data":[{"id":1,"name":"old","on":true}]})");
    WriteText(later, R"({"data":[{"id":2,"name":"new","on":true}]})");
    auto row = Core::TableServiceCore::GetTableInfo("moved", true);
    // The order of these calls matters: the path added last is tried first, so "later" wins over
    // "older".
    row->AddPath(older.string());
    row->AddPath(later.string());

    EXPECT_EQ(FileStorageUtil::GetFileDataWithPathList("moved", "").value_or(""),
              R"({"data":[{"id":2,"name":"new","on":true}]})");
    // An emptied file counts as no data, so the search moves on to the path recorded before it.
    WriteText(later, "");
    EXPECT_EQ(FileStorageUtil::GetFileDataWithPathList("moved", "").value_or(""),
              R"({"data":[{"id":1,"name":"old","on":true}]})");
}

TEST(FileStorageUtil, ShortOrMissingFilesLoadAsNothing) {
    test::StoreTestWorld store;
    ASSERT_TRUE(store.Start());
    struct Case {
        std::optional<std::string> file;
        int code;
    };
    // A missing file and a bare pair of braces both load as an empty table with code 0 and hash 0.
    // Other text that isn't a table gives code 1 and leaves the table empty as well.
    const Case cases[] = {{std::nullopt, 0}, {"{}", 0}, {"not a table at all", 1}};
    for (const auto& c : cases) {
        auto table = std::make_shared<TableContainer<Row>>("short");
        // Removing the file first keeps the text of one case from reaching the next; a file that
        // doesn't exist is no error here.
        std::filesystem::remove(store.File("short"));
        if (c.file) WriteText(store.File("short"), *c.file);
        Result result = FileStorageUtil::LoadByFile(*table, "");
        EXPECT_EQ(result.Code, c.code) << c.file.value_or("none");
        if (c.code == 0) {
            EXPECT_EQ(result.HashCode, 0);
        }
        EXPECT_EQ(table->Count(), 0);
    }
}

TEST(FileStorageUtil, DecryptedTextNeverReachesTheLog) {
    test::StoreTestWorld store;
    ASSERT_TRUE(store.Start());
    engine::LogCapture capture;
    // The text is encrypted under the same key that the load uses in its padded form, so
    // decryption works and it is the parsing that fails. The failure is reported as code 1, and
    // neither the decrypted text nor the key may show up in the log.
    WriteText(store.File("secret"), FileStorageUtil::AESEncrypt256("SECRET-CONTENT without braces", "brackwound"));
    auto table = std::make_shared<TableContainer<Row>>("secret");
    Result result = FileStorageUtil::LoadByFile(*table, "brackwound______");
    EXPECT_EQ(result.Code, 1);
    EXPECT_FALSE(capture.Contains("SECRET-CONTENT"));
    EXPECT_FALSE(capture.Contains("brackwound"));
}

} // namespace Runtime_DB_FileStorageUtilTest
