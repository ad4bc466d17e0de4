#pragma once

#include "Runtime/DB/IDataBase.h"
#include "Runtime/DB/TextFormCells.h"

#include <string_view>

namespace KesDB::Storage {

// The reading side of the data store's text form. Every entry reads from `json` at `counter` and
// leaves `counter` behind what it read. Typed containers are read through their type-erased faces,
// so one reader serves every element type.
class IStringParser {
public:
    virtual ~IStringParser() = default;

    // A table or data-store text into the container; `option` may rename the data member.
    virtual void BuildTableContainer(Container::ITableContainerBase& table, std::string_view json, int& counter,
                                     const Container::IMutableDictionaryContainer* option) = 0;
    virtual void BuildDataStoreContainer(Container::IDataStoreContainerBase& store, std::string_view json, int& counter,
                                         const Container::IMutableDictionaryContainer* option) = 0;
    virtual void BuildMutableListContainer(Container::IMutableListContainer& list, std::string_view json,
                                           int& counter) = 0;
    virtual void BuildListContainer(Container::IListContainerBase& list, std::string_view json, int& counter) = 0;
    virtual void BuildMutableDictionaryContainer(Container::IMutableDictionaryContainer& dictionary,
                                                 std::string_view json, int& counter) = 0;
    virtual void BuildDictionaryContainer(Container::IDictionaryContainerBase& dictionary, std::string_view json,
                                          int& counter) = 0;
    virtual void BuildModelContainer(Container::IRecordContainer& model, std::string_view json, int& counter) = 0;
    virtual void BuildStringVariable(Variable::IVariable& variable, std::string_view json, int& counter) = 0;
    virtual void BuildNumberVariable(Variable::IVariable& variable, std::string_view json, int& counter) = 0;
    // One value of any kind into a new cell; null for a JSON null.
    virtual CellPtr BuildVariable(std::string_view json, int& counter) = 0;

    // Whether the character at the position (white space not passed over) opens a quoted text; cells
    // that read either a quoted text or another form choose by it.
    static bool IsQuoteAt(std::string_view json, int counter) {
        return counter >= 0 && counter < static_cast<int>(json.size()) && json[static_cast<size_t>(counter)] == '"';
    }
};

} // namespace KesDB::Storage
