#pragma once

#include "Runtime/DB/IRecordContainer.h"
#include "Runtime/DB/OrderedMap.h"

#include <functional>
#include <utility>
#include <vector>

namespace KesDB::Variable {
class IVariable;
} // namespace KesDB::Variable

namespace KesDB::Container {

// The data store's object with named columns. A class with a fixed set of columns derives from it,
// keeps its typed variables in its own fields and registers each with AddManagedColumn in its
// constructor, so a write through the field and one through the record are the same write. Columns
// enumerate, write and notify in the order of first addition.
class RecordContainer : public virtual IRecordContainer {
public:
    RecordContainer() = default;
    explicit RecordContainer(const std::vector<std::pair<std::string, CellPtr>>& defaults);
    RecordContainer(const RecordContainer&) = delete;
    RecordContainer& operator=(const RecordContainer&) = delete;

    // A key function a caller may store and read back; nothing in the data store calls it.
    std::function<std::shared_ptr<Variable::IVariable>(IRecordContainer&)> GetRecordKey;

    // Replaces the cell of a present column in its place, or appends the column. Raises nothing.
    void AddManagedColumn(const std::string& key, CellPtr cell) override;

    CellPtr Get(const std::string& key) const override;
    void Set(const std::string& key, CellPtr cell) override { AddManagedColumn(key, std::move(cell)); }
    // Appends the column; a present key raises ArgumentException, whose message does not name the key.
    void Add(const std::string& key, CellPtr cell) override;
    bool Remove(const std::string& key) override;
    // Removes the column only when it holds that very cell.
    bool Remove(const std::string& key, const CellPtr& cell);
    void Clear() override { columns.Clear(); }
    bool ContainsKey(const std::string& key) const override { return columns.Find(key) >= 0; }
    bool TryGetValue(const std::string& key, CellPtr& cell) const override;
    IDataBase* FindColumn(const std::string& key, bool& present) const override;
    bool Contains(const std::string& key, const CellPtr& cell) const;
    int Count() const override { return columns.Size(); }
    std::vector<std::string> Keys() const override;
    std::vector<CellPtr> Values() const override;
    const std::vector<OrderedMap<IDataBase>::Entry>& Entries() const { return columns.Entries(); }

    // The column's cell as T; null when the column is missing or holds another kind.
    template <class T> std::shared_ptr<T> GetValue(const std::string& key) const {
        int at = columns.Find(key);
        return at < 0 ? nullptr : std::dynamic_pointer_cast<T>(columns.ValueAt(at));
    }

    IRecordContainerParent* Parent() const override { return parent; }
    void SetParent(IRecordContainerParent* value) override { parent = value; }
    const ChangedActions& OnChangedValueActions() const override { return onChangedValueActions; }
    void SetOnChangedValueActions(ChangedActions actions) override { onChangedValueActions = std::move(actions); }
    void NotifyChanged(const std::string& message) override;
    // The record's own subscribers first, then each column's cell in column order.
    void NotifyChangedWithChild() override;
    // Drops the record's subscribers; the cells keep theirs.
    void ClearNotifyAndBinding() override;

    bool ParseJson(const std::string& text) override;
    // Copies the model's values (not its cells) through its text; a reading error is not caught.
    void MergeCopyBy(const IRecordContainer& model) override;
    // Hands the record to its owner's commit list; a record without owner does nothing.
    void Commit() override;

    virtual std::string ToString() const;

    DataType Type() const override { return DataType::Record; }
    Variable::IVariable* AsVariable() override { return nullptr; }
    // Merges one object text into the columns, then notifies once with the empty message.
    void BuildVariable(std::string_view json, int& counter, Storage::IStringParser& parser) override;
    void BuildFormattedString(std::string& builder, Storage::IStringFormatter& formatter) const override;

    int CellCount() const override { return columns.Size(); }
    const std::string& KeyAt(int index) const override { return columns.KeyAt(index); }
    const IDataBase* CellAt(int index) const override { return columns.ValueAt(index).get(); }

private:
    OrderedMap<IDataBase> columns;
    IRecordContainerParent* parent = nullptr;
    ChangedActions onChangedValueActions;
};

} // namespace KesDB::Container
