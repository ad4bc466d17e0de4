/*
 * Fills tables and single records from text assets packaged with the app. A table load turns the
 * table name or the parameter into a path, the path into text, and the text into rows; the
 * blocking and the awaited variants differ only in how they fetch the asset. Load and LoadAsync
 * empty the table first, while Pull reads into it as it stands. An asset that cannot be loaded
 * becomes empty text, which a table load reports as success and a record read answers with an
 * exception.
 */
#include "Runtime/DB/ResourceStorage.h"

#include "Runtime/Crypto/AES256.h"
#include "Runtime/DB/ITableContainerBase.h"
#include "Runtime/DB/JsonConvertor.h"
#include "Runtime/DB/ResourceStorageParameter.h"
#include "Runtime/DB/TableTextForm.h"
#include "engine/io/Resources.h"
#include "engine/io/TextAsset.h"

#include <typeinfo>

namespace KesDB::Storage {

namespace {

std::string ResourceName(const std::string& filePath) {
    // Resources are addressed without their extension: "KesDB/kdb_item.json" gives
    // "KesDB/kdb_item". Without a dot the whole path is used. The first dot counts, so folder
    // names must not contain one.
    return filePath.substr(0, filePath.find('.'));
}

// Packaged texts may come with Windows line ends; the reader does not take CR for white space.
std::string WithLineFeeds(std::string text) {
    std::string out;
    out.reserve(text.size());
    for (size_t at = 0; at < text.size(); ++at) {
        // Drops a CR only when an LF follows directly; a lone CR stays in the text.
        if (text[at] == '\r' && at + 1 < text.size() && text[at + 1] == '\n') continue;
        out += text[at];
    }
    return out;
}

std::string TextOf(const std::shared_ptr<engine::TextAsset>& asset) {
    return asset ? WithLineFeeds(asset->text) : "";
}

} // namespace

std::shared_ptr<ResourceStorage> ResourceStorage::GetInstance() {
    // Created on the first call and shared by all callers until the program ends.
    static std::shared_ptr<ResourceStorage> instance = std::make_shared<ResourceStorage>();
    return instance;
}

std::string ResourceStorage::ReadAsset(const std::string& filePath) {
    try {
        return TextOf(engine::Resources::Load<engine::TextAsset>(ResourceName(filePath)));
    } catch (const std::exception&) {
        return "";
    }
}

// The path is taken by value so that the coroutine owns it while suspended; a reference could
// outlive the caller's string.
engine::Task<std::string> ResourceStorage::ReadAssetAsync(std::string filePath) {
    std::shared_ptr<engine::TextAsset> asset;
    try {
        asset = co_await engine::Resources::LoadAsync<engine::TextAsset>(ResourceName(filePath));
    } catch (const std::exception&) {
        co_return "";
    }
    co_return TextOf(asset);
}

std::string ResourceStorage::ResourcePath(const Container::ITableContainerBase& table,
                                          const ParameterPtr& parameter) const {
    // A null parameter, or one of another kind, fails the cast and falls through to the default,
    // which for a table named "item" is "KesDB/kdb_item.json".
    if (auto resource = std::dynamic_pointer_cast<const ResourceStorageParameter>(parameter)) return resource->Path;
    return "KesDB/" + getFileName(table.Name()) + ".json";
}

Result ResourceStorage::ReadInto(Container::ITableContainerBase& table, const std::string& path,
                                 const std::string& text) {
    Result result(static_cast<int>(ResultCode::Success), path, 0, "");
    // Empty text stands for a missing asset, a failed load or an empty file alike. The table is
    // left as it is and the result says Success, so callers cannot detect a missing resource by
    // the code.
    if (text.empty()) return result;
    try {
        Container::TableTextForm::ReadTableFile(table, text, KesUtil::Json::JsonConvertor::GetInstance());
    } catch (const std::exception& error) {
        // The error ends here and reaches the caller only as a code and a message. Rows read
        // before the failure are not taken out again.
        result.Code = static_cast<int>(ResultCode::FailedConvertJson);
        result.Message =
            std::string("FailedConvertJson ") + error.what() + "/" + typeid(error).name() + ": " + error.what();
    }
    return result;
}

Result ResourceStorage::loadByResourceFile(Container::ITableContainerBase& table, const ParameterPtr& parameter) {
    std::string path = ResourcePath(table, parameter);
    return ReadInto(table, path, ReadAsset(path));
}

// The table is held by reference across the wait, so it must live until the task has finished; the
// parameter is a copy and has no such need.
engine::Task<Result> ResourceStorage::loadByResourceFileAsync(Container::ITableContainerBase& table,
                                                              ParameterPtr parameter) {
    std::string path = ResourcePath(table, parameter);
    std::string text = co_await ReadAssetAsync(path);
    co_return ReadInto(table, path, text);
}

void ResourceStorage::Save(Container::ITableContainerBase&, ResultCallback callback, ParameterPtr) {
    // The callback runs before Save returns, and it may be empty. Push comes through here as well,
    // so it also reports success without touching the table.
    if (callback) callback(Result(0, "", 0, ""));
}

void ResourceStorage::Load(Container::ITableContainerBase& table, ResultCallback callback, ParameterPtr parameter) {
    // Clearing comes before the read, so after a missing or unreadable resource the former rows
    // are gone; call Pull to keep them.
    table.Clear();
    Pull(table, std::move(callback), std::move(parameter));
}

void ResourceStorage::Pull(Container::ITableContainerBase& table, ResultCallback callback, ParameterPtr parameter) {
    Result result = loadByResourceFile(table, parameter);
    if (callback) callback(result);
}

void ResourceStorage::Push(Container::ITableContainerBase& table, ResultCallback callback) {
    Save(table, std::move(callback), nullptr);
}

engine::Task<Result> ResourceStorage::LoadAsync(Container::ITableContainerBase& table, ParameterPtr parameter) {
    table.Clear();
    co_return co_await loadByResourceFileAsync(table, std::move(parameter));
}

void ResourceStorage::FillRecord(Container::IRecordContainer& record, const std::string& text) {
    // Missing and unreadable text raise the same error. The record may be partly filled by then,
    // but the reading templates let the exception pass and so never hand that record out.
    if (text.empty() || !record.ParseJson(text)) throw SystemException("parse error");
}

std::string ResourceStorage::DecryptAsset(const std::string& filePath, const std::string& encryptKey) {
    // Decryption receives the text as ReadAsset returns it, with CRLF pairs already reduced to LF.
    return KesUtil::Crypto::AES256::Decrypt(ReadAsset(filePath), encryptKey);
}

} // namespace KesDB::Storage
