#pragma once

#include "Runtime/DB/IDictionaryContainer.h"

namespace KesDB::Container {

// The untyped dictionary of cells of any kind, as the text reader and writer name it.
class IMutableDictionaryContainer : public virtual IDictionaryContainer<IDataBase> {};

} // namespace KesDB::Container
