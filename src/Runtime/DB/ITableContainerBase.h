#pragma once

#include "Runtime/DB/Delegate.h"
#include "Runtime/DB/IDataBase.h"
#include "Runtime/DB/INotifyWithChild.h"
#include "Runtime/DB/IQueryTable.h"
#include "Runtime/DB/IRecordContainerParent.h"
#include "Runtime/DB/ITableStorageSuppoter.h"
#include "Runtime/DB/ITrackedListContainer.h"

#include <memory>
#include <string>

namespace KesDB::Storage {
class ITableStorage;
} // namespace KesDB::Storage

namespace KesDB::Container {

class IRecordContainer;

// A table seen without its row type: what the text form, the storages and the bookkeeping of the
// system table need of any table.
class ITableContainerBase : public virtual IRecordContainerParent,
                            public virtual IQueryTable,
                            public virtual Storage::ITableStorageSuppoter,
                            public virtual IDataBase,
                            public virtual ITrackedListContainer,
                            public virtual INotifyWithChild {
public:
    using SaveActions = Delegate<const Result&>;

    // A table has an identity (its name, its listeners, its storage): it is never assigned.
    ITableContainerBase& operator=(const ITableContainerBase&) = delete;

    // A new row of the table's row type, made by its parameterless constructor.
    virtual std::shared_ptr<IRecordContainer> NewRow() const = 0;
    // Add with the row events; a row of another type raises ArgumentException.
    virtual void AddRow(const std::shared_ptr<IRecordContainer>& row) = 0;
    // Removes every row with the removal events, then raises the count event once.
    virtual void Clear() = 0;
    virtual std::shared_ptr<Storage::ITableStorage> Storage() const = 0;

    virtual const SaveActions& OnSave() const = 0;
    virtual void SetOnSave(SaveActions actions) = 0;
    // First load of the table on this install.
    virtual Event<>& OnSetup() = 0;
    // The table came from another storage than last time (old type, new type).
    virtual Event<const std::string&, const std::string&>& OnMigration() = 0;
    // The loaded text differs from what was last saved or loaded.
    virtual Event<>& OnHashCodeError() = 0;
};

} // namespace KesDB::Container
