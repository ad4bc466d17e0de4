#pragma once

#include "Runtime/DB/Delegate.h"
#include "Runtime/DB/IDictionary.h"
#include "Runtime/DB/IDictionaryContainerBase.h"

namespace KesDB::Container {

// A dictionary of cells of type T with added and removed callbacks (plain replaceable properties,
// raised only when set).
template <class T> class IDictionaryContainer : public virtual IDictionaryContainerBase, public virtual IDictionary<T> {
public:
    using RowActions = Delegate<const std::string&, const std::shared_ptr<T>&>;

    virtual const RowActions& OnAddedRowActions() const = 0;
    virtual void SetOnAddedRowActions(RowActions actions) = 0;
    virtual const RowActions& OnRemovedRowActions() const = 0;
    virtual void SetOnRemovedRowActions(RowActions actions) = 0;
};

} // namespace KesDB::Container
