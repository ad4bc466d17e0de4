/*
 * Drives the data migration dialogues from end to end: a device with a real data folder, the
 * common popup on a canvas and a scripted service in place of the server. Each test starts the
 * flow, clicks buttons by name and then checks the popup's texts, the service's journal and the
 * files on disk. What the flow offers depends on the launch: the first one in a folder can only
 * import, while after Relaunch and a second Start it can also export. Keys and secret filters are
 * static state shared by the tests, so the fixture clears the filter when a test ends.
 */
#include "ScriptedMigrationService.h"

#include "Runtime/Crypto/AES256.h"
#include "Runtime/DB/Core/TableBackup.h"
#include "Runtime/DB/Core/TableModel.h"
#include "Runtime/DB/Core/TableService.h"
#include "Runtime/DB/FileStorage.h"
#include "Runtime/DB/FileStorageUtil.h"
#include "Runtime/DB/IntVariable.h"
#include "Runtime/DB/RecordContainer.h"
#include "Runtime/DB/ResourceStorage.h"
#include "Runtime/DB/StoreTestWorld.h"
#include "Runtime/DB/StringVariable.h"
#include "Runtime/DB/TableContainer.h"
#include "Runtime/DataMigration/DataMigrationUtil.h"
#include "Runtime/ServiceSdk/SecretFilter.h"
#include "Runtime/UI/CommonPopup.h"
#include "Runtime/UI/CommonPopupScene.h"
#include "Runtime/UIFlow/TestCanvas.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/formats/Base64.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace KesUtil::DataMigration::test::Runtime_DataMigration_DataMigrationUtilTest {
namespace {

using KesDB::Core::TableService;
using UI::CommonPopup;

class Item : public KesDB::Container::RecordContainer {
public:
    Item() { AddManagedColumn("text", text); }
    std::shared_ptr<KesDB::Variable::StringVariable> text = std::make_shared<KesDB::Variable::StringVariable>();
};

std::string ReadText(const std::filesystem::path& path) {
    // The marker keeps a missing file apart from an empty one, a difference that matters here
    // because empty table files occur.
    return KesDB::Storage::FileStorageUtil::ReadFile(path.string()).value_or("(missing)");
}

void WriteText(const std::filesystem::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// One launch of the app on a device: its data folder with the system table loaded, and the
// common popup on a canvas.
struct Device {
    Device() {
        EXPECT_EQ(store.Start()->Code, 0);
        popup = BuildCommonPopup(test_canvas::MakeCanvas());
    }

    void SaveTable(const std::string& name, const std::string& key, const std::string& text) {
        auto table = std::make_shared<KesDB::Container::TableContainer<Item>>(name);
        table->SetStorage(KesDB::Storage::FileStorage::GetInstance());
        // The key is registered before Save, which writes the file with it.
        KesDB::Storage::FileStorage::GetInstance()->SetEncryptKey(name, key);
        auto item = std::make_shared<Item>();
        item->text->SetAsString(text);
        table->Add(item);
        table->Save();
    }
    // Takes the raw content of the table files by file name. Comparing two such maps shows a
    // changed, added or removed table file at once; files without the prefix are ignored.
    std::map<std::string, std::string> Files() const {
        std::map<std::string, std::string> files;
        for (const auto& entry : std::filesystem::directory_iterator(store.world.persistentPath()))
            if (entry.path().filename().string().rfind("kdb_", 0) == 0)
                files[entry.path().filename().string()] = ReadText(entry.path());
        return files;
    }

    std::string Message() const { return popup->mainMessageText->text; }
    // The text object keeps its string while the header is hidden, so the header's state is asked
    // first.
    std::string Title() const { return popup->header->activeSelf() ? popup->titleText->text : "(none)"; }
    // The captions of the shown buttons, left to right, then the bottom one.
    std::vector<std::string> Buttons() const {
        std::vector<std::string> shown;
        const std::pair<const engine::Ref<engine::Button>*, const engine::Ref<engine::Text>*> buttons[] = {
            {&popup->leftButton, &popup->leftButtonText},
            {&popup->rightButton, &popup->rightButtonText},
            {&popup->bottomButton, &popup->bottomButtonText}};
        for (const auto& [button, caption] : buttons)
            if ((*button)->gameObject()->activeInHierarchy()) shown.push_back((*caption)->text);
        return shown;
    }
    bool IsOpen() const { return popup->gameObject()->activeSelf(); }

    KesDB::test::StoreTestWorld store;
    CommonPopup* popup = nullptr;
};

class DataMigrationUtilTest : public testing::Test {
protected:
    DataMigrationUtilTest() { engine::Debug::SetEcho(false); }
    ~DataMigrationUtilTest() override {
        // Start registers the key with the filter, which is static; without this a later test's
        // texts could be redacted as well.
        ServiceSdk::SecretFilter::Clear();
        engine::Debug::SetEcho(true);
    }

    std::shared_ptr<DataMigrationUtil> Start(Device& device) {
        auto util = DataMigrationUtil::Create(service);
        util->Start(device.popup, "com.kestor.game", "0123456789abcdef0123456789abcdef", "https://migration.example");
        return util;
    }
    // Clicks by object name, not by caption. The same name means different things on different
    // pages: LeftButton is Import Data on the first launch and Export Data on a later one.
    static void Click(Device& device, const char* name) { device.store.world.Click(name); }

    std::shared_ptr<ScriptedMigrationService> service = std::make_shared<ScriptedMigrationService>();
};

TEST_F(DataMigrationUtilTest, TheFirstLaunchOffersOnlyImportAndLaterLaunchesBoth) {
    Device device;
    auto util = Start(device);
    EXPECT_EQ(device.Message(), "You can transfer data to another device.");
    EXPECT_EQ(device.Title(), "Data Migration");
    EXPECT_EQ(device.Buttons(), std::vector<std::string>{"Import Data"});
    EXPECT_TRUE(device.popup->closeButton->gameObject()->activeInHierarchy());
    device.popup->OnClickDimmed();
    EXPECT_FALSE(device.IsOpen()) << "the background closes it";

    // Relaunching on the same folder turns this into a later launch. The store has to be started
    // again before the flow can ask which launch it is.
    device.store.Relaunch();
    ASSERT_EQ(device.store.Start()->Code, 0);
    util = Start(device);
    EXPECT_EQ(device.Buttons(), (std::vector<std::string>{"Export Data", "Import Data"}));
    Click(device, "CloseButton");
    EXPECT_FALSE(device.IsOpen());
}

TEST_F(DataMigrationUtilTest, ImportOnALaterLaunchRestoresNothing) {
    Device device;
    device.store.Relaunch();
    ASSERT_EQ(device.store.Start()->Code, 0);
    const auto before = device.Files();
    auto util = Start(device);
    Click(device, "RightButton");
    EXPECT_EQ(device.Message(), "You can receive data\nonly during the first run\nafter installation.");
    EXPECT_EQ(device.Buttons(), std::vector<std::string>{"Confirm"});
    Click(device, "LeftButton");
    EXPECT_FALSE(device.IsOpen());
    // An empty journal shows that the refusal came before any request to the service.
    EXPECT_TRUE(service->journal.empty());
    EXPECT_EQ(device.Files(), before);
}

TEST_F(DataMigrationUtilTest, WithoutTransportBothWaysEndInTheirFailureTexts) {
    Device device;
    // Created without a service, so both directions have to end in a message instead of waiting
    // for a reply.
    auto offline = DataMigrationUtil::Create();
    offline->Start(device.popup, "com.kestor.game", "0123456789abcdef", "");
    Click(device, "LeftButton");
    ASSERT_EQ(device.Message(), "Input backup code");
    device.popup->inputField->SetText("CODE1");
    Click(device, "LeftButton");
    EXPECT_EQ(device.Message(), "Failed Migration\n Check backup code\n");
    EXPECT_EQ(device.Buttons(), std::vector<std::string>{"Confirm"});

    // The export half needs a later launch, because the first one does not offer it. The popup
    // built for the first launch is used again.
    device.store.Relaunch();
    ASSERT_EQ(device.store.Start()->Code, 0);
    offline->Start(device.popup, "com.kestor.game", "0123456789abcdef", "");
    Click(device, "LeftButton");
    EXPECT_EQ(device.Message(), "Do you want\nto back up your data\nto the server?");
    EXPECT_EQ(device.Buttons(), (std::vector<std::string>{"Yes", "Cancel"}));
    // Here LeftButton is Yes, on the page that the click on Export Data opened.
    Click(device, "LeftButton");
    EXPECT_EQ(device.Message(), "Backup creation failed\nPlease try again\n");
    device.popup->OnClickDimmed();
    EXPECT_FALSE(device.IsOpen());
}

TEST_F(DataMigrationUtilTest, AnExportRestoresByteForByteOnTheFirstLaunchOfAFreshFolder) {
    // Declared outside the block so that the expected contents outlive the old device, which is
    // gone before the fresh one is built.
    std::map<std::string, std::string> exported;
    {
        Device old;
        old.store.Relaunch();
        ASSERT_EQ(old.store.Start()->Code, 0);
        old.SaveTable("sealed", "table-key-16byte", R"(quote " and back\slash)");
        old.SaveTable("plain", "", "plain text");
        old.SaveTable("emptied", "", "gone soon");
        // The table was saved first and emptied afterwards, so it is listed in the system table
        // but has no content to back up.
        WriteText(old.store.File("emptied"), "");
        // A packaged table: listed in the system table, never part of a backup.
        TableService::GetTableInfo("packaged", true)
            ->StorageType->SetAsString(KesDB::Storage::ResourceStorage::GetInstance()->StorageType());
        // The file exists in the data folder on purpose: the table must be left out because of its
        // storage type, not because its file is missing.
        WriteText(old.store.File("packaged"), "{\"data\":[]}");
        // The system table is saved before the files are read, so that the expected copy already
        // lists the tables made above.
        TableService::Save();
        exported = old.Files();
        exported.erase("kdb_emptied");
        exported.erase("kdb_packaged");
        // What remains is the system table, sealed and plain.
        ASSERT_EQ(exported.size(), 3u);

        auto util = Start(old);
        // The first click chooses Export Data, the second confirms with Yes.
        Click(old, "LeftButton");
        Click(old, "LeftButton");
        EXPECT_EQ(old.Message(), "Backup complete\n\nCODE1\n\nEnter the code above\non the device to be migrated\n"
                                 "Backup data will be deleted\nafter 24 hours.");
        EXPECT_TRUE(old.Buttons().empty());
        old.popup->OnClickDimmed();
        EXPECT_TRUE(old.IsOpen()) << "nothing closes the code";
        ASSERT_EQ(service->backups.count("CODE1"), 1u);
        EXPECT_EQ(service->journal, std::vector<std::string>{"backup https://migration.example " +
                                                             TableService::UserId() + " com.kestor.game"});

        KesDB::Container::RecordContainer backup;
        // The backup is Base64 over the text of one record, with one member for each table.
        ASSERT_TRUE(backup.ParseJson(KesDB::Core::TableBackup::base64ToText(service->backups["CODE1"].data)));
        EXPECT_EQ(backup.Keys(), (std::vector<std::string>{"KESSYSTEM", "sealed", "plain"}))
            << "the system table and the file tables with content, never a packaged one";
    }
    // Cleared so that the check at the end sees the import's requests alone.
    service->journal.clear();

    Device fresh;
    ASSERT_TRUE(TableService::IsSetup());
    auto util = Start(fresh);
    Click(fresh, "LeftButton");
    EXPECT_EQ(fresh.Message(), "Input backup code");
    fresh.popup->inputField->SetText("CODE1");
    // Holding the reply back keeps the flow on its waiting page, which could not be observed if
    // the service answered at once. Release then delivers it.
    service->holdRestore = true;
    Click(fresh, "LeftButton");
    EXPECT_EQ(fresh.Message(), "Data is being recovered");
    EXPECT_TRUE(fresh.Buttons().empty());
    service->Release();
    EXPECT_EQ(fresh.Message(), "Data migration is complete\nPlease restart the game");
    fresh.popup->OnClickDimmed();
    EXPECT_TRUE(fresh.IsOpen()) << "the player restarts the app";
    for (const auto& [file, text] : exported)
        EXPECT_EQ(ReadText(fresh.store.world.persistentPath() / file), text) << file;
    // The order matters: completion is reported after the restore, not together with it.
    EXPECT_EQ(service->journal, (std::vector<std::string>{"restore https://migration.example CODE1 com.kestor.game",
                                                          "complete https://migration.example CODE1 com.kestor.game"}));
}

TEST_F(DataMigrationUtilTest, ARestoreReplyIsCheckedBeforeAnyFileIsWritten) {
    KesDB::Container::RecordContainer hostile;
    // A good name stands beside the bad one to show that the reply is taken whole or not at all:
    // the bad name must keep this table from being written too.
    hostile.Set("fine", std::make_shared<KesDB::Variable::StringVariable>("inside"));
    hostile.Set("../escape", std::make_shared<KesDB::Variable::StringVariable>("outside"));
    const std::string hostileText = engine::Base64::Encode(hostile.ToString());
    KesDB::Container::RecordContainer wanted;
    wanted.Set("fine", std::make_shared<KesDB::Variable::StringVariable>("inside"));
    const std::string wantedText = engine::Base64::Encode(wanted.ToString());

    struct Case {
        const char* what;
        MigrationReply reply;
        std::string message;
        bool restored;
    };
    // An app id that differs from the one given to Start is refused and shown in the message,
    // while a reply without any app id is accepted, as the last case shows.
    const Case cases[] = {
        {"another app's backup",
         ScriptedMigrationService::Reply({{"result", "0", true}, {"appId", "com.other"}, {"data", wantedText}}),
         "Failed Migration\n Check app id\ncom.other", false},
        {"a failed reply", ScriptedMigrationService::Reply({{"result", "2", true}, {"message", "expired"}}),
         "Failed Migration\n Check backup code\nexpired", false},
        {"a name with a path", ScriptedMigrationService::Reply({{"result", "0", true}, {"data", hostileText}}),
         "Failed Migration\n Check backup code\n", false},
        {"a text that is no record",
         ScriptedMigrationService::Reply({{"result", "0", true}, {"data", engine::Base64::Encode("[1, 2")}}),
         "Failed Migration\n Check backup code\n", false},
        {"no app id at all", ScriptedMigrationService::Reply({{"result", "0", true}, {"data", wantedText}}),
         "Data migration is complete\nPlease restart the game", true},
    };
    for (const Case& c : cases) {
        Device device;
        // Taken after the device has started and before the flow does, so a difference can only
        // come from the import.
        const auto before = device.Files();
        service->scripted = c.reply;
        engine::LogCapture log;
        auto util = Start(device);
        Click(device, "LeftButton");
        device.popup->inputField->SetText("CODE9");
        Click(device, "LeftButton");
        EXPECT_EQ(device.Message(), c.message) << c.what;
        const std::filesystem::path folder = device.store.world.persistentPath();
        // The name could leave the folder in two ways, as a plain relative path or behind the file
        // prefix, so both places are checked.
        EXPECT_FALSE(std::filesystem::exists(folder.parent_path() / "escape")) << c.what;
        EXPECT_FALSE(std::filesystem::exists(folder / "kdb_../escape")) << c.what;
        if (c.restored) {
            // The table's text is written as it came in the record, with no conversion.
            EXPECT_EQ(ReadText(device.store.File("fine")), "inside") << c.what;
        } else {
            EXPECT_EQ(device.Files(), before) << c.what << ": the local files stay as they were";
        }
        // Compared as a string, because comparing the pointer with a literal would compare
        // addresses.
        if (std::string(c.what) == "a name with a path") {
            EXPECT_EQ(log.Count(engine::LogType::Error, "table name(s) are not plain file names"), 1);
        }
        device.store.Relaunch();
    }
}

TEST_F(DataMigrationUtilTest, TheInstalledKeyStaysInForceUntilFinish) {
    Device device;
    // Installs a known key first, so the test can tell a restored key from one that was merely
    // cleared.
    Crypto::AES256::SetKey("previous-key-16b");
    engine::LogCapture log;
    auto util = Start(device);
    EXPECT_EQ(Crypto::AES256::CurrentKey(), "0123456789abcdef0123456789abcdef");
    // Start remembers the key it replaces, which is what finish puts back.
    EXPECT_EQ(util->lastKey, "previous-key-16b");
    Click(device, "LeftButton");
    device.popup->inputField->SetText("CODE1");
    Click(device, "LeftButton");
    EXPECT_EQ(Crypto::AES256::CurrentKey(), "0123456789abcdef0123456789abcdef") << "the flow never puts it back";
    // Restoring the key is the caller's duty: reaching the end of the dialogues does not do it.
    util->finish();
    EXPECT_EQ(Crypto::AES256::CurrentKey(), "previous-key-16b");
    // Goes through the log of the whole flow, so the key must not show up in a message of any
    // level.
    for (const auto& entry : log.Entries())
        EXPECT_EQ(entry.message.find("0123456789abcdef0123456789abcdef"), std::string::npos) << entry.message;
    // The key became a known secret through Start; the test itself registers nothing with the
    // filter.
    EXPECT_EQ(ServiceSdk::SecretFilter::Redact("key 0123456789abcdef0123456789abcdef"), "key [secret]");
}

TEST_F(DataMigrationUtilTest, StartWithoutAPopupFails) {
    Device device;
    auto util = DataMigrationUtil::Create(service);
    // Written as try and catch so that the message can be compared as well as the type. FAIL
    // returns from the test without throwing, so the handler does not see it.
    try {
        util->Start(nullptr, "com.kestor.game", "0123456789abcdef", "");
        FAIL() << "Start without a popup went on";
    } catch (const std::invalid_argument& error) {
        EXPECT_STREQ(error.what(), "Need setup data migration");
    }
}

} // namespace
} // namespace KesUtil::DataMigration::test::Runtime_DataMigration_DataMigrationUtilTest
