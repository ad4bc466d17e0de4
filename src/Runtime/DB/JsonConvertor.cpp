#include "Runtime/DB/JsonConvertor.h"

#include "Runtime/DB/BoolVariable.h"
#include "Runtime/DB/Exceptions.h"
#include "Runtime/DB/FloatVariable.h"
#include "Runtime/DB/IntVariable.h"
#include "Runtime/DB/ListContainer.h"
#include "Runtime/DB/MutableDictionaryContainer.h"
#include "Runtime/DB/MutableListContainer.h"
#include "Runtime/DB/RecordContainer.h"
#include "Runtime/DB/StringVariable.h"
#include "Runtime/DB/TableTextForm.h"
#include "engine/core/Debug.h"

namespace KesUtil::Json {

using KesDB::CellPtr;
using KesDB::DataType;
using KesDB::SystemException;
using namespace KesDB::Container;
using namespace KesDB::Variable;

namespace {

constexpr std::string_view WhiteSpace = " \t\n";
// Characters that end a bare value.
constexpr std::string_view BareValueEnd = ",]}\t\n ";

bool Inside(std::string_view json, int counter) {
    return counter >= 0 && counter < static_cast<int>(json.size());
}

// The scanners' sets hold a few characters: a plain loop beats a library search per character.
bool Contains(std::string_view set, char c) {
    for (char member : set) {
        if (member == c) return true;
    }
    return false;
}

// The text may be a decrypted table, so the log names its position and length, never its content.
[[noreturn]] void FailObjectStart(std::string_view json, int counter, const char* message) {
    engine::Debug::Log("_counter = " + std::to_string(counter) + " / jsonLen = " + std::to_string(json.size()));
    throw SystemException(message);
}

// Steps into an object or array at its opening character (`missing` raises the error when there is
// none); false when it is empty, the position then behind its closing character.
template <typename Missing>
bool OpenContainer(std::string_view json, int& counter, char open, char close, Missing missing) {
    if (!JsonConvertor::increaseCounterUntilFoundChar(json, counter, open)) missing();
    ++counter;
    JsonConvertor::increaseCounterUntilNotFoundChars(json, counter, WhiteSpace);
    if (Inside(json, counter) && json[static_cast<size_t>(counter)] == close) {
        ++counter;
        return false;
    }
    return true;
}

bool OpenObject(std::string_view json, int& counter, const char* failure) {
    return OpenContainer(json, counter, '{', '}', [&] { FailObjectStart(json, counter, failure); });
}

bool OpenArray(std::string_view json, int& counter) {
    return OpenContainer(json, counter, '[', ']', [] { throw SystemException("fail find ["); });
}

// Reads members until one is not followed by a comma, handing each key to `readValue` with the
// position at its value. True when it stopped there (the position on what followed the member, not
// passed), false when the text ended after a comma.
template <typename ReadValue> bool ReadMembers(std::string_view json, int& counter, ReadValue readValue) {
    while (Inside(json, counter)) {
        readValue(JsonConvertor::ReadMemberKey(json, counter));
        if (!JsonConvertor::increaseCounterUntilFoundCharsWithIgnoreChars(json, counter, ",", WhiteSpace)) return true;
        ++counter;
    }
    return false;
}

// Reads elements until one is followed by anything but a comma, handing each element's index to
// `readElement` with the position at the element; the position ends behind what followed the last.
template <typename ReadElement> void ReadElements(std::string_view json, int& counter, ReadElement readElement) {
    for (int index = 0; Inside(json, counter); ++index) {
        readElement(index);
        bool found = JsonConvertor::increaseCounterUntilFoundCharsWithIgnoreChars(json, counter, ",]", WhiteSpace);
        bool comma = found && json[static_cast<size_t>(counter)] == ',';
        ++counter;
        if (!comma) return;
    }
}

// Types whose text the writer puts in double quotes.
bool IsQuoted(DataType type) {
    switch (type) {
    case DataType::String:
    case DataType::Enum:
    case DataType::Dictionary:
    case DataType::Vector2:
    case DataType::Vector3:
    case DataType::Vector2Int:
        return true;
    default:
        return false;
    }
}

} // namespace

JsonConvertor& JsonConvertor::GetInstance() {
    static JsonConvertor instance;
    return instance;
}

bool JsonConvertor::increaseCounterUntilFoundChar(std::string_view json, int& counter, char findChar) {
    if (counter < 0) counter = 0;
    while (Inside(json, counter)) {
        if (json[static_cast<size_t>(counter)] == findChar) return true;
        ++counter;
    }
    return false;
}

bool JsonConvertor::increaseCounterUntilNotFoundChars(std::string_view json, int& counter, std::string_view findChars) {
    if (counter < 0) counter = 0;
    while (Inside(json, counter)) {
        char c = json[static_cast<size_t>(counter)];
        if (c == '\\') {
            counter += 2;
        } else if (Contains(findChars, c)) {
            ++counter;
        } else {
            return true;
        }
    }
    return false;
}

bool JsonConvertor::increaseCounterUntilFoundCharsWithIgnoreChars(std::string_view json, int& counter,
                                                                  std::string_view findChars,
                                                                  std::string_view ignoreChars) {
    if (counter < 0) counter = 0;
    while (Inside(json, counter)) {
        char c = json[static_cast<size_t>(counter)];
        if (c == '\\') {
            counter += 2;
        } else if (Contains(ignoreChars, c)) {
            ++counter;
        } else {
            return Contains(findChars, c);
        }
    }
    return false;
}

bool JsonConvertor::IsInt(std::string_view json, int counter) {
    for (int at = counter < 0 ? 0 : counter; Inside(json, at); ++at) {
        char c = json[static_cast<size_t>(at)];
        if (c == '-' || (c >= '0' && c <= '9') || c == '\t' || c == '\n' || c == ' ' || c == '[') continue;
        return c != '.';
    }
    return true;
}

std::string JsonConvertor::getNextDictionaryKeyName(std::string_view json, int& counter) {
    if (!increaseCounterUntilFoundChar(json, counter, '"')) throw SystemException("not found start char");
    int start = ++counter;
    while (Inside(json, counter) && json[static_cast<size_t>(counter)] != '"')
        ++counter;
    if (!Inside(json, counter)) throw SystemException("not found last \"");
    std::string key(json.substr(static_cast<size_t>(start), static_cast<size_t>(counter - start)));
    ++counter;
    return key;
}

std::string JsonConvertor::ReadMemberKey(std::string_view json, int& counter) {
    std::string key = getNextDictionaryKeyName(json, counter);
    increaseCounterUntilFoundChar(json, counter, ':');
    ++counter;
    return key;
}

CellPtr JsonConvertor::BuildVariable(std::string_view json, int& counter) {
    if (!increaseCounterUntilNotFoundChars(json, counter, WhiteSpace)) throw SystemException("not found value");
    CellPtr cell;
    switch (json[static_cast<size_t>(counter)]) {
    case '"':
        cell = std::make_shared<StringVariable>();
        break;
    case '[':
        cell = std::make_shared<MutableListContainer>();
        break;
    case '{':
        cell = std::make_shared<MutableDictionaryContainer>();
        break;
    case 'n':
        counter += 4;
        return nullptr;
    case 't':
    case 'f':
    case 'T':
    case 'F':
        cell = std::make_shared<BoolVariable>();
        break;
    default:
        if (IsInt(json, counter)) {
            cell = std::make_shared<IntVariable>();
        } else {
            cell = std::make_shared<FloatVariable>();
        }
    }
    cell->BuildVariable(json, counter, *this);
    return cell;
}

CellPtr JsonConvertor::BuildVariable(std::string_view json) {
    int counter = 0;
    return BuildVariable(json, counter);
}

void JsonConvertor::BuildStringVariable(IVariable& variable, std::string_view json, int& counter) {
    if (!increaseCounterUntilFoundCharsWithIgnoreChars(json, counter, "\"", WhiteSpace)) {
        BuildNumberVariable(variable, json, counter);
        return;
    }
    ++counter;
    std::string collected;
    while (Inside(json, counter)) {
        // Copy the run up to the next escape or quote in one piece.
        size_t from = static_cast<size_t>(counter);
        size_t stop = json.find_first_of("\\\"", from);
        if (stop == std::string_view::npos) break;
        collected.append(json.substr(from, stop - from));
        counter = static_cast<int>(stop);
        if (json[stop] == '"') {
            variable.SetAsString(collected);
            ++counter;
            return;
        }
        ++counter;
        if (!Inside(json, counter)) break;
        char escaped = json[static_cast<size_t>(counter)];
        collected += escaped == 'n' ? '\n' : escaped == 't' ? '\t' : escaped;
        ++counter;
    }
    counter = static_cast<int>(json.size());
    throw SystemException("fail find last \"");
}

void JsonConvertor::BuildNumberVariable(IVariable& variable, std::string_view json, int& counter) {
    increaseCounterUntilNotFoundChars(json, counter, WhiteSpace);
    int start = counter;
    while (Inside(json, counter) && !Contains(BareValueEnd, json[static_cast<size_t>(counter)]))
        ++counter;
    std::string text;
    if (Inside(json, start)) text.assign(json.substr(static_cast<size_t>(start), static_cast<size_t>(counter - start)));
    variable.SetAsString(text);
}

void JsonConvertor::BuildModelContainer(IRecordContainer& model, std::string_view json, int& counter) {
    if (!OpenObject(json, counter, "fail find { at BuildModelContainer")) return;
    ReadMembers(json, counter, [&](const std::string& key) {
        bool present = false;
        KesDB::IDataBase* column = model.FindColumn(key, present);
        if (present) {
            if (!column) throw KesDB::NullReferenceException();
            column->BuildVariable(json, counter, *this);
        } else {
            model.AddManagedColumn(key, BuildVariable(json, counter));
        }
    });
    if (!increaseCounterUntilFoundChar(json, counter, '}')) throw SystemException("fail find } at BuildModelContainer");
    ++counter;
}

void JsonConvertor::BuildMutableDictionaryContainer(IMutableDictionaryContainer& dictionary, std::string_view json,
                                                    int& counter) {
    if (!OpenObject(json, counter, "fail find { BuildMutableDictionaryContainer")) return;
    bool lastMember = ReadMembers(json, counter, [&](const std::string& key) {
        CellPtr present;
        if (dictionary.TryGetValue(key, present)) {
            // A present cell that cannot read the value is replaced, in its place, by a cell of the
            // kind the text shows.
            int valueStart = counter;
            try {
                if (!present) throw KesDB::NullReferenceException();
                present->BuildVariable(json, counter, *this);
            } catch (const std::exception&) {
                counter = valueStart;
                dictionary.Set(key, BuildVariable(json, counter));
            }
        } else {
            dictionary.Add(key, BuildVariable(json, counter));
        }
    });
    // Dictionaries step over whatever follows their last member without looking for the brace.
    if (lastMember) ++counter;
}

void JsonConvertor::BuildDictionaryContainer(IDictionaryContainerBase& dictionary, std::string_view json,
                                             int& counter) {
    if (!OpenObject(json, counter, "fail find { at BuildDictionaryContainer")) return;
    bool lastMember = ReadMembers(json, counter, [&](const std::string& key) {
        bool present = false;
        KesDB::IDataBase* cell = dictionary.FindCell(key, present);
        if (present) {
            if (!cell) throw KesDB::NullReferenceException();
            cell->BuildVariable(json, counter, *this);
        } else {
            CellPtr value = dictionary.NewValue();
            if (!value) throw KesDB::NullReferenceException();
            value->BuildVariable(json, counter, *this);
            dictionary.AddCell(key, value);
        }
    });
    if (lastMember) ++counter;
}

void JsonConvertor::ReadArray(IListContainerBase& list, std::string_view json, int& counter, bool typed) {
    bool hasElements = OpenArray(json, counter);
    list.Clear();
    if (!hasElements) return;
    ReadElements(json, counter, [&](int) {
        CellPtr element;
        if (typed) {
            element = list.NewElement();
            element->BuildVariable(json, counter, *this);
        } else {
            element = BuildVariable(json, counter);
        }
        list.AddElement(element);
    });
}

void JsonConvertor::BuildMutableListContainer(IMutableListContainer& list, std::string_view json, int& counter) {
    ReadArray(list, json, counter, false);
}

void JsonConvertor::BuildListContainer(IListContainerBase& list, std::string_view json, int& counter) {
    ReadArray(list, json, counter, true);
}

void JsonConvertor::MergeListContainer(IListContainerBase& list, std::string_view json, int& counter) {
    if (!OpenArray(json, counter)) return;
    ReadElements(json, counter, [&](int index) {
        CellPtr element = list.GetObject(index);
        if (!element) throw KesDB::NullReferenceException();
        element->BuildVariable(json, counter, *this);
        if (auto* variable = element->AsVariable()) variable->NotifyChanged();
    });
}

CellPtr JsonConvertor::BuildListContainer(std::string_view json, int& counter) {
    int start = counter;
    if (!increaseCounterUntilFoundChar(json, counter, '[')) throw SystemException("BuildListContainer fail find [");
    ++counter;
    if (!increaseCounterUntilNotFoundChars(json, counter, WhiteSpace)) throw SystemException("not found value");
    CellPtr list;
    switch (json[static_cast<size_t>(counter)]) {
    case ']':
        return std::make_shared<MutableListContainer>();
    case '"':
        list = std::make_shared<ListContainer<StringVariable>>();
        break;
    case 't':
    case 'f':
    case 'T':
    case 'F':
        list = std::make_shared<ListContainer<BoolVariable>>();
        break;
    case '[':
        list = std::make_shared<ListContainer<MutableListContainer>>();
        break;
    case '{':
        list = std::make_shared<ListContainer<MutableDictionaryContainer>>();
        break;
    // A typed list cannot hold none cells, so an array that starts with null is read untyped.
    case 'n':
        list = std::make_shared<MutableListContainer>();
        break;
    default:
        if (IsInt(json, start)) {
            list = std::make_shared<ListContainer<IntVariable>>();
        } else {
            list = std::make_shared<ListContainer<FloatVariable>>();
        }
    }
    counter = start;
    list->BuildVariable(json, counter, *this);
    return list;
}

void JsonConvertor::WriteArray(const ITrackedListContainer& list, std::string& builder) {
    int count = list.ObjectCount();
    builder += '[';
    for (int index = 0; index < count; ++index) {
        if (index > 0) builder += ',';
        BuildFormattedString(list.GetObject(index).get(), builder);
    }
    builder += ']';
}

void JsonConvertor::WriteObject(const ICellMap& cells, std::string& builder) {
    int count = cells.CellCount();
    builder += '{';
    for (int index = 0; index < count; ++index) {
        if (index > 0) builder += ',';
        builder += '"';
        builder += cells.KeyAt(index);
        builder += "\":";
        BuildFormattedString(cells.CellAt(index), builder);
    }
    builder += '}';
}

void JsonConvertor::BuildFormattedString(const IMutableListContainer& list, std::string& builder) {
    WriteArray(list, builder);
}

void JsonConvertor::BuildFormattedString(const IListContainerBase& list, std::string& builder) {
    WriteArray(list, builder);
}

void JsonConvertor::BuildFormattedString(const IMutableDictionaryContainer& dictionary, std::string& builder) {
    WriteObject(dictionary, builder);
}

void JsonConvertor::BuildFormattedString(const IDictionaryContainerBase& dictionary, std::string& builder) {
    WriteObject(dictionary, builder);
}

void JsonConvertor::BuildFormattedString(const IRecordContainer& model, std::string& builder) {
    WriteObject(model, builder);
}

void JsonConvertor::BuildFormattedString(const IVariable& variable, std::string& builder) {
    std::string text = variable.AsString();
    if (!IsQuoted(variable.Type())) {
        builder += text;
        return;
    }
    // Double quotes and backslashes are escaped, so every text reads back as written.
    builder += '"';
    size_t from = 0;
    for (size_t at = text.find_first_of("\"\\"); at != std::string::npos; at = text.find_first_of("\"\\", at + 1)) {
        builder.append(text, from, at - from);
        builder += '\\';
        from = at;
    }
    builder.append(text, from, std::string::npos);
    builder += '"';
}

void JsonConvertor::BuildFormattedString(const KesDB::IDataBase* cell, std::string& builder) {
    if (!cell) {
        builder += "null";
        return;
    }
    cell->BuildFormattedString(builder, *this);
}

std::string JsonConvertor::ToFormattedString(const KesDB::IDataBase& data) {
    std::string builder;
    data.BuildFormattedString(builder, GetInstance());
    return builder;
}

// Tables and data stores keep their text form in TableTextForm, beside their row-type-free faces.
void JsonConvertor::BuildTableContainer(ITableContainerBase& table, std::string_view json, int& counter,
                                        const IMutableDictionaryContainer* option) {
    TableTextForm::ReadTable(table, json, counter, option, *this);
}

void JsonConvertor::BuildDataStoreContainer(IDataStoreContainerBase& store, std::string_view json, int& counter,
                                            const IMutableDictionaryContainer* option) {
    TableTextForm::ReadDataStore(store, json, counter, option, *this);
}

void JsonConvertor::BuildFormattedString(const ITableContainerBase& table, std::string& builder,
                                         const IMutableDictionaryContainer* option) {
    TableTextForm::WriteTable(table, builder, option, *this);
}

void JsonConvertor::BuildFormattedString(const IDataStoreContainerBase& store, std::string& builder,
                                         const IMutableDictionaryContainer* option) {
    TableTextForm::WriteDataStore(store, builder, option, *this);
}

std::string JsonConvertor::ToFormattedString(const ITableContainerBase& table) {
    std::string builder;
    BuildFormattedString(table, builder, nullptr);
    return builder;
}

} // namespace KesUtil::Json
