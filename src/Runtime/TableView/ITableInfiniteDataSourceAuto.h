#pragma once

#include "Runtime/DB/IVariableReadOnly.h"

namespace KesUtil::TableView {

// The loading state of a paged list source, without its element type: for a loading indicator or
// an end-of-list row.
class ITableInfiniteDataSourceAuto {
public:
    virtual ~ITableInfiniteDataSourceAuto() = default;
    virtual KesDB::Variable::IVariableReadOnly& IsLoading() = 0;
    virtual KesDB::Variable::IVariableReadOnly& IsLoadedAll() = 0;
    virtual bool IsLoadedFirst() const = 0;
};

} // namespace KesUtil::TableView
