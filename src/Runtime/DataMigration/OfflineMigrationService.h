#pragma once

#include "Runtime/DataMigration/IDataMigrationService.h"

namespace KesUtil::DataMigration {

// The migration service as this install has it: no transport. Every call completes at once,
// backup and restore without a reply.
class OfflineMigrationService : public IDataMigrationService {
public:
    engine::Task<MigrationReply> Backup(const std::string&, const std::string&, const std::string&,
                                        const std::string&) override {
        return engine::FromResult(MigrationReply());
    }
    engine::Task<MigrationReply> Restore(const std::string&, const std::string&, const std::string&) override {
        return engine::FromResult(MigrationReply());
    }
    engine::Task<void> CompleteBackup(const std::string&, const std::string&, const std::string&) override {
        return engine::CompletedTask();
    }
};

} // namespace KesUtil::DataMigration
