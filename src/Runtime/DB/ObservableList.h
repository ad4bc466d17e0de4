/*
 * Holds shared cells in a vector and tells subscribers what happens to it. Adding, inserting and
 * removing change the vector first and raise their event afterwards, so a subscriber sees the list
 * in its new state; clearing announces the removals beforehand. Replacing an element raises no
 * event and goes to the per-index dispatcher instead. Code that knows only the general cell type
 * can fill the list through NewElement and AddElement, which end in Add and so raise the added
 * event too.
 */
#pragma once

#include "Runtime/DB/Delegate.h"
#include "Runtime/DB/Exceptions.h"
#include "Runtime/DB/IListContainer.h"

#include <type_traits>
#include <vector>

namespace KesDB::Container {

// What the typed and the untyped list share: the element store (reached only through data(), so a
// bound list can redirect it), the element operations and their events, and the per-index
// dispatcher. Events are raised only when they have subscribers; the removal event exists only for
// lists that let callers subscribe to it.
template <class T> class ObservableList : public virtual IListContainer<T> {
public:
    using ElementPtr = std::shared_ptr<T>;
    using Elements = std::vector<ElementPtr>;
    using typename IListContainer<T>::ElementCallback;
    using typename IListContainer<T>::ClearedCallback;
    using typename IListContainer<T>::Delegator;
    using typename IListContainer<T>::Predicate;

    void SubscribeOnAddedValueActions(const ElementCallback& callback) override { onAddedValueActions.Add(callback); }
    void UnsubscribeOnAddedValueActions(const ElementCallback& callback) override {
        onAddedValueActions.Remove(callback);
    }
    void SubscribeOnClearedValueActions(const ClearedCallback& callback) override {
        onClearedValueActions.Add(callback);
    }
    void UnsubscribeOnClearedValueActions(const ClearedCallback& callback) override {
        onClearedValueActions.Remove(callback);
    }
    Delegator& OnChangedElementActions() override { return onChangedElementActions; }
    void SetOnChangedElementActions(Delegator delegator) override { onChangedElementActions = std::move(delegator); }

    ElementPtr Get(int index) const override {
        const auto& elements = data();
        CheckIndex(index, static_cast<int>(elements.size()));
        return elements[static_cast<size_t>(index)];
    }
    // Stores the element, then calls the dispatcher's action for the index with the element now there.
    void Set(int index, ElementPtr element) override {
        auto& elements = data();
        CheckIndex(index, static_cast<int>(elements.size()));
        elements[static_cast<size_t>(index)] = std::move(element);
        // Looked up after the store, so the action already finds the new element in the list. The
        // replaced element is announced to nobody.
        auto action = onChangedElementActions.Get(index);
        if (action) action(index, data()[static_cast<size_t>(index)]);
    }
    void Add(ElementPtr element) override {
        // The vector gets its own copy of the pointer, so the element passed to the event below
        // stays valid even if a subscriber removes it from the list.
        data().push_back(element);
        if (onAddedValueActions.HasSubscribers()) onAddedValueActions.Invoke(element);
    }
    void Insert(int index, ElementPtr element) override {
        auto& elements = data();
        // The limit is one above the count because inserting at the end is allowed: with 3
        // elements, 0 to 3 are accepted and 4 throws.
        CheckIndex(index, static_cast<int>(elements.size()) + 1);
        elements.insert(elements.begin() + index, element);
        if (onAddedValueActions.HasSubscribers()) onAddedValueActions.Invoke(element);
    }
    void RemoveAt(int index) override {
        auto& elements = data();
        CheckIndex(index, static_cast<int>(elements.size()));
        // This copy keeps the cell alive after the erase, since the list may have been its last
        // owner and the subscribers still receive it.
        ElementPtr element = elements[static_cast<size_t>(index)];
        elements.erase(elements.begin() + index);
        if (onRemovedValueActions.HasSubscribers()) onRemovedValueActions.Invoke(element);
    }
    bool Remove(const ElementPtr& element) override {
        int index = IndexOf(element);
        if (index < 0) return false;
        // The argument may refer to a slot of this very vector, as when the caller is iterating
        // over it. The erase would then change what it refers to, so the subscribers get this
        // copy.
        ElementPtr removed = element;
        auto& elements = data();
        elements.erase(elements.begin() + index);
        if (onRemovedValueActions.HasSubscribers()) onRemovedValueActions.Invoke(removed);
        return true;
    }
    // Each element goes to the removal subscribers while still in the list, then the list is
    // emptied, then the cleared subscribers are called once.
    void Clear() override {
        if (onRemovedValueActions.HasSubscribers()) {
            // The size and the vector are fetched again on each pass, because a subscriber may
            // change the list while it is called.
            for (size_t at = 0; at < data().size(); ++at) {
                ElementPtr element = data()[at];
                onRemovedValueActions.Invoke(element);
            }
        }
        data().clear();
        if (onClearedValueActions.HasSubscribers()) onClearedValueActions.Invoke();
    }
    int IndexOf(const ElementPtr& element) const override {
        const auto& elements = data();
        for (size_t at = 0; at < elements.size(); ++at) {
            // Compares pointers, not contents: two cells with equal values count as different, and
            // a null argument finds the first empty slot. With duplicates the lowest index wins,
            // so Remove takes out only the first one.
            if (elements[at] == element) return static_cast<int>(at);
        }
        return -1;
    }
    int IndexOf(const Predicate& predicate) const override {
        const auto& elements = data();
        for (size_t at = 0; at < elements.size(); ++at) {
            // Empty slots are passed on as well, so the predicate must cope with a null element.
            if (predicate(elements[at])) return static_cast<int>(at);
        }
        return -1;
    }
    bool Contains(const ElementPtr& element) const override { return IndexOf(element) >= 0; }
    int Count() const override { return static_cast<int>(data().size()); }

    typename Elements::const_iterator begin() const { return data().begin(); }
    typename Elements::const_iterator end() const { return data().end(); }

    CellPtr GetObject(int index) const override { return Get(index); }
    int ObjectCount() const override { return Count(); }

    void NotifyChangedWithChild() override {
        // Walks a copy, because a callback that adds or removes elements would invalidate
        // iterators into the live vector. Elements added meanwhile are not notified; removed ones
        // still are, and the copy keeps them alive until then.
        Elements elements = data();
        for (const auto& element : elements)
            INotifyWithChild::NotifyChild(element.get());
    }

    DataType Type() const override { return DataType::List; }
    Variable::IVariable* AsVariable() override { return nullptr; }

    CellPtr NewElement() const override {
        // An abstract T cannot be constructed, so the other branch must not even be compiled for
        // it. The caller gets null and has to choose a concrete cell itself.
        if constexpr (std::is_abstract_v<T>) {
            return nullptr;
        } else {
            return std::make_shared<T>();
        }
    }
    void AddElement(CellPtr element) override {
        if constexpr (std::is_same_v<T, IDataBase>) {
            Add(std::move(element));
        } else {
            // A cell that is not a T becomes null in the cast, and that null is added like an
            // element, so the count grows by one either way.
            Add(std::dynamic_pointer_cast<T>(element));
        }
    }

    // The element list itself.
    virtual Elements& data() const { return *originData; }
    // Swaps the whole store without raising an event; the subscribers stay. The vector is shared
    // with the caller, and it must not be null because data() dereferences it unchecked.
    virtual void SetData(std::shared_ptr<Elements> elements) { originData = std::move(elements); }

protected:
    static void CheckIndex(int index, int limit) {
        if (index < 0 || index >= limit) throw ArgumentOutOfRangeException();
    }

    // Starts as an empty vector rather than null, so data() works from construction on.
    std::shared_ptr<Elements> originData = std::make_shared<Elements>();
    Event<const ElementPtr&> onAddedValueActions;
    Event<const ElementPtr&> onRemovedValueActions;
    Event<> onClearedValueActions;
    Delegator onChangedElementActions;
};

} // namespace KesDB::Container
