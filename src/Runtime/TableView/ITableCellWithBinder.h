#pragma once

#include <string>

namespace KesDB::Container {
class IRecordContainer;
}

namespace KesUtil::TableView {

// A drawing component beside a TableCell: the cell wires Bind to its record's changes and Unbind
// to its removal by itself when the scene wired no drawing of its own.
class ITableCellWithBinder {
public:
    virtual ~ITableCellWithBinder() = default;
    virtual void Bind(KesDB::Container::IRecordContainer* data, const std::string& message) = 0;
    virtual void Unbind(KesDB::Container::IRecordContainer* data, const std::string& message) = 0;
};

} // namespace KesUtil::TableView
