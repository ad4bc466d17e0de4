#pragma once

#include "Runtime/DB/Core/IntervalTimer.h"
#include "Runtime/DB/Core/TableLoadData.h"
#include "Runtime/DB/IStorageSuppoter.h"
#include "engine/tasks/Task.h"

#include <memory>
#include <string>
#include <vector>

namespace KesDB::Storage {
class ITableStorage;
} // namespace KesDB::Storage

namespace KesDB::Core {

// Loads a queue of tables, each from its own storage with its own parameter, and retries the ones
// that fail: by callback, polling once a second, or awaited, retrying a given number of times. A
// loader is made for one load (with std::make_shared) and then dropped.
class TableLoader : public std::enable_shared_from_this<TableLoader> {
public:
    static constexpr int MaxAttempts = 4;
    static constexpr int FailedCode = 999;

    // Gives the table its storage and puts a new entry at the front of the queue.
    void AddTable(std::shared_ptr<Container::ITableContainerBase> table,
                  std::shared_ptr<Storage::ITableStorage> storage, Storage::ParameterPtr param,
                  TableLoadData::PassCheck passCallback);
    // Puts the entry at the front of the queue; an entry without a table is ignored.
    void AddTable(TableLoadData data);

    // Loads in the order of adding; `callback` gets exactly one result: Code 0 when every table
    // loaded, else Code 999 with the failures after `waitTime` polls.
    void Load(Storage::ResultCallback callback, int waitTime);
    // Loads every entry side by side and retries the failed ones up to `retryCount` times: Code 0 or 1.
    engine::Task<Result> LoadAsync(int retryCount);

    int TryTime() const { return tryTime; }
    const std::string& ErrorMessage() const { return errorMasssage; }

private:
    void loadTables();
    void OnLoaded(const TableLoadData& entry, const Result& result);
    void Finish(const Storage::ResultCallback& callback, Result result);

    std::vector<TableLoadData> tableList;
    std::shared_ptr<IntervalTimer> loadTracker;
    int tryTime = 0;
    int leftCount = 0;
    std::string errorMasssage;
    bool reported = false;
};

} // namespace KesDB::Core
