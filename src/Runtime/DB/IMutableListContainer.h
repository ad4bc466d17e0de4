#pragma once

#include "Runtime/DB/IListContainer.h"

namespace KesDB::Container {

// The untyped list of cells of any kind, as the text reader and writer name it.
class IMutableListContainer : public virtual IListContainer<IDataBase> {};

} // namespace KesDB::Container
