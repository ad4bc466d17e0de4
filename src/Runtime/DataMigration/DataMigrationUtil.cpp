/*
 * Runs the transfer as a chain of popups and coroutines. Start stores its parameters, swaps the
 * cipher key and opens the first dialogue, whose buttons lead through exportConfirmation to
 * exportData, or through import to restoreData. Both coroutines turn a missing or unsuccessful
 * reply into the failure dialogue, and restoreData also checks the app id and the table names
 * before it writes. The popup is looked up again after each wait for a reply, because it may be
 * gone by then.
 */
#include "Runtime/DataMigration/DataMigrationUtil.h"

#include "Runtime/Crypto/AES256.h"
#include "Runtime/DB/Core/TableBackup.h"
#include "Runtime/DB/Core/TableService.h"
#include "Runtime/DB/IVariable.h"
#include "Runtime/ServiceSdk/SecretFilter.h"
#include "Runtime/UI/CommonPopup.h"
#include "engine/core/Debug.h"

#include <stdexcept>

namespace KesUtil::DataMigration {

using KesDB::Core::TableService;

namespace {

const std::string Title = "Data Migration";
const std::string Offer = "You can transfer data to another device.";

// A reply cell as a variable; none when the reply or the cell is missing or is no plain value.
KesDB::Variable::IVariable* Cell(const MigrationReply& reply, const std::string& name) {
    if (!reply || !reply->ContainsKey(name)) return nullptr;
    auto cell = reply->Get(name);
    return cell ? cell->AsVariable() : nullptr;
}

// Success needs a "result" that reads as 0. A missing reply, a missing cell and a value that
// raises on conversion all count as failure, so a service that gives no reply ends in the failure
// dialogue.
bool Succeeded(const MigrationReply& reply) {
    KesDB::Variable::IVariable* result = Cell(reply, "result");
    try {
        return result && result->AsInt() == 0;
    } catch (const std::exception&) {
        return false;
    }
}

// The cell's text; empty when it is missing or cannot be read.
std::string TextOf(const MigrationReply& reply, const std::string& name) {
    KesDB::Variable::IVariable* cell = Cell(reply, name);
    try {
        return cell ? cell->AsString() : "";
    } catch (const std::exception&) {
        return "";
    }
}

} // namespace

// The constructor is private, so std::make_shared cannot reach it. The object must be owned by a
// shared_ptr before Start runs, since the dialogues rely on weak_from_this and shared_from_this.
std::shared_ptr<DataMigrationUtil> DataMigrationUtil::Create(std::shared_ptr<IDataMigrationService> service) {
    return std::shared_ptr<DataMigrationUtil>(new DataMigrationUtil(std::move(service)));
}

// Captures the popup reference and not this object, so the callback still works after the helper
// is gone and does nothing once the popup is.
std::function<void()> DataMigrationUtil::closer() const {
    return [popup = commonPopup] {
        if (UI::CommonPopup* shown = popup.get()) shown->Close();
    };
}

void DataMigrationUtil::Start(UI::CommonPopup* popup, const std::string& app, const std::string& cipherKey,
                              const std::string& address) {
    commonPopup = engine::Ref<UI::CommonPopup>(popup);
    appId = app;
    key = cipherKey;
    url = address;
    // A null popup raises here, after the fields were overwritten but before the cipher key is
    // touched.
    if (!popup) throw std::invalid_argument("Need setup data migration");
    ServiceSdk::SecretFilter::Add(key);
    // The old key must be read before SetKey replaces it. An empty current key leaves lastKey
    // unchanged, and finish does nothing while lastKey is empty.
    if (!Crypto::AES256::CurrentKey().empty()) lastKey = Crypto::AES256::CurrentKey();
    Crypto::AES256::SetKey(key);

    // These first buttons hold the helper weakly, so the caller must keep its shared_ptr until one
    // is pressed, or the press does nothing. The later dialogues capture shared_from_this instead.
    std::weak_ptr<DataMigrationUtil> self = weak_from_this();
    auto importStep = [self] {
        if (auto util = self.lock()) util->import();
    };
    // When IsSetup is true only import is offered, and import tests the same flag before it asks
    // for the code. When it is false both choices appear, but the import button leads only to the
    // notice about the first run.
    if (TableService::IsSetup()) {
        popup->Confirm(Offer, "Import Data", importStep);
    } else {
        popup->Select(
            Offer, "Export Data", "Import Data",
            [self] {
                if (auto util = self.lock()) util->exportConfirmation();
            },
            importStep);
    }
    popup->SetTitle(Title);
    popup->SetCloseButton(closer());
    popup->SetDimmed(closer());
    popup->Open();
}

void DataMigrationUtil::finish() {
    if (!lastKey.empty()) Crypto::AES256::SetKey(lastKey);
}

void DataMigrationUtil::exportConfirmation() {
    UI::CommonPopup* popup = commonPopup.get();
    if (!popup) return;
    popup->Confirm("Do you want\nto back up your data\nto the server?", "Yes",
                   [self = shared_from_this()] { exportData(self); });
    popup->SetTitle(Title);
    popup->SetBottomButton("Cancel", closer());
    popup->SetCloseButton(closer());
    popup->SetDimmed(closer());
    popup->Open();
}

void DataMigrationUtil::import() {
    UI::CommonPopup* popup = commonPopup.get();
    if (!popup) return;
    if (TableService::IsSetup()) {
        popup->Input(
            "Input backup code", "Confirm", "", "", [self = shared_from_this()] { restoreData(self); }, closer());
    } else {
        popup->Confirm("You can receive data\nonly during the first run\nafter installation.", "Confirm", closer());
    }
    popup->SetDimmed(closer());
    popup->Open();
}

void DataMigrationUtil::failure(const std::string& text) {
    UI::CommonPopup* popup = commonPopup.get();
    if (!popup) return;
    popup->Confirm(text, "Confirm", closer());
    popup->SetDimmed(closer());
    popup->Open();
}

// The button drops the returned task, so nothing outside holds the helper during the wait. Taking
// self by value puts the shared_ptr in the coroutine frame, which keeps the helper alive across
// co_await; restoreData does the same.
engine::Task<void> DataMigrationUtil::exportData(std::shared_ptr<DataMigrationUtil> self) {
    const std::string data = TableService::Backup();
    if (UI::CommonPopup* popup = self->commonPopup.get()) {
        popup->Dimmed("Data is being sent");
        popup->Open();
    }
    const MigrationReply reply = co_await self->backup(TableService::UserId(), self->appId, data);
    if (!Succeeded(reply)) {
        self->failure("Backup creation failed\nPlease try again\n" + TextOf(reply, "message"));
        co_return;
    }
    if (UI::CommonPopup* popup = self->commonPopup.get()) {
        popup->NoButton("Backup complete\n\n" + TextOf(reply, "backupId") +
                        "\n\nEnter the code above\non the device to be migrated\nBackup data will be deleted\n"
                        "after 24 hours.");
        popup->Open();
    }
}

engine::Task<void> DataMigrationUtil::restoreData(std::shared_ptr<DataMigrationUtil> self) {
    UI::CommonPopup* popup = self->commonPopup.get();
    if (!popup) co_return;
    popup->Dimmed("Data is being recovered");
    popup->Open();
    // Copied before the wait because the popup may be gone afterwards, and completeBackup needs
    // the same code at the end.
    const std::string backupId = popup->InputText();
    const MigrationReply reply = co_await self->restore(backupId, self->appId);
    if (!Succeeded(reply)) {
        self->failure("Failed Migration\n Check backup code\n" + TextOf(reply, "message"));
        co_return;
    }
    // A reply without a readable cell of this name skips the comparison; a cell that is there must
    // match the app id given to Start exactly.
    if (Cell(reply, "appId") && TextOf(reply, "appId") != self->appId) {
        self->failure("Failed Migration\n Check app id\n" + TextOf(reply, "appId"));
        co_return;
    }
    const std::string data = TextOf(reply, "data");
    // Every name is checked before any file is written: a backup that would write outside the
    // data folder, or that is no backup at all, is refused whole.
    if (const std::optional<std::string> refusal = RefusalOf(data)) {
        engine::Debug::LogError("[DataMigration] the restored backup was refused: " + *refusal);
        self->failure("Failed Migration\n Check backup code\n");
        co_return;
    }
    TableService::Restore(data);
    if (UI::CommonPopup* shown = self->commonPopup.get()) {
        shown->Dimmed("Data migration is complete\nPlease restart the game");
        shown->Open();
    }
    // Reached only after the local write, so a refused backup, or a Restore that raises, is not
    // reported to the service as taken over.
    co_await self->completeBackup(backupId, self->appId);
}

// The decoded text must parse as a record whose keys are the table names. Bad names are counted,
// not listed, so the log shows no text from the backup: two bad names out of five give "2 table
// name(s) are not plain file names".
std::optional<std::string> DataMigrationUtil::RefusalOf(const std::string& backupText) {
    KesDB::Container::RecordContainer record;
    if (!record.ParseJson(KesDB::Core::TableBackup::base64ToText(backupText)))
        return "the backup is not a table record";
    int unsafe = 0;
    for (const std::string& name : record.Keys())
        if (!KesDB::Core::TableBackup::IsSafeTableName(name)) ++unsafe;
    if (unsafe == 0) return std::nullopt;
    return std::to_string(unsafe) + " table name(s) are not plain file names";
}

// This call and the two below add the url that Start stored, so a direct call needs Start to have
// run or url to be set.
engine::Task<MigrationReply> DataMigrationUtil::backup(const std::string& userId, const std::string& app,
                                                       const std::string& data) {
    return service->Backup(url, userId, app, data);
}

engine::Task<MigrationReply> DataMigrationUtil::restore(const std::string& backupId, const std::string& app) {
    return service->Restore(url, backupId, app);
}

engine::Task<void> DataMigrationUtil::completeBackup(const std::string& backupId, const std::string& app) {
    return service->CompleteBackup(url, backupId, app);
}

} // namespace KesUtil::DataMigration
