#pragma once

#include "Runtime/DB/IStringFormatter.h"
#include "Runtime/DB/IStringParser.h"

#include <string>
#include <string_view>

namespace KesDB::Container {
class ICellMap;
class ITrackedListContainer;
} // namespace KesDB::Container

namespace KesUtil::Json {

// The data store's one reader and writer of its JSON text form, a dialect of its own: the writer
// puts no white space anywhere and keeps members in insertion order; the reader accepts white space
// (space, tab, line feed; a carriage return is not white space), reads any value beginning with n as
// null, hands bare values to the cells' own text setters and raises SystemException with fixed
// messages. It holds no state, so one shared instance serves every caller; what one read shares
// between its entries (the nesting depth, failed reads, strictness) is its JsonReadSession. Every
// position it looks at is checked against the end of the text.
class JsonConvertor : public KesDB::Storage::IStringParser, public KesDB::Storage::IStringFormatter {
public:
    static inline const std::string OPTION_DATA_FIELD_NAME = "dataFieldName";
    static inline const std::string OPTION_DATA_FIELD_NAME_DEFAULT = "data";

    static JsonConvertor& GetInstance();

    // Reading.
    void BuildTableContainer(KesDB::Container::ITableContainerBase& table, std::string_view json, int& counter,
                             const KesDB::Container::IMutableDictionaryContainer* option) override;
    void BuildDataStoreContainer(KesDB::Container::IDataStoreContainerBase& store, std::string_view json, int& counter,
                                 const KesDB::Container::IMutableDictionaryContainer* option) override;
    void BuildMutableListContainer(KesDB::Container::IMutableListContainer& list, std::string_view json,
                                   int& counter) override;
    void BuildListContainer(KesDB::Container::IListContainerBase& list, std::string_view json, int& counter) override;
    void BuildMutableDictionaryContainer(KesDB::Container::IMutableDictionaryContainer& dictionary,
                                         std::string_view json, int& counter) override;
    void BuildDictionaryContainer(KesDB::Container::IDictionaryContainerBase& dictionary, std::string_view json,
                                  int& counter) override;
    void BuildModelContainer(KesDB::Container::IRecordContainer& model, std::string_view json, int& counter) override;
    void BuildStringVariable(KesDB::Variable::IVariable& variable, std::string_view json, int& counter) override;
    void BuildNumberVariable(KesDB::Variable::IVariable& variable, std::string_view json, int& counter) override;
    KesDB::CellPtr BuildVariable(std::string_view json, int& counter) override;

    // One value of any kind from the start of the text.
    KesDB::CellPtr BuildVariable(std::string_view json);
    // Merges an array into a typed list by index: each present element reads its array element in
    // place (a variable is then notified once more); more array elements than list elements raise
    // the list's out-of-range error after the earlier ones were merged.
    void MergeListContainer(KesDB::Container::IListContainerBase& list, std::string_view json, int& counter);
    // A new typed list whose element type follows the array's first element.
    KesDB::CellPtr BuildListContainer(std::string_view json, int& counter);

    // Scanner 1: forward to the character; true when found (the position on it).
    static bool increaseCounterUntilFoundChar(std::string_view json, int& counter, char findChar);
    // Scanner 2: past characters of the set and backslash pairs; true when stopped inside the text.
    static bool increaseCounterUntilNotFoundChars(std::string_view json, int& counter, std::string_view findChars);
    // Scanner 3: past ignored characters and backslash pairs; true when the first other character is
    // one of `findChars`.
    static bool increaseCounterUntilFoundCharsWithIgnoreChars(std::string_view json, int& counter,
                                                              std::string_view findChars, std::string_view ignoreChars);
    // Scanner 4: the dialect's integer test, without moving.
    static bool IsInt(std::string_view json, int counter);
    // Scanner 5: one key in double quotes, taken literally.
    static std::string getNextDictionaryKeyName(std::string_view json, int& counter);
    // Scanner 6: a member's key (scanner 5) and the colon behind it; the position is left behind the colon.
    // A strict read (table files) takes only white space before the key and before the colon.
    static std::string ReadMemberKey(std::string_view json, int& counter, bool strict = false);

    // Strict reading, for table files: what the lenient dialect passes over is refused. Each leaves
    // the position on the character that was refused (the end of a text cut short).
    // Past space, tab and line feed only (the lenient scanners also pass over backslash pairs).
    static void SkipWhiteSpace(std::string_view json, int& counter);
    // Past white space to `c`, which must stand there.
    static void ExpectChar(std::string_view json, int& counter, char c);
    // Past white space after a member or element: true past a comma, false on `close`.
    static bool NextOrClose(std::string_view json, int& counter, char close);
    // The error of a strict read: `expected` was not found at `at`.
    [[noreturn]] static void Refuse(std::string_view json, int& counter, int at, std::string_view expected);

    // Writing.
    void BuildFormattedString(const KesDB::Container::ITableContainerBase& table, std::string& builder,
                              const KesDB::Container::IMutableDictionaryContainer* option) override;
    void BuildFormattedString(const KesDB::Container::IDataStoreContainerBase& store, std::string& builder,
                              const KesDB::Container::IMutableDictionaryContainer* option) override;
    // The table's text with no option.
    std::string ToFormattedString(const KesDB::Container::ITableContainerBase& table);
    void BuildFormattedString(const KesDB::Container::IMutableListContainer& list, std::string& builder) override;
    void BuildFormattedString(const KesDB::Container::IListContainerBase& list, std::string& builder) override;
    void BuildFormattedString(const KesDB::Container::IMutableDictionaryContainer& dictionary,
                              std::string& builder) override;
    void BuildFormattedString(const KesDB::Container::IDictionaryContainerBase& dictionary,
                              std::string& builder) override;
    void BuildFormattedString(const KesDB::Container::IRecordContainer& model, std::string& builder) override;
    void BuildFormattedString(const KesDB::Variable::IVariable& variable, std::string& builder) override;
    void BuildFormattedString(const KesDB::IDataBase* cell, std::string& builder) override;

    std::string ToFormattedString(const KesDB::IDataBase& data);

private:
    void ReadArray(KesDB::Container::IListContainerBase& list, std::string_view json, int& counter, bool typed);
    void WriteArray(const KesDB::Container::ITrackedListContainer& list, std::string& builder);
    void WriteObject(const KesDB::Container::ICellMap& cells, std::string& builder);
};

} // namespace KesUtil::Json
