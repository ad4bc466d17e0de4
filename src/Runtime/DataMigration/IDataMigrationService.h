#pragma once

#include "Runtime/DB/RecordContainer.h"
#include "engine/tasks/Task.h"

#include <memory>
#include <string>

namespace KesUtil::DataMigration {

// A reply of the migration service: a record with "result" (0 on success), "message" (the detail
// of a failure), and "backupId" for a backup or "appId" and "data" for a restore. None when the
// service gave no reply.
using MigrationReply = std::shared_ptr<KesDB::Container::RecordContainer>;

// The migration service that keeps a backup text between two devices, at the address `url`. Its
// replies resume on the main thread.
class IDataMigrationService {
public:
    virtual ~IDataMigrationService() = default;

    // Keeps the backup text; the reply's "backupId" is the code the player enters on the new device.
    virtual engine::Task<MigrationReply> Backup(const std::string& url, const std::string& userId,
                                                const std::string& appId, const std::string& data) = 0;
    // The backup text of the code.
    virtual engine::Task<MigrationReply> Restore(const std::string& url, const std::string& backupId,
                                                 const std::string& appId) = 0;
    // Tells the service the backup was taken over.
    virtual engine::Task<void> CompleteBackup(const std::string& url, const std::string& backupId,
                                              const std::string& appId) = 0;
};

} // namespace KesUtil::DataMigration
