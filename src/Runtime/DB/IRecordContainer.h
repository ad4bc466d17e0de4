#pragma once

#include "Runtime/DB/Delegate.h"
#include "Runtime/DB/IBindRmover.h"
#include "Runtime/DB/ICellMap.h"
#include "Runtime/DB/IDataBase.h"
#include "Runtime/DB/IDictionary.h"
#include "Runtime/DB/INotifyWithChild.h"

namespace KesDB::Container {

class IRecordContainerParent;

// A record: an ordered set of named columns, each holding one cell.
class IRecordContainer : public virtual IDictionary<IDataBase>,
                         public virtual IDataBase,
                         public virtual IBindRmover,
                         public virtual INotifyWithChild,
                         public virtual ICellMap {
public:
    using ChangedActions = Delegate<IRecordContainer&, const std::string&>;

    virtual IRecordContainerParent* Parent() const = 0;
    virtual void SetParent(IRecordContainerParent* parent) = 0;
    virtual const ChangedActions& OnChangedValueActions() const = 0;
    virtual void SetOnChangedValueActions(ChangedActions actions) = 0;
    virtual void NotifyChanged(const std::string& message) = 0;
    virtual void AddManagedColumn(const std::string& key, CellPtr cell) = 0;
    virtual void MergeCopyBy(const IRecordContainer& model) = 0;
    virtual void Commit() = 0;
    virtual bool ParseJson(const std::string& text) = 0;
    // The column's cell, or null with `present` false; lets readers look a column up without
    // sharing its cell.
    virtual IDataBase* FindColumn(const std::string& key, bool& present) const = 0;
};

} // namespace KesDB::Container
