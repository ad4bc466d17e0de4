#pragma once

#include "Runtime/DB/DataType.h"

#include <memory>
#include <string>
#include <string_view>

namespace KesDB {

namespace Storage {
class IStringParser;
class IStringFormatter;
} // namespace Storage

namespace Variable {
class IVariable;
} // namespace Variable

// The common face of every cell, variables and containers alike. Cells are shared: a record column,
// a list element and a declaring class's field may all hold the same cell object.
class IDataBase {
public:
    virtual ~IDataBase() = default;

    // Reads this cell's value from `json` at `counter` and leaves `counter` behind what was read.
    virtual void BuildVariable(std::string_view json, int& counter, Storage::IStringParser& parser) = 0;
    // Appends this cell's text form to `builder`.
    virtual void BuildFormattedString(std::string& builder, Storage::IStringFormatter& formatter) const = 0;

    // This cell viewed as T when it is one, else null.
    template <class T> T* As() {
        RefuseCast();
        return dynamic_cast<T*>(this);
    }

    virtual DataType Type() const = 0;
    // This cell as a variable when it is one (the same object), null for containers.
    virtual Variable::IVariable* AsVariable() = 0;

protected:
    // A cell class that does not support As<T>() raises the not-implemented error here.
    virtual void RefuseCast() {}
};

// A shared reference to a cell; null stands for a none cell (a JSON null).
using CellPtr = std::shared_ptr<IDataBase>;

} // namespace KesDB
