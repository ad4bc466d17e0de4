/*
 * Holds shared records in the order they were first added and makes itself the parent of what it
 * takes in, clearing that link when a record is replaced, removed or cleared out. Callers use the
 * typed methods, while parsers, formatters and storages work through the untyped base interface,
 * whose additions end in the same typed Add. Lookups turn a key into a position in one ordered
 * map, where a negative position means absent. Saving, loading and pulling are handed to the
 * storage object, which must be set before any of them is called.
 */
#pragma once

#include "Runtime/DB/Delegate.h"
#include "Runtime/DB/Exceptions.h"
#include "Runtime/DB/HeaderKey.h"
#include "Runtime/DB/IDataStoreContainerBase.h"
#include "Runtime/DB/IDataStoreStorage.h"
#include "Runtime/DB/IRecordContainer.h"
#include "Runtime/DB/IStorageSuppoter.h"
#include "Runtime/DB/IStringFormatter.h"
#include "Runtime/DB/IStringParser.h"
#include "Runtime/DB/MutableDictionaryContainer.h"
#include "Runtime/DB/OrderedMap.h"
#include "Runtime/DB/StringVariable.h"

#include <memory>
#include <string>

namespace KesDB::Container {

// The keyed sibling of a table: records of one type under unique, case-sensitive text keys, with
// the same header, properties and parent links. It needs no started table service and lives in
// memory unless its owner gives it a storage.
template <class T>
class DataStoreContainer : public virtual IDataStoreContainerBase, public virtual Storage::IStorageSuppoter {
public:
    using RecordPtr = std::shared_ptr<T>;
    using RowActions = Delegate<const std::string&, const RecordPtr&>;

    explicit DataStoreContainer(std::string storeName) : name(std::move(storeName)) {}
    // Records are given this object's address as their parent, so a copy would share records that
    // still point at the original.
    DataStoreContainer(const DataStoreContainer&) = delete;
    DataStoreContainer& operator=(const DataStoreContainer&) = delete;

    // A present key is ignored silently.
    void Add(const std::string& key, const RecordPtr& record) {
        // The key is checked before the parent is set, so a refused record keeps the parent it had
        // and no event is raised.
        if (data.Find(key) >= 0) return;
        record->SetParent(this);
        data.Append(key, record);
        if (onAddedRowActions) onAddedRowActions(key, record);
    }
    // Replaces without events.
    void Set(const std::string& key, const RecordPtr& record) {
        // A replaced entry keeps its position: with keys a and b, setting a leaves it at index 0
        // and the count at 2. A new key goes to the end.
        int at = data.Find(key);
        if (at >= 0) {
            // The old record is detached before the new one is attached. If both are the same
            // object, the reverse order would leave it in the store without a parent.
            data.ValueAt(at)->SetParent(nullptr);
            record->SetParent(this);
            data.SetAt(at, record);
            return;
        }
        record->SetParent(this);
        data.Append(key, record);
    }
    RecordPtr Get(const std::string& key) const {
        int at = data.Find(key);
        // A missing key raises an exception here, while TryGetValue returns false and FindRecord
        // returns null.
        if (at < 0) throw KeyNotFoundException(key);
        return data.ValueAt(at);
    }
    // The event runs while the entry is still present.
    bool Remove(const std::string& key) {
        int at = data.Find(key);
        if (at < 0) return false;
        // This shared pointer keeps the record alive through the callback, even if a handler drops
        // the entry itself. The parent link is already cleared when the handler runs.
        RecordPtr record = data.ValueAt(at);
        record->SetParent(nullptr);
        if (onRemovedRowActions) onRemovedRowActions(key, record);
        // A handler may have added or removed entries, so the earlier position can be stale and
        // the key is looked up again before erasing.
        at = data.Find(key);
        if (at >= 0) data.EraseAt(at);
        return true;
    }
    void Clear() {
        // The loop runs over a copy, because a handler that changes the store would invalidate
        // iteration over the live entries. The entries remain in the store until all handlers have
        // run.
        auto entries = data.Entries();
        for (const auto& [key, record] : entries) {
            record->SetParent(nullptr);
            if (onRemovedRowActions) onRemovedRowActions(key, record);
        }
        data.Clear();
    }
    bool ContainsKey(const std::string& key) const { return data.Find(key) >= 0; }
    // The output record is left untouched when the key is absent.
    bool TryGetValue(const std::string& key, RecordPtr& record) const {
        int at = data.Find(key);
        if (at < 0) return false;
        record = data.ValueAt(at);
        return true;
    }
    int Count() const override { return data.Size(); }
    bool IsReadOnly() const { return false; }
    const auto& Entries() const { return data.Entries(); }

    const RowActions& OnAddedRowActions() const { return onAddedRowActions; }
    // Replaces the whole delegate, including its present subscribers. To add one, pass the current
    // value combined with the new callback by the plus operator.
    void SetOnAddedRowActions(RowActions actions) { onAddedRowActions = std::move(actions); }
    const RowActions& OnRemovedRowActions() const { return onRemovedRowActions; }
    void SetOnRemovedRowActions(RowActions actions) { onRemovedRowActions = std::move(actions); }

    std::string Name() const override { return name; }
    void SetName(const std::string& value) override { name = value; }
    // Gives an empty text when the header has no such cell, or the cell is null or not a variable.
    std::string PrimaryKey() const override {
        bool present = false;
        IDataBase* cell = header.FindCell(HeaderKey::PrimaryKey, present);
        return present && cell && cell->AsVariable() ? cell->AsVariable()->AsString() : "";
    }
    void SetPrimaryKey(const std::string& key) override {
        header.Set(HeaderKey::PrimaryKey, std::make_shared<Variable::StringVariable>(key));
    }
    MutableDictionaryContainer& Header() override { return header; }
    MutableDictionaryContainer& Property() override { return property; }
    // The key of that very record; a variable with no text when it is not in the store.
    std::shared_ptr<Variable::IVariable> GetRecordKey(const IRecordContainer& record) override {
        // Records are compared by address, not by content, in a linear scan. A record stored under
        // two keys yields the one that comes first.
        for (const auto& [key, value] : data.Entries())
            if (static_cast<const IRecordContainer*>(value.get()) == &record)
                return std::make_shared<Variable::StringVariable>(key);
        return std::make_shared<Variable::StringVariable>();
    }
    // A record held by a store cannot commit itself.
    void Commit(const IRecordContainer&) override { throw NotImplementedException(); }

    std::shared_ptr<IRecordContainer> NewRecord() const override { return std::make_shared<T>(); }
    // Returns a non-owning pointer, valid only while something still holds the record.
    IRecordContainer* FindRecord(const std::string& key) const override {
        int at = data.Find(key);
        return at < 0 ? nullptr : data.ValueAt(at).get();
    }
    void AddRecord(const std::string& key, const std::shared_ptr<IRecordContainer>& record) override {
        // The cast guards the typed map: a record of a different class, or a null one, raises
        // ArgumentException before anything is stored. A duplicate key is then silently skipped by
        // Add.
        auto typed = std::dynamic_pointer_cast<T>(record);
        if (!typed) throw ArgumentException("record of another type than the store " + name);
        Add(key, typed);
    }
    const std::string& KeyAt(int index) const override { return data.KeyAt(index); }
    const IRecordContainer& RecordAt(int index) const override { return *data.ValueAt(index); }

    void SetStorage(std::shared_ptr<Storage::IDataStoreStorage> value) { storage = std::move(value); }
    // Without a storage the exception leaves this call directly and the callback is not invoked;
    // the same holds for Load and Pull.
    void Save(Storage::ResultCallback callback = {}, Storage::ParameterPtr parameter = nullptr) override {
        RequireStorage().Save(*this, std::move(callback), std::move(parameter));
    }
    void Load(Storage::ResultCallback callback = {}, Storage::ParameterPtr parameter = nullptr) override {
        RequireStorage().Load(*this, std::move(callback), std::move(parameter));
    }
    void Pull(Storage::ResultCallback callback = {}, Storage::ParameterPtr parameter = nullptr) override {
        RequireStorage().Pull(*this, std::move(callback), std::move(parameter));
    }
    engine::Task<Result> LoadAsync(Storage::ParameterPtr = nullptr) override { throw NotImplementedException(); }

    DataType Type() const override { return DataType::DataStore; }
    // A store has no single value, so code that asks for a variable must handle null.
    Variable::IVariable* AsVariable() override { return nullptr; }
    void BuildVariable(std::string_view json, int& counter, Storage::IStringParser& parser) override {
        parser.BuildDataStoreContainer(*this, json, counter, nullptr);
    }
    void BuildFormattedString(std::string& builder, Storage::IStringFormatter& formatter) const override {
        // The cast selects the formatter overload for data stores.
        formatter.BuildFormattedString(static_cast<const IDataStoreContainerBase&>(*this), builder, nullptr);
    }

private:
    Storage::IDataStoreStorage& RequireStorage() const {
        if (!storage) throw SystemException("[KesDB] data store " + name + " has no storage");
        return *storage;
    }

    OrderedMap<T> data;
    std::string name;
    MutableDictionaryContainer header;
    MutableDictionaryContainer property;
    RowActions onAddedRowActions;
    RowActions onRemovedRowActions;
    // Null until SetStorage is called; shared, so one storage object can serve several owners.
    std::shared_ptr<Storage::IDataStoreStorage> storage;
};

} // namespace KesDB::Container
