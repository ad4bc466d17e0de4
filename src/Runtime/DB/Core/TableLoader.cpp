/*
 * Runs queued table loads and retries the failures, either through callbacks or as a coroutine. On
 * the callback route loadTables empties the queue and starts the loads, OnLoaded puts failures
 * back and counts leftCount down, and the timer started in Load looks at both to retry or finish.
 * A round is over when leftCount is 0, and it succeeded if the queue is then empty too. LoadAsync
 * works on the same queue without these counters.
 */
#include "Runtime/DB/Core/TableLoader.h"

#include "Runtime/DB/FileStorage.h"
#include "Runtime/DB/FileStorageUtil.h"
#include "Runtime/DB/ITableContainerBase.h"
#include "engine/core/Debug.h"
#include "engine/formats/Utf8.h"
#include "engine/tasks/WhenAll.h"

#include <typeinfo>

namespace KesDB::Core {

namespace {

// What the error report says of a table's file: its length and hash, never its content, which may
// be decrypted table text.
std::string DescribeFile(const std::string& tableName) {
    try {
        auto key = Storage::FileStorage::GetInstance()->GetEncryptKey(tableName);
        auto text = Storage::FileStorageUtil::ReadByTableName(tableName, key);
        if (!text) return "/filestring : none/";
        return "/filestring : length " + std::to_string(engine::Utf8::Utf16Length(*text)) + " hash " +
               std::to_string(Storage::FileStorageUtil::HashCode(*text)) + "/";
    } catch (const std::exception& error) {
        return std::string("/error readbypath ") + typeid(error).name() + ": " + error.what() + "/";
    }
}

} // namespace

void TableLoader::AddTable(std::shared_ptr<Container::ITableContainerBase> table,
                           std::shared_ptr<Storage::ITableStorage> storage, Storage::ParameterPtr param,
                           TableLoadData::PassCheck passCallback) {
    table->SetStorage(std::move(storage));
    AddTable(TableLoadData(std::move(table), std::move(param), std::move(passCallback)));
}

void TableLoader::AddTable(TableLoadData data) {
    if (!data.Table) return;
    // The first table added ends up at the back, which is where loadTables starts loading and
    // LoadAsync starts judging results.
    tableList.insert(tableList.begin(), std::move(data));
}

void TableLoader::loadTables() {
    ++tryTime;
    // The count is set and the queue moved out before the first load starts, because a load may
    // complete inside its own call: OnLoaded then already lowers leftCount and may push to
    // tableList while this loop still runs.
    leftCount = static_cast<int>(tableList.size());
    auto entries = std::move(tableList);
    tableList.clear();
    for (auto entry = entries.rbegin(); entry != entries.rend(); ++entry) {
        TableLoadData data = *entry;
        auto self = shared_from_this();
        data.Table->Load([self, data](const Result& result) { self->OnLoaded(data, result); }, data.Parameter);
    }
}

void TableLoader::OnLoaded(const TableLoadData& entry, const Result& result) {
    // A pass check replaces the code test here: if it returns true the entry is done even with a
    // nonzero code, and if it returns false the entry is retried even with Code 0.
    bool failed = entry.PassCallback ? !entry.PassCallback(result) : result.Code != 0;
    if (failed) {
        tableList.push_back(entry);
        std::string name = entry.Table->Name();
        errorMasssage += name + "/ leftCount : " + std::to_string(leftCount) + "/" + result.Message + "/" +
                         std::to_string(result.Code) + "\n";
        errorMasssage += DescribeFile(name);
    }
    --leftCount;
}

void TableLoader::Finish(const Storage::ResultCallback& callback, Result result) {
    if (reported) return;
    reported = true;
    // The timer's callbacks hold the loader and the loader holds the timer, so dropping the timer
    // here breaks that ring.
    loadTracker = nullptr;
    if (callback) callback(result);
}

void TableLoader::Load(Storage::ResultCallback callback, int waitTime) {
    loadTables();
    if (leftCount == 0 && tableList.empty()) {
        Finish(callback, Result(0, "", 0, ""));
        return;
    }
    auto self = shared_from_this();
    loadTracker = IntervalTimer::Start(
        1.0f, waitTime,
        [self, callback](int) {
            // The load started by Load is attempt 1, so polls can start attempts 2, 3 and 4. After
            // the fourth, polls do nothing more and the outcome is reported when the timer ends.
            if (self->tryTime >= MaxAttempts || self->leftCount != 0) return;
            if (!self->tableList.empty()) {
                self->loadTables();
            } else {
                if (self->loadTracker) self->loadTracker->Cancel();
                self->Finish(callback, Result(0, "", 0, ""));
            }
        },
        [self, callback] {
            // A retry that succeeded after the last poll still counts as success.
            if (self->leftCount == 0 && self->tableList.empty()) {
                self->Finish(callback, Result(0, "", 0, ""));
            } else {
                self->Finish(callback, Result(FailedCode, "", 0, self->errorMasssage));
            }
        });
}

engine::Task<Result> TableLoader::LoadAsync(int retryCount) {
    auto self = shared_from_this();
    int count = 0;
    while (true) {
        std::vector<engine::Task<Result>> loads;
        for (const auto& entry : tableList)
            loads.push_back(entry.Table->LoadAsync(entry.Parameter));
        std::vector<Result> results = co_await engine::WhenAll(std::move(loads));
        // Going from the highest index down keeps the lower indexes of tableList and results
        // matched while entries are erased.
        for (int index = static_cast<int>(tableList.size()) - 1; index >= 0; --index) {
            const TableLoadData& entry = tableList[static_cast<size_t>(index)];
            const Result& result = results[static_cast<size_t>(index)];
            bool passed = entry.PassCallback ? entry.PassCallback(result) : false;
            // Code 0 is enough on this route whatever the check returns; the check can only excuse
            // a nonzero code.
            if (result.Code == 0 || passed) {
                tableList.erase(tableList.begin() + index);
            } else {
                engine::Debug::Log("Task failed load table " + entry.Table->Name() + "/ task.id " +
                                   std::to_string(index) + "/code " + result.ToString());
            }
        }
        if (tableList.empty()) co_return Result(0, "", 0, "");
        // The first round is not a retry: with retryCount 2, up to three rounds run before Code 1
        // is returned.
        if (++count > retryCount) co_return Result(1, "", 0, "");
    }
}

} // namespace KesDB::Core
