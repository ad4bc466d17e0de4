#pragma once

#include "Runtime/DB/TextFormCells.h"

#include <string>

namespace KesDB::Storage {

// The writing side of the data store's text form. Every entry appends to the caller's builder; a
// container entry writes its brackets and keys and lets each child cell pick its own entry.
class IStringFormatter {
public:
    virtual ~IStringFormatter() = default;

    // The table and data-store forms; `option` may rename the data member.
    virtual void BuildFormattedString(const Container::ITableContainerBase& table, std::string& builder,
                                      const Container::IMutableDictionaryContainer* option) = 0;
    virtual void BuildFormattedString(const Container::IDataStoreContainerBase& store, std::string& builder,
                                      const Container::IMutableDictionaryContainer* option) = 0;
    virtual void BuildFormattedString(const Container::IMutableListContainer& list, std::string& builder) = 0;
    virtual void BuildFormattedString(const Container::IListContainerBase& list, std::string& builder) = 0;
    virtual void BuildFormattedString(const Container::IMutableDictionaryContainer& dictionary,
                                      std::string& builder) = 0;
    virtual void BuildFormattedString(const Container::IDictionaryContainerBase& dictionary, std::string& builder) = 0;
    virtual void BuildFormattedString(const Container::IRecordContainer& model, std::string& builder) = 0;
    virtual void BuildFormattedString(const Variable::IVariable& variable, std::string& builder) = 0;
    // Whatever the cell writes for itself; a none cell (null) writes null.
    virtual void BuildFormattedString(const IDataBase* cell, std::string& builder) = 0;
};

} // namespace KesDB::Storage
