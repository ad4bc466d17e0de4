/*
 * Holds rows as shared pointers in insertion order and gives each one a raw pointer back to its
 * table, which adding sets and removal clears. Changes to the list run through a few methods that
 * also raise the row and count events, in an order that differs between them. Committed rows
 * gather in a second list until Push hands them to the storage. Save and Load wrap the caller's
 * callback so that TableBookkeeping runs first, while Pull, Push and LoadAsync go to the storage
 * directly. A storage must be set before any of these reaches it.
 */
#pragma once

#include "Runtime/DB/Exceptions.h"
#include "Runtime/DB/HeaderKey.h"
#include "Runtime/DB/IRecordContainer.h"
#include "Runtime/DB/IStringFormatter.h"
#include "Runtime/DB/IStringParser.h"
#include "Runtime/DB/ITableContainer.h"
#include "Runtime/DB/ITableStorage.h"
#include "Runtime/DB/IntVariable.h"
#include "Runtime/DB/JsonConvertor.h"
#include "Runtime/DB/MutableDictionaryContainer.h"
#include "Runtime/DB/StringVariable.h"
#include "Runtime/DB/TableBookkeeping.h"
#include "Runtime/DB/TableServiceCore.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace KesDB::Container {

// The data store's unit of persistence: a named, ordered list of rows of one record type with a
// header (the primary-key name), free table properties, row events, a commit list and a storage.
// Rows may repeat; only AddWithoutDuplication and the text reader keep primary keys unique.
template <class T> class TableContainer : public virtual ITableContainer<T> {
public:
    using typename ITableContainer<T>::RowPtr;
    using typename ITableContainer<T>::RowActions;
    using typename ITableContainer<T>::CountActions;
    using SaveActions = ITableContainerBase::SaveActions;

    // The property key under which AutoIncreaseNumber keeps its counter, so other table properties
    // must not use this name.
    static inline const std::string AUTO_INCREASE_NUMBER = "__AutoIncreaseNumber__";

    // Raises SystemException "TableService Not Load" before the table service has started.
    explicit TableContainer(std::string tableName) {
        // Checked before anything else, so no table can exist while the service is not loaded.
        Core::TableServiceCore::Init();
        name = std::move(tableName);
    }
    // Rows know a single parent by address, so a copied table would share rows that still point to
    // the original.
    TableContainer(const TableContainer&) = delete;
    TableContainer& operator=(const TableContainer&) = delete;
    // Rows may outlive the table (callers hold them); they no longer point back to it.
    ~TableContainer() override {
        // The parent test spares rows that were since added to another table; clearing those would
        // cut them off from their new owner.
        for (const auto& row : rows)
            if (row && row->Parent() == this) row->SetParent(nullptr);
    }

    // Row access and row events.
    void Add(const RowPtr& row) override {
        // Parent, list, then events: listeners find the row linked and counted. The row must not
        // be null.
        row->SetParent(this);
        rows.push_back(row);
        RaiseAdded(row);
    }
    void Insert(int index, const RowPtr& row) override {
        // An index equal to the count is allowed and appends: with 3 rows, 0 to 3 are valid and 4
        // raises the exception.
        if (index < 0 || index > Count()) throw ArgumentOutOfRangeException();
        row->SetParent(this);
        rows.insert(rows.begin() + index, row);
        RaiseAdded(row);
    }
    bool Remove(const RowPtr& row) override {
        // Compares pointers, not contents, so an equal-looking copy is not found and the call
        // returns false.
        auto at = std::find(rows.begin(), rows.end(), row);
        if (at == rows.end()) return false;
        rows.erase(at);
        row->SetParent(nullptr);
        // The row is already out of the list here, so listeners see the new count, unlike in
        // RemoveAt.
        if (onRemovedRowActions) onRemovedRowActions(row);
        if (onChangeCountActions) onChangeCountActions();
        return true;
    }
    // The events run before the row leaves the list, so a count listener still sees the old count.
    void RemoveAt(int index) override {
        RowPtr row = Get(index);
        row->SetParent(nullptr);
        if (onRemovedRowActions) onRemovedRowActions(row);
        if (onChangeCountActions) onChangeCountActions();
        // Searched again by pointer, because a listener may have changed the list and made the
        // index stale or already removed the row.
        auto at = std::find(rows.begin(), rows.end(), row);
        if (at != rows.end()) rows.erase(at);
    }
    void Clear() override {
        // Looping over a copy keeps the iteration valid if a removal listener changes the list.
        // The list itself is emptied after the row events, so those listeners still see the old
        // rows, while the single count event comes afterwards, even for a table that was already
        // empty.
        auto present = rows;
        for (const auto& row : present) {
            row->SetParent(nullptr);
            if (onRemovedRowActions) onRemovedRowActions(row);
        }
        rows.clear();
        if (onChangeCountActions) onChangeCountActions();
    }
    RowPtr Get(int index) const override {
        if (index < 0 || index >= Count()) throw ArgumentOutOfRangeException();
        return rows[static_cast<size_t>(index)];
    }
    // Replaces a row in place without raising row or count events.
    void Set(int index, const RowPtr& row) override {
        if (index < 0 || index >= Count()) throw ArgumentOutOfRangeException();
        auto& slot = rows[static_cast<size_t>(index)];
        // The old row is unlinked before the new one is linked. In the other order, setting a row
        // into the slot it already holds would leave it without a parent.
        if (slot) slot->SetParent(nullptr);
        row->SetParent(this);
        slot = row;
    }
    // Finds the same object by pointer; the first position counts, and -1 means absent.
    int IndexOf(const RowPtr& row) const override {
        auto at = std::find(rows.begin(), rows.end(), row);
        return at == rows.end() ? -1 : static_cast<int>(at - rows.begin());
    }
    int IndexOf(const std::function<bool(const T&)>& predicate) const override {
        for (size_t i = 0; i < rows.size(); ++i)
            if (predicate(*rows[i])) return static_cast<int>(i);
        return -1;
    }
    bool Contains(const RowPtr& row) const override { return IndexOf(row) >= 0; }
    int Count() const override { return static_cast<int>(rows.size()); }
    bool IsReadOnly() const { return false; }
    typename std::vector<RowPtr>::const_iterator begin() const { return rows.begin(); }
    typename std::vector<RowPtr>::const_iterator end() const { return rows.end(); }

    // Needs a primary key in the header and costs one pass over the rows. With key column "id" and
    // a present row reading 7, a new row with 7 is merged into the present one and the count stays
    // the same, while a row with 8 is appended through Add.
    void AddWithoutDuplication(const RowPtr& row) override {
        std::string key = PrimaryKey();
        if (key.empty()) throw SystemException("[KesDB] Not Set PrimaryKey");
        // The same object is already in the table, so merging it with itself is avoided.
        if (Contains(row)) return;
        std::string text = KeyText(*row, key);
        for (const auto& present : rows) {
            if (KeyText(*present, key) == text) {
                // Only the present row stays in the table: the one passed in gets no parent here
                // and raises no added event.
                present->MergeCopyBy(*row);
                return;
            }
        }
        Add(row);
    }
    // The first row whose primary-key cell reads exactly the key; null when none does.
    RowPtr GetRowByPrimaryKey(const std::string& key) const {
        std::string column = PrimaryKey();
        // A linear search on text, so "07" does not find a row whose cell reads "7".
        for (const auto& row : rows)
            if (KeyText(*row, column) == key) return row;
        return nullptr;
    }

    void SubscribeOnAdded(const Callback<const RowPtr&>& callback) { onAddedRowActions += RowActions(callback); }
    // With `needFirstCall` the callback is also called at once with a success.
    void SubscribeOnSave(const Callback<const Result&>& callback, bool needFirstCall) {
        onSave += SaveActions(callback);
        // Only the new callback gets this made-up result, which has an empty path and hash code 0;
        // no save has taken place.
        if (needFirstCall) callback(Result(0, "", 0, ""));
    }

    // The next number of the table's counter; every read consumes one.
    int AutoIncreaseNumber() {
        // The counter is created on first use: the first call stores 1, returns 1 and leaves 2 for
        // the next call.
        if (!property.ContainsKey(AUTO_INCREASE_NUMBER))
            property.Set(AUTO_INCREASE_NUMBER, std::make_shared<Variable::IntVariable>(1));
        auto* cell = property.Get(AUTO_INCREASE_NUMBER)->AsVariable();
        // The property may hold a cell that is no variable, such as a table.
        if (!cell) throw NullReferenceException();
        int value = cell->AsInt();
        cell->SetAsInt(value + 1);
        return value;
    }

    const std::vector<RowPtr>& CommitRow() const { return commitRows; }
    // Hands the committed rows to the storage and empties the list; nothing when none are committed.
    void Push(Storage::ResultCallback callback = {}) {
        if (commitRows.empty()) return;
        // The storage is called before the list is emptied so that it can read CommitRow. If the
        // call throws, the committed rows stay for another attempt.
        RequireStorage().Push(*this, std::move(callback));
        commitRows.clear();
    }

    // Row events.
    const RowActions& OnAddedRowActions() const override { return onAddedRowActions; }
    // The setters in this group replace the whole action list, so earlier subscriptions are
    // dropped unless the caller builds on the current list.
    void SetOnAddedRowActions(RowActions actions) override { onAddedRowActions = std::move(actions); }
    const RowActions& OnRemovedRowActions() const override { return onRemovedRowActions; }
    void SetOnRemovedRowActions(RowActions actions) override { onRemovedRowActions = std::move(actions); }
    const CountActions& OnChangeCountActions() const override { return onChangeCountActions; }
    void SetOnChangeCountActions(CountActions actions) override { onChangeCountActions = std::move(actions); }
    const SaveActions& OnSave() const override { return onSave; }
    void SetOnSave(SaveActions actions) override { onSave = std::move(actions); }
    Event<>& OnSetup() override { return onSetup; }
    Event<const std::string&, const std::string&>& OnMigration() override { return onMigration; }
    Event<>& OnHashCodeError() override { return onHashCodeError; }

    // What a row sees of its table.
    std::string Name() const override { return name; }
    void SetName(const std::string& value) override { name = value; }
    std::string PrimaryKey() const override {
        bool present = false;
        IDataBase* cell = header.FindCell(HeaderKey::PrimaryKey, present);
        // A missing header entry and one that is no variable both read as an empty key, which
        // AddWithoutDuplication takes as not set.
        if (!present || !cell || !cell->AsVariable()) return "";
        return cell->AsVariable()->AsString();
    }
    void SetPrimaryKey(const std::string& key) override {
        header.Set(HeaderKey::PrimaryKey, std::make_shared<Variable::StringVariable>(key));
    }
    MutableDictionaryContainer& Header() override { return header; }
    MutableDictionaryContainer& Property() override { return property; }
    std::shared_ptr<Variable::IVariable> GetRecordKey(const IRecordContainer& record) override {
        // The key is the row's current position in a fresh variable, or -1 for a record outside
        // this table. It is a snapshot: removing an earlier row shifts the position but not a key
        // handed out before.
        return std::make_shared<Variable::IntVariable>(IndexOfRecord(record));
    }
    void Commit(const IRecordContainer& record) override {
        // Records that are not in this table are ignored without an error.
        int at = IndexOfRecord(record);
        if (at < 0) return;
        const RowPtr& row = rows[static_cast<size_t>(at)];
        // A row is listed once however often it is committed, in the order of first commits.
        if (std::find(commitRows.begin(), commitRows.end(), row) == commitRows.end()) commitRows.push_back(row);
    }

    // The row-type-free face.
    std::shared_ptr<IRecordContainer> NewRow() const override { return std::make_shared<T>(); }
    void AddRow(const std::shared_ptr<IRecordContainer>& row) override {
        // A null row fails the cast as well and raises the same exception. Typed rows go through
        // Add, so loading by this path raises the added and count events for each row.
        auto typed = std::dynamic_pointer_cast<T>(row);
        if (!typed) throw ArgumentException("row of another type than the table " + name);
        Add(typed);
    }
    std::shared_ptr<IRecordContainer> RecordAt(int index) override { return Get(index); }
    CellPtr GetObject(int index) const override { return Get(index); }
    int ObjectCount() const override { return Count(); }
    void NotifyChangedWithChild() override {
        // The copy keeps the loop valid, and the rows alive, if an observer changes the table.
        auto present = rows;
        for (const auto& row : present)
            row->NotifyChangedWithChild();
    }

    // Storage.
    void SetStorage(std::shared_ptr<Storage::ITableStorage> value) override { storage = std::move(value); }
    std::shared_ptr<Storage::ITableStorage> Storage() const override { return storage; }
    void Save(Storage::ResultCallback callback = {}, Storage::ParameterPtr parameter = nullptr) override {
        // The wrapper holds a bare pointer to this table, so the table must stay alive until the
        // storage has called back. The caller's callback is copied into it and runs inside
        // SaveCompletion.
        RequireStorage().Save(
            *this,
            [this, callback](const Result& result) { TableBookkeeping::SaveCompletion(*this, result, callback); },
            std::move(parameter));
    }
    void Load(Storage::ResultCallback callback = {}, Storage::ParameterPtr parameter = nullptr) override {
        // LoadCompletion runs when the storage reports, with the same lifetime rule as in Save.
        // The rows themselves are the storage's work; nothing is cleared here beforehand.
        RequireStorage().Load(
            *this,
            [this, callback](const Result& result) { TableBookkeeping::LoadCompletion(*this, result, callback); },
            std::move(parameter));
    }
    void Pull(Storage::ResultCallback callback = {}, Storage::ParameterPtr parameter = nullptr) override {
        // The callback goes to the storage unwrapped, so a pull neither updates the system table
        // nor raises setup, migration or hash events.
        RequireStorage().Pull(*this, std::move(callback), std::move(parameter));
    }
    engine::Task<Result> LoadAsync(Storage::ParameterPtr parameter = nullptr) override {
        // The task comes straight from the storage, without LoadCompletion and its events.
        return RequireStorage().LoadAsync(*this, std::move(parameter));
    }

    // The cell's face.
    DataType Type() const override { return DataType::Table; }
    // A table holds no single value; code that reads cells as text has to test for this null, as
    // PrimaryKey and KeyText do.
    Variable::IVariable* AsVariable() override { return nullptr; }
    void BuildVariable(std::string_view json, int& counter, Storage::IStringParser& parser) override {
        parser.BuildTableContainer(*this, json, counter, nullptr);
    }
    void BuildFormattedString(std::string& builder, Storage::IStringFormatter& formatter) const override {
        formatter.BuildFormattedString(static_cast<const ITableContainerBase&>(*this), builder, nullptr);
    }
    // The table's text, the same that the file storage writes.
    std::string ToString() const {
        std::string builder;
        BuildFormattedString(builder, KesUtil::Json::JsonConvertor::GetInstance());
        return builder;
    }

private:
    void RaiseAdded(const RowPtr& row) {
        // Row listeners run before count listeners, and an empty action list is skipped.
        if (onAddedRowActions) onAddedRowActions(row);
        if (onChangeCountActions) onChangeCountActions();
    }
    int IndexOfRecord(const IRecordContainer& record) const {
        // Compares addresses, so a copy of a row with equal values is not found.
        for (size_t i = 0; i < rows.size(); ++i)
            if (static_cast<const IRecordContainer*>(rows[i].get()) == &record) return static_cast<int>(i);
        return -1;
    }
    // The row's primary-key cell as text; a row without that column raises the record's error.
    static std::string KeyText(const T& row, const std::string& column) {
        CellPtr cell = row.Get(column);
        // An absent cell and a cell without a single value, such as a nested table, cannot serve
        // as a key.
        if (!cell || !cell->AsVariable()) throw NullReferenceException();
        return cell->AsVariable()->AsString();
    }
    Storage::ITableStorage& RequireStorage() const {
        // Turns a forgotten SetStorage into an error naming the table instead of a null
        // dereference.
        if (!storage) throw SystemException("[KesDB] table " + name + " has no storage");
        return *storage;
    }

    std::vector<RowPtr> rows;
    std::string name;
    MutableDictionaryContainer header;
    MutableDictionaryContainer property;
    RowActions onAddedRowActions;
    RowActions onRemovedRowActions;
    CountActions onChangeCountActions;
    SaveActions onSave;
    Event<> onSetup;
    Event<const std::string&, const std::string&> onMigration;
    Event<> onHashCodeError;
    std::shared_ptr<Storage::ITableStorage> storage;
    // Shares ownership of its rows: a row removed from the table after its commit stays here until
    // the next Push.
    std::vector<RowPtr> commitRows;
};

} // namespace KesDB::Container
