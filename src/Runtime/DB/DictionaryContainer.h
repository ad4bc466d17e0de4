#pragma once

#include "Runtime/DB/Exceptions.h"
#include "Runtime/DB/IDictionaryContainer.h"
#include "Runtime/DB/IStringFormatter.h"
#include "Runtime/DB/IStringParser.h"
#include "Runtime/DB/JsonConvertor.h"
#include "Runtime/DB/OrderedMap.h"

#include <type_traits>

namespace KesDB::Container {

// The typed dictionary: cells of one kind under text keys, with added and removed callbacks and the
// data store's object text form. DictionaryContainer<IDataBase> holds cells of any kind and is the
// base of the untyped dictionary.
template <class T> class DictionaryContainer : public virtual IDictionaryContainer<T> {
public:
    using ValuePtr = std::shared_ptr<T>;
    using RowActions = typename IDictionaryContainer<T>::RowActions;

    // Adds the entry, then raises OnAddedRowActions; a present key raises ArgumentException first,
    // whose message does not name the key (keys may come from a decrypted table file).
    void Add(const std::string& key, ValuePtr value) override {
        if (data.Find(key) >= 0) throw ArgumentException("An item with the same key has already been added.");
        data.Append(key, value);
        if (onAddedRowActions) onAddedRowActions(key, value);
    }
    void Set(const std::string& key, ValuePtr value) override {
        int at = data.Find(key);
        if (at >= 0) {
            data.SetAt(at, std::move(value));
        } else {
            data.Append(key, std::move(value));
        }
    }
    ValuePtr Get(const std::string& key) const override {
        int at = data.Find(key);
        if (at < 0) throw KeyNotFoundException(key);
        return data.ValueAt(at);
    }
    // Raises OnRemovedRowActions while the entry is still present, then removes it.
    bool Remove(const std::string& key) override {
        int at = data.Find(key);
        if (at < 0) return false;
        if (onRemovedRowActions) onRemovedRowActions(key, data.ValueAt(at));
        at = data.Find(key);
        if (at >= 0) data.EraseAt(at);
        return true;
    }
    // Raises OnRemovedRowActions for every entry in order, then empties the dictionary.
    void Clear() override {
        if (onRemovedRowActions) {
            auto entries = data.Entries();
            for (const auto& [key, value] : entries)
                onRemovedRowActions(key, value);
        }
        data.Clear();
    }
    bool ContainsKey(const std::string& key) const override { return data.Find(key) >= 0; }
    bool TryGetValue(const std::string& key, ValuePtr& value) const override {
        int at = data.Find(key);
        if (at < 0) return false;
        value = data.ValueAt(at);
        return true;
    }
    // The key with that very cell object.
    bool Contains(const std::string& key, const ValuePtr& value) const {
        int at = data.Find(key);
        return at >= 0 && data.ValueAt(at) == value;
    }
    int Count() const override { return data.Size(); }
    std::vector<std::string> Keys() const override {
        std::vector<std::string> keys;
        for (const auto& entry : data.Entries())
            keys.push_back(entry.first);
        return keys;
    }
    std::vector<ValuePtr> Values() const override {
        std::vector<ValuePtr> values;
        for (const auto& entry : data.Entries())
            values.push_back(entry.second);
        return values;
    }
    const std::vector<typename OrderedMap<T>::Entry>& Entries() const { return data.Entries(); }

    const RowActions& OnAddedRowActions() const override { return onAddedRowActions; }
    void SetOnAddedRowActions(RowActions actions) override { onAddedRowActions = std::move(actions); }
    const RowActions& OnRemovedRowActions() const override { return onRemovedRowActions; }
    void SetOnRemovedRowActions(RowActions actions) override { onRemovedRowActions = std::move(actions); }

    void NotifyChangedWithChild() override {
        auto entries = data.Entries();
        for (const auto& entry : entries)
            INotifyWithChild::NotifyChild(entry.second.get());
    }

    // Reads an object text into the dictionary: with `merge` false the entries are first dropped
    // without callbacks. False when the read fails; what was read before the failure stays.
    bool ParseJson(const std::string& text, bool merge) {
        if (!merge) data.Clear();
        try {
            int counter = 0;
            this->BuildVariable(text, counter, KesUtil::Json::JsonConvertor::GetInstance());
            return true;
        } catch (const std::exception&) {
            return false;
        }
    }

    virtual std::string ToString() const {
        std::string builder;
        this->BuildFormattedString(builder, KesUtil::Json::JsonConvertor::GetInstance());
        return builder;
    }

    DataType Type() const override { return DataType::Dictionary; }
    Variable::IVariable* AsVariable() override { return nullptr; }
    void BuildVariable(std::string_view json, int& counter, Storage::IStringParser& parser) override {
        parser.BuildDictionaryContainer(*this, json, counter);
    }
    void BuildFormattedString(std::string& builder, Storage::IStringFormatter& formatter) const override {
        formatter.BuildFormattedString(static_cast<const IDictionaryContainerBase&>(*this), builder);
    }

    int CellCount() const override { return data.Size(); }
    const std::string& KeyAt(int index) const override { return data.KeyAt(index); }
    const IDataBase* CellAt(int index) const override { return data.ValueAt(index).get(); }

    IDataBase* FindCell(const std::string& key, bool& present) const override {
        int at = data.Find(key);
        present = at >= 0;
        return present ? data.ValueAt(at).get() : nullptr;
    }
    CellPtr NewValue() const override {
        if constexpr (std::is_abstract_v<T>) {
            return nullptr;
        } else {
            return std::make_shared<T>();
        }
    }
    void AddCell(const std::string& key, CellPtr cell) override {
        if constexpr (std::is_same_v<T, IDataBase>) {
            Add(key, std::move(cell));
        } else {
            Add(key, std::dynamic_pointer_cast<T>(cell));
        }
    }

protected:
    OrderedMap<T> data;

private:
    RowActions onAddedRowActions;
    RowActions onRemovedRowActions;
};

} // namespace KesDB::Container
