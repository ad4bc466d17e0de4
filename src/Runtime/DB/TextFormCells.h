#pragma once

// The cell kinds that the text form's reader and writer take, declared for both faces.

namespace KesDB {
class IDataBase;
} // namespace KesDB

namespace KesDB::Container {
class IMutableListContainer;
class IListContainerBase;
class IMutableDictionaryContainer;
class IDictionaryContainerBase;
class IRecordContainer;
class ITableContainerBase;
class IDataStoreContainerBase;
} // namespace KesDB::Container

namespace KesDB::Variable {
class IVariable;
} // namespace KesDB::Variable
