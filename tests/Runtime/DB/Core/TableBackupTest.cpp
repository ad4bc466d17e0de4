/*
 * Checks that a backup text brings the table files back byte for byte, and that a restore turns
 * down unsafe names and text that is not Base64. A backup is the Base64 form of a record whose
 * columns are table names and whose values are file contents, so a test can also build one by
 * hand. SavedTable puts a one-row table on disk through the shared file storage, and ReadText
 * compares raw bytes rather than parsed rows. Files are compared before and after, so a save in
 * between would upset the result.
 */
#include "Runtime/DB/Core/TableBackup.h"
#include "Runtime/DB/Core/TableModel.h"
#include "Runtime/DB/Core/TableService.h"
#include "Runtime/DB/FileStorage.h"
#include "Runtime/DB/IntVariable.h"
#include "Runtime/DB/RecordContainer.h"
#include "Runtime/DB/StoreTestWorld.h"
#include "Runtime/DB/StringVariable.h"
#include "Runtime/DB/TableContainer.h"
#include "engine/core/Debug.h"
#include "engine/formats/Base64.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace Runtime_DB_Core_TableBackupTest {

using namespace KesDB;
using KesDB::Core::TableService;

namespace {

class Item : public Container::RecordContainer {
public:
    Item() {
        AddManagedColumn("id", id);
        AddManagedColumn("text", text);
    }
    std::shared_ptr<Variable::IntVariable> id = std::make_shared<Variable::IntVariable>();
    std::shared_ptr<Variable::StringVariable> text = std::make_shared<Variable::StringVariable>();
};

using Table = Container::TableContainer<Item>;

// A file that can't be opened gives an empty text and no error, so a missing file shows up as a
// mismatch in the comparison.
std::string ReadText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream content;
    content << in.rdbuf();
    return content.str();
}

std::shared_ptr<Table> SavedTable(const std::string& name, const std::string& key, const std::string& text) {
    auto table = std::make_shared<Table>(name);
    table->SetStorage(Storage::FileStorage::GetInstance());
    // The key is registered before the save below, so that the first write of the file already
    // uses it.
    Storage::FileStorage::GetInstance()->SetEncryptKey(name, key);
    auto item = std::make_shared<Item>();
    item->id->SetAsInt(1);
    item->text->SetAsString(text);
    table->Add(item);
    table->Save();
    return table;
}

} // namespace

TEST(TableBackup, BackupThenRestoreLeavesEveryFileByteIdentical) {
    test::StoreTestWorld store;
    ASSERT_EQ(store.Start()->Code, 0);
    // The quote and the backslash need escaping in JSON, so a slip in any layer of the backup
    // would change the bytes.
    auto sealed = SavedTable("sealed", "secret", R"(quote " and back\slash)");
    auto plain = SavedTable("plain", "", "plain text");
    auto gone = SavedTable("gone", "", "deleted later");
    // The table object and its system entry stay while its file goes. The backup has to cope with
    // that, and the restore must not create the file anew.
    std::filesystem::remove(store.File("gone"));
    std::map<std::string, std::string> before;
    for (const char* name : {"KESSYSTEM", "sealed", "plain"})
        before[name] = ReadText(store.File(name));
    // Shows that the file is not plain JSON, so the comparison below covers an encrypted file too.
    ASSERT_NE(before["sealed"].front(), '{');

    std::string backup = TableService::Backup();
    engine::LogCapture capture;
    TableService::Restore(backup);
    for (const auto& [name, text] : before)
        EXPECT_EQ(ReadText(store.File(name)), text) << name;
    EXPECT_FALSE(std::filesystem::exists(store.File("gone")));
    // One line for each restored file: KESSYSTEM, sealed and plain. The deleted table adds none.
    EXPECT_EQ(capture.Count(engine::LogType::Log, "restore "), 3);

    // Saves made after a restore never replace the restored files before the restart.
    sealed->Get(0)->text->SetAsString("changed");
    std::optional<Result> saved;
    // The save is refused through its callback, with a code other than 0, and the callback runs
    // before Save returns. Otherwise the old rows in memory would overwrite the restored file.
    sealed->Save([&saved](const Result& result) { saved = result; });
    ASSERT_TRUE(saved);
    EXPECT_NE(saved->Code, 0);
    EXPECT_EQ(ReadText(store.File("sealed")), before["sealed"]);
}

TEST(TableBackup, UnsafeNamesAreRefused) {
    test::StoreTestWorld store;
    ASSERT_EQ(store.Start()->Code, 0);
    struct Case {
        std::string name;
        bool safe;
    };
    // A single dot is allowed within a name, but two in a row are refused even in the middle, as
    // in x..y.
    const Case cases[] = {{"ok_name-1.v2", true}, {"../escape", false}, {"a/b", false}, {"..", false}, {"", false},
                          {"x..y", false},        {"tab\tname", false}};
    for (const auto& c : cases)
        EXPECT_EQ(Core::TableBackup::IsSafeTableName(c.name), c.safe) << c.name;

    // A backup built by hand, with one bad name and one good one. The bad entry is logged as an
    // error and passed over, and the good one is still written.
    Container::RecordContainer record;
    record.Set("../escape", std::make_shared<Variable::StringVariable>("outside"));
    record.Set("fine", std::make_shared<Variable::StringVariable>("inside"));
    engine::LogCapture capture;
    TableService::Restore(engine::Base64::Encode(record.ToString()));
    // The two paths are where the file would land if the name were joined to the folder bare, or
    // with the file prefix in front.
    EXPECT_FALSE(std::filesystem::exists(store.world.persistentPath().parent_path() / "escape"));
    EXPECT_FALSE(std::filesystem::exists(store.world.persistentPath() / "kdb_../escape"));
    EXPECT_EQ(ReadText(store.File("fine")), "inside");
    EXPECT_EQ(capture.Count(engine::LogType::Error), 1);
}

TEST(TableBackup, TextThatIsNotBase64IsRefusedBeforeAnyWrite) {
    test::StoreTestWorld store;
    ASSERT_EQ(store.Start()->Code, 0);
    EXPECT_ANY_THROW(TableService::Restore("not base64 !!"));
    engine::LogCapture capture;
    // An empty record is a valid backup: it raises no error and restores no file.
    TableService::Restore(engine::Base64::Encode(std::string("{}")));
    EXPECT_EQ(capture.Count(engine::LogType::Log, "restore "), 0);
}

} // namespace Runtime_DB_Core_TableBackupTest
