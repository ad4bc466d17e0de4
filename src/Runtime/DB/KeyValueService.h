#pragma once

#include "Runtime/DB/Core/TableLoadData.h"
#include "Runtime/DB/FileStorage.h"
#include "Runtime/DB/FileStorageParameter.h"
#include "Runtime/DB/KeyValueRecord.h"
#include "Runtime/DB/KeyValueServiceSettings.h"
#include "Runtime/DB/TableContainer.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace KesDB::Container {

// A small settings table in the file storage: one row per set-up key of the enumeration TKey, each
// holding one variable of kind TValue, with a default text for keys not stored yet.
template <class TKey, class TValue> class KeyValueService {
public:
    using Record = KeyValueRecord<TKey, TValue>;

    // Needs the started table service. The table's key is registered at once, so even a save made
    // before the first load is encrypted.
    explicit KeyValueService(const std::string& name) : table(std::make_shared<TableContainer<Record>>(name)) {
        auto storage = Storage::FileStorage::GetInstance();
        if (storage->GetEncryptKey(name).empty())
            storage->SetEncryptKey(name, KeyValueServiceSettings::EncryptKeyWord());
    }

    // The default text of the key; a later call for the same key replaces it.
    void Setup(TKey type, const std::string& defaultValue) {
        for (auto& entry : setting) {
            if (entry.first == type) {
                entry.second = defaultValue;
                return;
            }
        }
        setting.emplace_back(type, defaultValue);
    }

    // The queue entry for a table loader; after a successful load every set-up key has a row.
    Core::TableLoadData GetTableLoadData() {
        table->SetStorage(Storage::FileStorage::GetInstance());
        auto parameter = std::make_shared<Storage::FileStorageParameter>(KeyValueServiceSettings::EncryptKeyWord(), "");
        return Core::TableLoadData(table, parameter, [this](const Result& result) { return onLoadedTable(result); });
    }

    bool onLoadedTable(const Result& result) {
        if (result.Code != 0) return false;
        setDefaultValue();
        return true;
    }

    // The value of the key's row; the key must be set up and the table loaded.
    const TValue& operator[](TKey type) const { return *getVariable(type); }

    std::shared_ptr<Record> get(TKey type) const {
        std::string text = Variable::EnumVariable<TKey>(type).AsString();
        for (const auto& row : *table)
            if (row->Key->AsString() == text) return row;
        return nullptr;
    }
    std::shared_ptr<TValue> getVariable(TKey type) const {
        auto row = get(type);
        if (!row) throw KeyNotFoundException(Variable::EnumVariable<TKey>(type).AsString());
        return row->Value;
    }

    // The setter changes values through the lookup; then the table is saved once.
    void SaveValue(const std::function<void(const std::function<std::shared_ptr<TValue>(TKey)>&)>& setter,
                   Storage::ResultCallback saveCallback = {}) {
        setter([this](TKey type) { return getVariable(type); });
        Save(std::move(saveCallback), nullptr);
    }
    void Save(Storage::ResultCallback callback = {}, Storage::ParameterPtr parameter = nullptr) {
        table->Save(std::move(callback), std::move(parameter));
    }
    // Every key back to its default in memory; nothing is saved.
    void Reset() {
        table->Clear();
        setDefaultValue();
    }

    const std::shared_ptr<TableContainer<Record>>& Table() const { return table; }

private:
    void setDefaultValue() {
        for (const auto& [type, defaultValue] : setting) {
            if (get(type)) continue;
            auto row = std::make_shared<Record>(type);
            row->Value->SetAsString(defaultValue);
            table->Add(row);
        }
    }

    std::shared_ptr<TableContainer<Record>> table;
    std::vector<std::pair<TKey, std::string>> setting;
};

} // namespace KesDB::Container
