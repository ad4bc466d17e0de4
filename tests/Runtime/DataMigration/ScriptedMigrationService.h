/*
 * Backups land in a map and every call adds one line to the journal, so a test can check both the
 * stored data and the order of calls. Backup and CompleteBackup hand back finished tasks. Restore
 * picks its reply at once and either returns it finished or parks it until Release completes the
 * shared pending task. Set scripted and holdRestore before Restore is called, because it reads
 * both only then.
 */
#pragma once

#include "Runtime/DB/IntVariable.h"
#include "Runtime/DB/StringVariable.h"
#include "Runtime/DataMigration/IDataMigrationService.h"
#include "engine/tasks/TaskCompletionSource.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace KesUtil::DataMigration::test {

// A migration service that keeps backups in memory under codes "CODE1", "CODE2", ... and writes
// every call into its journal. A restore answers the kept backup (with its app id) until the test
// scripts another reply; with `holdRestore` the reply waits for Release.
class ScriptedMigrationService : public IDataMigrationService {
public:
    struct Cell {
        std::string name;
        std::string text;
        bool number = false;
    };

    // Cells marked as numbers go through std::stoi, which throws on text that does not start with
    // an integer. {"result", "0", true} becomes an IntVariable of 0, while {"backupId", "CODE1"}
    // stays a string.
    static MigrationReply Reply(const std::vector<Cell>& cells) {
        auto reply = std::make_shared<KesDB::Container::RecordContainer>();
        for (const Cell& cell : cells) {
            if (cell.number) {
                reply->Set(cell.name, std::make_shared<KesDB::Variable::IntVariable>(std::stoi(cell.text)));
            } else {
                reply->Set(cell.name, std::make_shared<KesDB::Variable::StringVariable>(cell.text));
            }
        }
        return reply;
    }

    engine::Task<MigrationReply> Backup(const std::string& url, const std::string& userId, const std::string& appId,
                                        const std::string& data) override {
        // The size is read before the insertion, so an empty map gives CODE1. Codes stay unique
        // only while no entry is erased.
        const std::string code = "CODE" + std::to_string(backups.size() + 1);
        backups[code] = {appId, data};
        journal.push_back("backup " + url + " " + userId + " " + appId);
        return engine::FromResult(Reply({{"result", "0", true}, {"backupId", code}, {"message", ""}}));
    }
    engine::Task<MigrationReply> Restore(const std::string& url, const std::string& backupId,
                                         const std::string& appId) override {
        journal.push_back("restore " + url + " " + backupId + " " + appId);
        // A scripted reply wins even when the code has a backup. The choice is final here:
        // changing scripted while the reply is held has no effect on it.
        MigrationReply reply = scripted ? *scripted : kept(backupId);
        if (!holdRestore) return engine::FromResult(reply);
        held = reply;
        return pending.GetTask();
    }
    engine::Task<void> CompleteBackup(const std::string& url, const std::string& backupId,
                                      const std::string& appId) override {
        journal.push_back("complete " + url + " " + backupId + " " + appId);
        return engine::CompletedTask();
    }

    // Call it after a held Restore, since until then held has no reply assigned.
    void Release() { pending.SetResult(held); }

    struct Kept {
        std::string appId;
        std::string data;
    };
    std::map<std::string, Kept> backups;
    std::optional<MigrationReply> scripted;
    bool holdRestore = false;
    std::vector<std::string> journal;

private:
    // An unknown code answers result 1 with a message and carries no appId or data cell.
    MigrationReply kept(const std::string& code) const {
        auto found = backups.find(code);
        if (found == backups.end()) return Reply({{"result", "1", true}, {"message", "no backup " + code}});
        return Reply({{"result", "0", true}, {"appId", found->second.appId}, {"data", found->second.data}});
    }

    engine::TaskCompletionSource<MigrationReply> pending;
    MigrationReply held;
};

} // namespace KesUtil::DataMigration::test
