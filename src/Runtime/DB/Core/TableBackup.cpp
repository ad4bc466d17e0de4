/*
 * Packs the files of the file-stored tables into one text and writes such a text back to disk.
 * Backup reads the files rather than the live tables, so rows changed in memory but not yet saved
 * are left out. It takes the system table's file first, then uses that table's rows to find the
 * others. Restore decodes and parses the whole text before its first write, then handles the
 * entries one by one, so a refused entry does not stop the rest.
 */
#include "Runtime/DB/Core/TableBackup.h"

#include "Runtime/DB/Core/TableModel.h"
#include "Runtime/DB/FileStorage.h"
#include "Runtime/DB/FileStorageUtil.h"
#include "Runtime/DB/FormatException.h"
#include "Runtime/DB/JsonConvertor.h"
#include "Runtime/DB/RecordContainer.h"
#include "Runtime/DB/StringVariable.h"
#include "Runtime/DB/TableContainer.h"
#include "Runtime/DB/TableServiceCore.h"
#include "engine/core/Debug.h"
#include "engine/formats/Base64.h"

#include <algorithm>
#include <cctype>

namespace KesDB::Core {

namespace {

std::string TablePath(const std::string& name) {
    return Storage::FileStorageUtil::GetPath(Storage::FileStorageUtil::GetFileName(name));
}

} // namespace

std::string TableBackup::textToBase64(const std::string& data) {
    return engine::Base64::Encode(data);
}

std::string TableBackup::base64ToText(const std::string& data) {
    auto bytes = engine::Base64::Decode(data);
    if (!bytes) throw FormatException("backup text is not Base64: " + bytes.Error());
    return std::string(bytes.Value().begin(), bytes.Value().end());
}

// Path separators are kept out by the list of allowed characters: "shop-1.dat" passes, "a/b" fails
// on the slash and "a..b" on the double dot. The empty name needs its own test because all_of is
// true for an empty range.
bool TableBackup::IsSafeTableName(const std::string& name) {
    if (name.empty() || name.find("..") != std::string::npos) return false;
    return std::all_of(name.begin(), name.end(),
                       [](unsigned char c) { return std::isalnum(c) || c == '_' || c == '.' || c == '-'; });
}

std::string TableBackup::Backup() {
    Container::RecordContainer record;
    const std::string& systemName = TableServiceCore::TABLENAME;
    auto systemText = Storage::FileStorageUtil::ReadFile(TablePath(systemName));
    record.Set(systemName, std::make_shared<Variable::StringVariable>(systemText.value_or("")));
    if (auto& table = TableServiceCore::SystemTable()) {
        for (const auto& row : *table) {
            // Rows kept by another storage type are passed over. A missing or empty file is left
            // out below as well, so a later restore does not touch that table.
            if (row->StorageType->AsString() != Storage::FileStorage::GetInstance()->StorageType()) continue;
            std::string name = row->Name->AsString();
            auto text = Storage::FileStorageUtil::ReadFile(TablePath(name));
            if (text && !text->empty()) record.Set(name, std::make_shared<Variable::StringVariable>(*text));
        }
    }
    return textToBase64(KesUtil::Json::JsonConvertor::GetInstance().ToFormattedString(record));
}

void TableBackup::Restore(const std::string& backupData) {
    std::string text = base64ToText(backupData);
    Container::RecordContainer record;
    record.ParseJson(text);
    for (const auto& [name, cell] : record.Entries()) {
        if (!IsSafeTableName(name)) {
            engine::Debug::LogError("restore refused a table name that is not a plain file name (length " +
                                    std::to_string(name.size()) + ")");
            continue;
        }
        auto* variable = cell ? cell->AsVariable() : nullptr;
        if (!variable) {
            engine::Debug::LogError("restore skipped table " + name + ": its entry is not a text");
            continue;
        }
        engine::Debug::Log("restore " + name);
        Storage::FileStorageUtil::WriteFile(variable->AsString(), TablePath(name));
        TableServiceCore::SetRestored(true);
    }
}

} // namespace KesDB::Core
