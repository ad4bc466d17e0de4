#pragma once

#include "Runtime/DB/ICellMap.h"
#include "Runtime/DB/IDataBase.h"
#include "Runtime/DB/INotifyWithChild.h"

namespace KesDB::Container {

// A typed dictionary seen without its cell type, as the text reader and writer use it.
class IDictionaryContainerBase : public virtual IDataBase, public virtual INotifyWithChild, public virtual ICellMap {
public:
    // The present cell of the key, or null with `present` false.
    virtual IDataBase* FindCell(const std::string& key, bool& present) const = 0;
    // A new cell of the dictionary's type (its parameterless constructor).
    virtual CellPtr NewValue() const = 0;
    // Adds the entry through Add, with the added callback; raises ArgumentException for a present key.
    virtual void AddCell(const std::string& key, CellPtr cell) = 0;
};

} // namespace KesDB::Container
