/*
 * Declares the typed face of an observable list: callbacks for added elements and for clearing, a
 * delegator for changed elements, and access by index to shared elements. The same list can also
 * be filled through its type-erased base, whose Clear and AddElement raise the cleared and added
 * events, so typed subscribers hear of those changes too.
 */
#pragma once

#include "Runtime/DB/Callback.h"
#include "Runtime/DB/IListContainerBase.h"
#include "Runtime/DB/OnChangedElementDelegator.h"

#include <functional>
#include <memory>

namespace KesDB::Container {

// An observable list of cells of type T.
template <class T> class IListContainer : public virtual IListContainerBase {
public:
    using ElementPtr = std::shared_ptr<T>;
    using ElementCallback = Callback<const ElementPtr&>;
    using ClearedCallback = Callback<>;
    using Delegator = Variable::OnChangedElementDelegator<int, T>;
    using Predicate = std::function<bool(const ElementPtr&)>;

    virtual void SubscribeOnAddedValueActions(const ElementCallback& callback) = 0;
    virtual void UnsubscribeOnAddedValueActions(const ElementCallback& callback) = 0;
    virtual void SubscribeOnClearedValueActions(const ClearedCallback& callback) = 0;
    virtual void UnsubscribeOnClearedValueActions(const ClearedCallback& callback) = 0;
    // A mutable reference, so a caller can extend the delegator in place;
    // SetOnChangedElementActions takes a whole new one instead.
    virtual Delegator& OnChangedElementActions() = 0;
    virtual void SetOnChangedElementActions(Delegator delegator) = 0;
    // The first index from 0 whose element satisfies the predicate; -1 when none does.
    virtual int IndexOf(const Predicate& predicate) const = 0;

    // Element access raises ArgumentOutOfRangeException outside the list.
    virtual ElementPtr Get(int index) const = 0;
    virtual void Set(int index, ElementPtr element) = 0;
    virtual void Add(ElementPtr element) = 0;
    virtual void Insert(int index, ElementPtr element) = 0;
    virtual void RemoveAt(int index) = 0;
    virtual bool Remove(const ElementPtr& element) = 0;
    // Elements compare by identity.
    virtual int IndexOf(const ElementPtr& element) const = 0;
    virtual bool Contains(const ElementPtr& element) const = 0;
    virtual int Count() const = 0;
    // Not virtual, so a list seen through this interface reports itself writable whatever its
    // implementation.
    bool IsReadOnly() const { return false; }
};

} // namespace KesDB::Container
