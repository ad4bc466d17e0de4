#include "Runtime/DB/TableTextForm.h"

#include "Runtime/DB/Exceptions.h"
#include "Runtime/DB/IDataStoreContainerBase.h"
#include "Runtime/DB/IMutableDictionaryContainer.h"
#include "Runtime/DB/IRecordContainer.h"
#include "Runtime/DB/IStringFormatter.h"
#include "Runtime/DB/IStringParser.h"
#include "Runtime/DB/ITableContainerBase.h"
#include "Runtime/DB/JsonConvertor.h"
#include "Runtime/DB/JsonReadSession.h"
#include "Runtime/DB/ListContainer.h"
#include "Runtime/DB/MutableDictionaryContainer.h"
#include "Runtime/DB/StringVariable.h"
#include "Runtime/DB/VariableUtil.h"
#include "engine/core/Debug.h"

#include <iterator>
#include <memory>
#include <string_view>
#include <utility>

namespace KesDB::Container {

namespace {

using KesUtil::Json::JsonConvertor;
using KesUtil::Json::JsonReadSession;

constexpr std::string_view WhiteSpace = " \t\n";

bool Inside(std::string_view json, int counter) {
    return counter >= 0 && counter < static_cast<int>(json.size());
}

char At(std::string_view json, int counter) {
    return Inside(json, counter) ? json[static_cast<size_t>(counter)] : '\0';
}

// What may follow a table file's closing brace: white space, and carriage returns of CRLF line ends.
bool IsTrailingSpace(char c) {
    return WhiteSpace.find(c) != std::string_view::npos || c == '\r';
}

// Reads the members that follow the position (on an opening brace or a comma) until one is not
// followed by a comma, handing each key to `readValue` with the position at its value. A strict read
// takes only white space between the members and their commas and ends on the closing brace.
template <typename ReadValue> void ReadMembers(std::string_view json, int& counter, bool strict, ReadValue readValue) {
    if (strict) {
        ++counter;
        JsonConvertor::SkipWhiteSpace(json, counter);
        if (At(json, counter) == '}') return;
        do {
            readValue(JsonConvertor::ReadMemberKey(json, counter, true));
        } while (JsonConvertor::NextOrClose(json, counter, '}'));
        return;
    }
    while (true) {
        ++counter;
        if (counter >= static_cast<int>(json.size())) break;
        readValue(JsonConvertor::ReadMemberKey(json, counter));
        if (!JsonConvertor::increaseCounterUntilFoundCharsWithIgnoreChars(json, counter, ",", WhiteSpace)) break;
    }
}

// The members of a table or data-store object: the data member goes to `readData`; properties are
// replaced by the cell the text shows, never read in place.
template <typename ReadData>
void ReadContainerMembers(std::string_view json, int& counter, bool strict, const std::string& dataName,
                          MutableDictionaryContainer& property, Storage::IStringParser& parser, ReadData readData) {
    ReadMembers(json, counter, strict, [&](const std::string& key) {
        if (key != dataName) {
            property.Set(key, parser.BuildVariable(json, counter));
        } else {
            readData();
        }
    });
}

// Moves to `c`: strictly past white space only, else past anything, raising `message` when the text
// has none.
void FindChar(std::string_view json, int& counter, char c, bool strict, const char* message) {
    if (strict) {
        JsonConvertor::ExpectChar(json, counter, c);
    } else if (!JsonConvertor::increaseCounterUntilFoundChar(json, counter, c)) {
        throw SystemException(message);
    }
}

bool IsStrict(const JsonReadSession* session) {
    return session && session->Strict();
}

// A cell kind's name as the enumeration spells it.
std::string KindName(DataType type) {
    static constexpr std::string_view names[] = {"Int",    "Float",      "String",  "Bool",    "Enum",
                                                 "List",   "Dictionary", "Record",  "Table",   "DataStore",
                                                 "Object", "None",       "Vector2", "Vector3", "Vector2Int"};
    auto at = static_cast<size_t>(type);
    return at < std::size(names) ? std::string(names[at]) : std::to_string(at);
}

std::string OneDataMember(const std::string& dataName) {
    return "one \"" + dataName + "\" member";
}

// Notes the row that a strict read is at, for its error message.
void AtRow(JsonReadSession* session, int row) {
    if (session) session->Where() = {row, false, "", DataType::None};
}

// What an error of a table file's read says: the reader's own messages are fixed texts, while a
// cell's conversion error may quote the cell's text, so only its kind of failure is named.
std::string Describe(const std::exception& error, const ITableContainerBase& table, JsonReadSession& session,
                     int counter) {
    std::string text =
        dynamic_cast<const SystemException*>(&error) ? error.what() : "a value that the column cannot take";
    text += " in table " + table.Name();
    const JsonReadSession::Place& place = session.Where();
    if (place.row >= 0) text += ", row " + std::to_string(place.row);
    if (place.inColumn) {
        if (place.column.empty()) {
            text += ", a column that the row type does not declare";
        } else {
            text += ", column \"" + place.column + "\" (" + KindName(place.kind) + ")";
        }
    }
    return text + ", at position " + std::to_string(counter);
}

void WriteKey(const std::string& key, std::string& builder) {
    builder += '"';
    builder += key;
    builder += "\":";
}

// The properties of a table or data-store object, each followed by a comma, then the data member's key.
void WritePropertiesAndDataKey(MutableDictionaryContainer& property, const std::string& dataName, std::string& builder,
                               Storage::IStringFormatter& formatter) {
    int count = property.CellCount();
    for (int index = 0; index < count; ++index) {
        WriteKey(property.KeyAt(index), builder);
        formatter.BuildFormattedString(property.CellAt(index), builder);
        builder += ',';
    }
    WriteKey(dataName, builder);
}

} // namespace

std::string TableTextForm::DataFieldName(const IMutableDictionaryContainer* option) {
    if (option) {
        CellPtr cell;
        if (option->TryGetValue(JsonConvertor::OPTION_DATA_FIELD_NAME, cell)) {
            if (!cell || !cell->AsVariable()) throw NullReferenceException();
            return cell->AsVariable()->AsString();
        }
    }
    return JsonConvertor::OPTION_DATA_FIELD_NAME_DEFAULT;
}

void TableTextForm::ReadTable(ITableContainerBase& table, std::string_view json, int& counter,
                              const IMutableDictionaryContainer* option, Storage::IStringParser& parser) {
    JsonReadSession* session = JsonReadSession::Of(json);
    bool strict = IsStrict(session);
    int start = counter;
    if (strict) {
        JsonConvertor::ExpectChar(json, counter, '{');
    } else if (!JsonConvertor::increaseCounterUntilFoundChar(json, counter, '{')) {
        // The text may be a decrypted table file, so only its position, length and head are logged.
        engine::Debug::Log("_counter = " + std::to_string(counter) + "/ scount = " + std::to_string(start) +
                           "/ jsonLen = " + std::to_string(json.size()) + " / table = " + table.Name());
        throw SystemException("fail find { at BuildTableContainer");
    }
    std::string dataName = DataFieldName(option);
    int dataMembers = 0;
    ReadContainerMembers(json, counter, strict, dataName, table.Property(), parser, [&] {
        // A table text has one data member: without it, or with a second one, a strict read has
        // damage before it (a one-letter change to the name turns the rows into a property).
        if (strict && ++dataMembers > 1) JsonConvertor::Refuse(json, counter, counter, OneDataMember(dataName));
        FindChar(json, counter, '[', strict, "fail find [");
        ++counter;
        if (strict) {
            JsonConvertor::SkipWhiteSpace(json, counter);
        } else {
            JsonConvertor::increaseCounterUntilNotFoundChars(json, counter, WhiteSpace);
        }
        char first = At(json, counter);
        if (session) session->SetRowDepth(session->Depth() + 1);
        if (first == '[') {
            makeModelByCompressJson(table, json, counter, parser);
        } else if (first != ']') {
            makeModelByRegularJson(table, json, counter, parser);
        }
        AtRow(session, -1);
        FindChar(json, counter, ']', strict, "fail find ]");
        ++counter;
    });
    if (strict && dataMembers == 0) JsonConvertor::Refuse(json, counter, counter, OneDataMember(dataName));
}

void TableTextForm::ReadTableFile(ITableContainerBase& table, std::string_view json, Storage::IStringParser& parser) {
    JsonReadSession::Scope session(json);
    session->SetStrict(true);
    int counter = 0;
    try {
        parser.BuildTableContainer(table, json, counter, nullptr);
        // Behind the closing brace only white space may follow; packaged texts may end in CRLF.
        ++counter;
        while (Inside(json, counter) && IsTrailingSpace(json[static_cast<size_t>(counter)]))
            ++counter;
        if (Inside(json, counter)) JsonConvertor::Refuse(json, counter, counter, "the end of the text");
    } catch (const std::exception& error) {
        throw SystemException(Describe(error, table, *session, counter));
    }
}

void TableTextForm::makeModelByRegularJson(ITableContainerBase& table, std::string_view json, int& counter,
                                           Storage::IStringParser& parser) {
    JsonReadSession* session = JsonReadSession::Of(json);
    bool strict = IsStrict(session);
    for (int index = 0; strict || Inside(json, counter); ++index) {
        AtRow(session, index);
        auto row = table.NewRow();
        row->BuildVariable(json, counter, parser);
        addRowToTable(table, row);
        AtRow(session, index);
        if (strict) {
            if (!JsonConvertor::NextOrClose(json, counter, ']')) break;
        } else if (!JsonConvertor::increaseCounterUntilFoundCharsWithIgnoreChars(json, counter, ",", WhiteSpace)) {
            break;
        }
    }
}

void TableTextForm::makeModelByCompressJson(ITableContainerBase& table, std::string_view json, int& counter,
                                            Storage::IStringParser& parser) {
    JsonReadSession* session = JsonReadSession::Of(json);
    bool strict = IsStrict(session);
    ListContainer<Variable::StringVariable> names;
    names.BuildVariable(json, counter, parser);
    int columns = names.Count();
    for (int rowIndex = 0; strict || Inside(json, counter); ++rowIndex) {
        if (strict) {
            if (!JsonConvertor::NextOrClose(json, counter, ']')) return;
            JsonConvertor::ExpectChar(json, counter, '[');
        } else {
            JsonConvertor::increaseCounterUntilFoundCharsWithIgnoreChars(json, counter, "[]", " \t\n,");
            char next = At(json, counter);
            if (next == ']') return;
            // A row with more values than column names leaves a bare value here; such a text is refused
            // rather than read as a shifted row.
            if (next != '[') throw SystemException("fail find [ at compressed row");
        }
        AtRow(session, rowIndex);
        ++counter;
        auto row = table.NewRow();
        if (strict && columns == 0) JsonConvertor::ExpectChar(json, counter, ']');
        for (int index = 0; index < columns; ++index) {
            auto nameCell = names.Get(index);
            std::string name = nameCell ? nameCell->AsString() : "";
            bool present = false;
            IDataBase* column = row->FindColumn(name, present);
            if (session)
                session->Where() = {rowIndex, true, present ? name : "", column ? column->Type() : DataType::None};
            if (present) {
                if (!column) throw NullReferenceException();
                column->BuildVariable(json, counter, parser);
            } else {
                row->Set(name, parser.BuildVariable(json, counter));
            }
            if (strict) {
                // A comma behind the last column's value would start a value that no column names.
                if (!JsonConvertor::NextOrClose(json, counter, ']')) break;
                if (index + 1 == columns) JsonConvertor::Refuse(json, counter, counter - 1, "']'");
            } else if (JsonConvertor::increaseCounterUntilFoundCharsWithIgnoreChars(json, counter, ",]", WhiteSpace)) {
                bool rowEnds = At(json, counter) == ']';
                ++counter;
                if (rowEnds) break;
            }
        }
        if (strict) ++counter;
        AtRow(session, rowIndex);
        addRowToTable(table, row);
        row->NotifyChanged("");
    }
}

void TableTextForm::addRowToTable(ITableContainerBase& table, const std::shared_ptr<IRecordContainer>& model) {
    std::string key = table.PrimaryKey();
    if (key.empty()) {
        table.AddRow(model);
        return;
    }
    std::shared_ptr<IRecordContainer> found;
    try {
        bool present = false;
        IDataBase* cell = model->FindColumn(key, present);
        if (!present) throw KeyNotFoundException(key);
        for (int index = 0; index < table.Count(); ++index) {
            std::shared_ptr<IRecordContainer> row = table.RecordAt(index);
            bool rowPresent = false;
            IDataBase* rowCell = row->FindColumn(key, rowPresent);
            if (!rowPresent) throw KeyNotFoundException(key);
            if (Variable::VariableUtil::IsEqual(rowCell, cell)) {
                found = std::move(row);
                break;
            }
        }
    } catch (const std::exception&) {
        found = nullptr;
    }
    if (found) {
        found->MergeCopyBy(*model);
    } else {
        table.AddRow(model);
    }
}

void TableTextForm::ReadDataStore(IDataStoreContainerBase& store, std::string_view json, int& counter,
                                  const IMutableDictionaryContainer* option, Storage::IStringParser& parser) {
    if (!JsonConvertor::increaseCounterUntilFoundChar(json, counter, '{')) {
        engine::Debug::Log("_counter = " + std::to_string(counter) + " / jsonLen = " + std::to_string(json.size()) +
                           " / store = " + store.Name());
        throw SystemException("fail find { BuildDataStoreContainer");
    }
    std::string dataName = DataFieldName(option);
    ReadContainerMembers(json, counter, false, dataName, store.Property(), parser, [&] {
        if (!JsonConvertor::increaseCounterUntilFoundChar(json, counter, '{'))
            throw SystemException("fail find { BuildDataStoreContainer");
        int open = counter;
        ++counter;
        JsonConvertor::increaseCounterUntilNotFoundChars(json, counter, WhiteSpace);
        if (At(json, counter) != '}') {
            counter = open;
            ReadMembers(json, counter, false, [&](const std::string& recordKey) {
                if (IRecordContainer* present = store.FindRecord(recordKey)) {
                    present->BuildVariable(json, counter, parser);
                } else {
                    auto record = store.NewRecord();
                    record->BuildVariable(json, counter, parser);
                    store.AddRecord(recordKey, record);
                }
            });
        }
        if (!JsonConvertor::increaseCounterUntilFoundChar(json, counter, '}')) throw SystemException("fail find }");
        ++counter;
    });
    if (!JsonConvertor::increaseCounterUntilFoundChar(json, counter, '}')) throw SystemException("fail find }");
}

void TableTextForm::WriteTable(const ITableContainerBase& table, std::string& builder,
                               const IMutableDictionaryContainer* option, Storage::IStringFormatter& formatter) {
    // The writer only reads; the table's accessors are the non-const ones its rows also use.
    auto& source = const_cast<ITableContainerBase&>(table);
    builder += '{';
    std::string dataName = DataFieldName(option);
    WritePropertiesAndDataKey(source.Property(), dataName, builder, formatter);
    builder += '[';
    for (int index = 0; index < source.Count(); ++index) {
        if (index > 0) builder += ',';
        formatter.BuildFormattedString(static_cast<const IRecordContainer&>(*source.RecordAt(index)), builder);
    }
    builder += "]}";
}

void TableTextForm::WriteDataStore(const IDataStoreContainerBase& store, std::string& builder,
                                   const IMutableDictionaryContainer* option, Storage::IStringFormatter& formatter) {
    auto& source = const_cast<IDataStoreContainerBase&>(store);
    builder += '{';
    std::string dataName = DataFieldName(option);
    WritePropertiesAndDataKey(source.Property(), dataName, builder, formatter);
    builder += '{';
    for (int index = 0; index < source.Count(); ++index) {
        if (index > 0) builder += ',';
        WriteKey(source.KeyAt(index), builder);
        formatter.BuildFormattedString(source.RecordAt(index), builder);
    }
    builder += "}}";
}

} // namespace KesDB::Container
