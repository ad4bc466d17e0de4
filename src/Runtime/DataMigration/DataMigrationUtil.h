#pragma once

#include "Runtime/DataMigration/IDataMigrationService.h"
#include "Runtime/DataMigration/OfflineMigrationService.h"
#include "engine/core/Ref.h"
#include "engine/tasks/Task.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace KesUtil::UI {
class CommonPopup;
}

namespace KesUtil::DataMigration {

// Moves the player's framework data between devices in the common popup. On the old device it
// packs every table file into the data store's backup text, hands it to the migration service and
// shows the code the service returns; on the new device, during the first launch after
// installation only, the player enters that code and the backup fetched from the service is
// written over the local table files, after which the player restarts. Texts are English and fixed.
//
// Made with Create: the popup's buttons and the background operations keep it alive.
class DataMigrationUtil : public std::enable_shared_from_this<DataMigrationUtil> {
public:
    static std::shared_ptr<DataMigrationUtil>
    Create(std::shared_ptr<IDataMigrationService> service = std::make_shared<OfflineMigrationService>());

    // Installs `key` as the string cipher's key (the one before is kept for finish) and opens the
    // first dialogue. Raises std::invalid_argument "Need setup data migration" without a popup.
    void Start(UI::CommonPopup* commonPopup, const std::string& appId, const std::string& key, const std::string& url);
    // Puts the cipher key from before Start back. The dialogues never call it: the installed key
    // stays in force after a migration.
    void finish();

    engine::Task<MigrationReply> backup(const std::string& userId, const std::string& appId, const std::string& data);
    engine::Task<MigrationReply> restore(const std::string& backupId, const std::string& appId);
    engine::Task<void> completeBackup(const std::string& backupId, const std::string& appId);

    // Why the backup text may not be written, or none: a text that is no record, or any table
    // name that is not a plain file name. Raises on a text that is not Base64.
    static std::optional<std::string> RefusalOf(const std::string& backupText);

    std::string appId;
    std::string key;
    std::string url;
    std::string lastKey;
    engine::Ref<UI::CommonPopup> commonPopup;

private:
    explicit DataMigrationUtil(std::shared_ptr<IDataMigrationService> service) : service(std::move(service)) {}

    void exportConfirmation();
    void import();
    void failure(const std::string& text);
    // Closes the popup, from any button or the background.
    std::function<void()> closer() const;
    static engine::Task<void> exportData(std::shared_ptr<DataMigrationUtil> self);
    static engine::Task<void> restoreData(std::shared_ptr<DataMigrationUtil> self);

    std::shared_ptr<IDataMigrationService> service;
};

} // namespace KesUtil::DataMigration
