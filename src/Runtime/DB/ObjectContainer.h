#pragma once

#include "Runtime/DB/Delegate.h"
#include "Runtime/DB/IObjectContainer.h"

#include <string>

namespace KesDB::Container {

// A single value of any type with change subscribers. It has no text form of its own: it writes
// null, so the text around it stays valid, and reading passes over that null.
template <class T> class ObjectContainer : public virtual IObjectContainer<T> {
public:
    using typename IObjectContainer<T>::ChangedCallback;

    ObjectContainer() = default;
    explicit ObjectContainer(T value) : stored(std::move(value)) {}

    void AddOnChangedValueActions(const ChangedCallback& callback) override { onChangedValueActions.Add(callback); }
    void RemoveOnChangedValueActions(const ChangedCallback& callback) override {
        onChangedValueActions.Remove(callback);
    }
    void Subscribe(const ChangedCallback& callback, bool needFirstCall) {
        onChangedValueActions.Add(callback);
        if (needFirstCall && callback) callback(*this);
    }
    void Unsubscribe(const ChangedCallback& callback) { onChangedValueActions.Remove(callback); }
    void UnsubscribeAll() { onChangedValueActions.Clear(); }

    T AsObject() const override { return data(); }
    // Every write notifies, also when the value is unchanged.
    void SetAsObject(T value) override {
        SetData(std::move(value));
        NotifyChanged();
    }
    void NotifyChanged() override { onChangedValueActions.Invoke(*this); }
    // Subscribers receive this container, not the argument.
    void NotifyChanged(IObjectContainer<T>*) { NotifyChanged(); }
    void ClearNotifyAndBinding() override { onChangedValueActions.Clear(); }

    DataType Type() const override { return DataType::Object; }
    Variable::IVariable* AsVariable() override { return nullptr; }
    // Passes over the null that the writer puts in this cell's place; any other text stays unread.
    void BuildVariable(std::string_view json, int& counter, Storage::IStringParser&) override {
        if (counter < 0) return;
        size_t at = static_cast<size_t>(counter);
        while (at < json.size() && (json[at] == ' ' || json[at] == '\t' || json[at] == '\n')) ++at;
        if (at < json.size() && json.substr(at, 4) == "null") counter = static_cast<int>(at + 4);
    }
    void BuildFormattedString(std::string& builder, Storage::IStringFormatter&) const override { builder += "null"; }

protected:
    virtual T data() const { return stored; }
    virtual void SetData(T value) { stored = std::move(value); }

private:
    T stored{};
    Event<IObjectContainer<T>&> onChangedValueActions;
};

} // namespace KesDB::Container
