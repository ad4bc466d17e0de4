/*
 * Saves and loads whole tables and single records as JSON text, and decides which key applies to
 * each. Table traffic goes through FileStorageUtil, which finds, decrypts and parses the file,
 * while records use the exact path in their parameter. The key map is shared state: a load may
 * register a table's key, and later saves of that table look it up. Push is a save and Load is a
 * Pull into a cleared table. Failures in reading or writing files are reported through results or
 * return values.
 */
#include "Runtime/DB/FileStorage.h"

#include "Runtime/DB/FileStorageParameter.h"
#include "Runtime/DB/FileStorageUtil.h"
#include "Runtime/DB/IRecordContainer.h"
#include "Runtime/DB/ITableContainerBase.h"
#include "Runtime/DB/JsonConvertor.h"
#include "Runtime/DB/TableServiceCore.h"

namespace KesDB::Storage {

std::shared_ptr<FileStorage> FileStorage::GetInstance() {
    static std::shared_ptr<FileStorage> instance = std::make_shared<FileStorage>();
    return instance;
}

void FileStorage::SetEncryptKey(const std::string& key) {
    if (!key.empty()) encryptKey = FileStorageUtil::PadKey(key);
}

void FileStorage::SetEncryptKey(const std::string& tableName, const std::string& key) {
    // An empty key is still registered, and a registered entry wins over the default key, so this
    // makes the table's file plain text even when a default key is set.
    encryptKeys[tableName] = key.empty() ? "" : FileStorageUtil::PadKey(key);
}

std::string FileStorage::GetEncryptKey(const std::string& tableName) const {
    auto at = encryptKeys.find(tableName);
    return at == encryptKeys.end() ? "" : at->second;
}

// The order is registered key, then the parameter's key, then the default. A parameter key is
// registered on first use, so a different one in a later load is ignored. The default is returned
// without being registered, so a later parameter can still set the table's key.
std::string FileStorage::getEncryptKey(const Container::ITableContainerBase& table, const ParameterPtr& parameter) {
    std::string name = table.Name();
    if (auto at = encryptKeys.find(name); at != encryptKeys.end()) return at->second;
    auto file = std::dynamic_pointer_cast<const FileStorageParameter>(parameter);
    if (!file || file->EncryptKey.empty()) return encryptKey;
    SetEncryptKey(name, file->EncryptKey);
    return encryptKeys[name];
}

void FileStorage::Save(Container::ITableContainerBase& table, ResultCallback callback, ParameterPtr) {
    std::string text = KesUtil::Json::JsonConvertor::GetInstance().ToFormattedString(table);
    // The hash covers the text before encryption, as it does on loading, so it does not depend on
    // the key.
    std::int32_t hash = FileStorageUtil::HashCode(text);
    std::string name = table.Name();
    auto registered = encryptKeys.find(name);
    std::string key = registered != encryptKeys.end() ? registered->second : encryptKey;
    std::string fileName = FileStorageUtil::GetFileName(name);
    std::string path = FileStorageUtil::GetPath(fileName);
    Result result(static_cast<int>(ResultCode::Success), path, hash, "");
    if (text.empty()) {
        result = Result(static_cast<int>(ResultCode::FailedConvertJson), path, hash, "string is empty");
    } else if (Core::TableServiceCore::IsRestored()) {
        // Restored files are what the next start must find; a save now would undo the restore.
        result = Result(static_cast<int>(ResultCode::FileStream), path, hash, "restored files wait for the restart");
    } else {
        try {
            FileStorageUtil::Write(text, fileName, key);
        } catch (const std::exception&) {
            result = Result(static_cast<int>(ResultCode::FileStream), path, hash, "");
        }
    }
    if (callback) callback(result);
}

// Clearing comes first, so a missing or unreadable file leaves the table empty. Pull alone reads
// into the table as it stands.
void FileStorage::Load(Container::ITableContainerBase& table, ResultCallback callback, ParameterPtr parameter) {
    table.Clear();
    Pull(table, std::move(callback), std::move(parameter));
}

void FileStorage::Pull(Container::ITableContainerBase& table, ResultCallback callback, ParameterPtr parameter) {
    Result result = FileStorageUtil::LoadByFile(table, getEncryptKey(table, parameter));
    if (callback) callback(result);
}

void FileStorage::Push(Container::ITableContainerBase& table, ResultCallback callback) {
    Save(table, std::move(callback), nullptr);
}

// The table is held by reference across the wait, so the caller must keep it alive until the task
// finishes.
engine::Task<Result> FileStorage::LoadAsync(Container::ITableContainerBase& table, ParameterPtr parameter) {
    table.Clear();
    std::string key = getEncryptKey(table, parameter);
    co_return co_await FileStorageUtil::LoadByFileAsync(table, key);
}

// Every failure, a failed write included, is reported as FailedConvertJson with the exception's
// text; the path and hash of the result stay unset.
Result FileStorage::SaveRecord(const Container::IRecordContainer& record, const ParameterPtr& parameter) {
    try {
        auto file = std::dynamic_pointer_cast<const FileStorageParameter>(parameter);
        if (!file) throw std::invalid_argument("SaveRecord needs a FileStorageParameter");
        std::string text = KesUtil::Json::JsonConvertor::GetInstance().ToFormattedString(record);
        if (!file->EncryptKey.empty()) text = FileStorageUtil::AESEncrypt256(text, file->EncryptKey);
        FileStorageUtil::WriteFile(text, file->FilePath);
        return Result(0, "", 0, "");
    } catch (const std::exception& error) {
        return Result(static_cast<int>(ResultCode::FailedConvertJson), "", 0, error.what());
    }
}

bool FileStorage::LoadRecordInto(Container::IRecordContainer& record, const ParameterPtr& parameter) {
    try {
        auto file = std::dynamic_pointer_cast<const FileStorageParameter>(parameter);
        if (!file) return false;
        auto text = FileStorageUtil::ReadFile(file->FilePath);
        if (!text) return false;
        // Unlike a table load, a failed decryption is not retried as plain text: it throws and the
        // record counts as not loaded.
        std::string plain = file->EncryptKey.empty() ? *text : FileStorageUtil::AESDecrypt256(*text, file->EncryptKey);
        int counter = 0;
        record.BuildVariable(plain, counter, KesUtil::Json::JsonConvertor::GetInstance());
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

} // namespace KesDB::Storage
