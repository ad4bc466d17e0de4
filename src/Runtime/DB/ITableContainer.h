#pragma once

#include "Runtime/DB/Delegate.h"
#include "Runtime/DB/ITableContainerBase.h"

#include <functional>
#include <memory>

namespace KesDB::Container {

// A table of rows of type T.
template <class T> class ITableContainer : public virtual ITableContainerBase {
public:
    using RowPtr = std::shared_ptr<T>;
    using RowActions = Delegate<const RowPtr&>;
    using CountActions = Delegate<>;

    virtual const RowActions& OnAddedRowActions() const = 0;
    virtual void SetOnAddedRowActions(RowActions actions) = 0;
    virtual const RowActions& OnRemovedRowActions() const = 0;
    virtual void SetOnRemovedRowActions(RowActions actions) = 0;
    virtual const CountActions& OnChangeCountActions() const = 0;
    virtual void SetOnChangeCountActions(CountActions actions) = 0;

    // Adds the row, or merges it into the present row with the same primary-key text.
    virtual void AddWithoutDuplication(const RowPtr& row) = 0;
    virtual int IndexOf(const std::function<bool(const T&)>& predicate) const = 0;

    virtual void Add(const RowPtr& row) = 0;
    virtual void Insert(int index, const RowPtr& row) = 0;
    virtual bool Remove(const RowPtr& row) = 0;
    virtual void RemoveAt(int index) = 0;
    virtual int IndexOf(const RowPtr& row) const = 0;
    virtual bool Contains(const RowPtr& row) const = 0;
    virtual RowPtr Get(int index) const = 0;
    // Replaces the row at the index; raises no event.
    virtual void Set(int index, const RowPtr& row) = 0;
};

} // namespace KesDB::Container
