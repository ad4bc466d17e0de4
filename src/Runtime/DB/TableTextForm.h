#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace KesDB::Storage {
class IStringParser;
class IStringFormatter;
} // namespace KesDB::Storage

namespace KesDB::Container {

class IDataStoreContainerBase;
class IMutableDictionaryContainer;
class IRecordContainer;
class ITableContainerBase;

// The text form of tables and data stores: one object of property members and the data member,
// whose rows come as objects or, compressed, as an array of column names followed by value arrays.
// Reading adds and updates; it never removes a row, a record, a property or a column.
class TableTextForm {
public:
    static void ReadTable(ITableContainerBase& table, std::string_view json, int& counter,
                          const IMutableDictionaryContainer* option, Storage::IStringParser& parser);
    // A table file's whole text into the table, strictly: only white space may stand between the
    // parts of the text, after the table's closing brace only white space and carriage returns, and
    // a text cut short is refused too. Where the lenient reader would take damage for the end of the
    // rows, this raises an error that names the table, the row, the column with its kind and the
    // position, never a cell's text.
    static void ReadTableFile(ITableContainerBase& table, std::string_view json, Storage::IStringParser& parser);
    static void ReadDataStore(IDataStoreContainerBase& store, std::string_view json, int& counter,
                              const IMutableDictionaryContainer* option, Storage::IStringParser& parser);
    static void WriteTable(const ITableContainerBase& table, std::string& builder,
                           const IMutableDictionaryContainer* option, Storage::IStringFormatter& formatter);
    static void WriteDataStore(const IDataStoreContainerBase& store, std::string& builder,
                               const IMutableDictionaryContainer* option, Storage::IStringFormatter& formatter);

    // Adds a row read from text, or merges it into the first present row with the same primary-key
    // text; a failing key search adds it.
    static void addRowToTable(ITableContainerBase& table, const std::shared_ptr<IRecordContainer>& model);

private:
    static std::string DataFieldName(const IMutableDictionaryContainer* option);
    static void makeModelByRegularJson(ITableContainerBase& table, std::string_view json, int& counter,
                                       Storage::IStringParser& parser);
    static void makeModelByCompressJson(ITableContainerBase& table, std::string_view json, int& counter,
                                        Storage::IStringParser& parser);
};

} // namespace KesDB::Container
