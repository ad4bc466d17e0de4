#pragma once

#include "Runtime/DB/Callback.h"
#include "Runtime/DB/IBindRmover.h"
#include "Runtime/DB/IDataBase.h"

namespace KesDB::Container {

// An observable cell for a single value of any type, without conversions.
template <class T> class IObjectContainer : public virtual IDataBase, public virtual IBindRmover {
public:
    using ChangedCallback = Callback<IObjectContainer<T>&>;

    virtual void AddOnChangedValueActions(const ChangedCallback& callback) = 0;
    virtual void RemoveOnChangedValueActions(const ChangedCallback& callback) = 0;
    virtual T AsObject() const = 0;
    virtual void SetAsObject(T value) = 0;
    virtual void NotifyChanged() = 0;
};

} // namespace KesDB::Container
