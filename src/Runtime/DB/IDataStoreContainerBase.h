#pragma once

#include "Runtime/DB/IDataBase.h"
#include "Runtime/DB/IRecordContainerParent.h"

#include <memory>
#include <string>

namespace KesDB::Container {

class IRecordContainer;

// A data store seen without its record type: what its text form needs.
class IDataStoreContainerBase : public virtual IRecordContainerParent, public virtual IDataBase {
public:
    // A new record of the store's record type.
    virtual std::shared_ptr<IRecordContainer> NewRecord() const = 0;
    // The record under the key, or null.
    virtual IRecordContainer* FindRecord(const std::string& key) const = 0;
    // Add(key, record) with its event; a record of another type raises ArgumentException.
    virtual void AddRecord(const std::string& key, const std::shared_ptr<IRecordContainer>& record) = 0;
    virtual int Count() const = 0;
    virtual const std::string& KeyAt(int index) const = 0;
    virtual const IRecordContainer& RecordAt(int index) const = 0;
};

} // namespace KesDB::Container
