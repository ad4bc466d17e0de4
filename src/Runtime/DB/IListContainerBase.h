#pragma once

#include "Runtime/DB/IDataBase.h"
#include "Runtime/DB/INotifyWithChild.h"
#include "Runtime/DB/ITrackedListContainer.h"

namespace KesDB::Container {

// A list of cells seen without its element type, as the text reader fills it: emptied with its
// events, given new elements of its own type, and appended to.
class IListContainerBase : public virtual IDataBase,
                           public virtual ITrackedListContainer,
                           public virtual INotifyWithChild {
public:
    virtual void Clear() = 0;
    // A new element of the list's type (its parameterless constructor); null for untyped lists.
    virtual CellPtr NewElement() const = 0;
    // Appends a cell (of the list's type) with the list's added event.
    virtual void AddElement(CellPtr element) = 0;
};

} // namespace KesDB::Container
