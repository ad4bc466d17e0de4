/*
 * Reads and writes the JSON text form of cells, lists, dictionaries and records, and hands tables
 * and data stores to TableTextForm. Reading is recursive and shares one position: a container
 * entry finds its opening character, loops over members or elements, and lets each cell call back
 * into this reader for its own kind. The session joined for the text tells whether the read is
 * strict, refusing characters that are out of place, or lenient, skipping ahead to what it needs.
 * Writing mirrors this, with each cell choosing its own entry and appending to one builder.
 */
#include "Runtime/DB/JsonConvertor.h"

#include "Runtime/DB/BoolVariable.h"
#include "Runtime/DB/Exceptions.h"
#include "Runtime/DB/FloatVariable.h"
#include "Runtime/DB/IntVariable.h"
#include "Runtime/DB/JsonReadSession.h"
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

// A carriage return is not in the set, so a strict read refuses one before a key, a colon or a
// comma.
constexpr std::string_view WhiteSpace = " \t\n";
// Characters that end a bare value.
constexpr std::string_view BareValueEnd = ",]}\t\n ";
// What a bare value in a table file never holds: the opening of another value, a colon, an escape or
// a carriage return are damage, not a number or a word.
constexpr std::string_view BareValueDamage = "\"{[:\\\r";

// Positions may lie beyond the end, for instance after an escape skip of two characters, so the
// range is checked here before a character is read.
bool Inside(std::string_view json, int counter) {
    return counter >= 0 && counter < static_cast<int>(json.size());
}

// Gives a null character outside the text, so a comparison with a bracket, quote or comma simply
// fails there without a range check of its own.
char At(std::string_view json, int counter) {
    return Inside(json, counter) ? json[static_cast<size_t>(counter)] : '\0';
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

// Moves to the opening character: leniently past anything before it (`missing` raises when there is
// none), strictly past white space only.
template <typename Missing>
void FindOpening(std::string_view json, int& counter, char open, bool strict, Missing missing) {
    if (strict) {
        JsonConvertor::ExpectChar(json, counter, open);
    } else if (!JsonConvertor::increaseCounterUntilFoundChar(json, counter, open)) {
        missing();
    }
}

// Passes over white space: strictly over white space alone, else also over backslash pairs.
bool PassWhiteSpace(std::string_view json, int& counter, bool strict) {
    if (!strict) return JsonConvertor::increaseCounterUntilNotFoundChars(json, counter, WhiteSpace);
    JsonConvertor::SkipWhiteSpace(json, counter);
    return Inside(json, counter);
}

// An object or array being read: this read's session joined, one level of nesting taken and the
// opening character found and stepped over. `hasContent` is false for an empty one, the position
// then behind its closing character.
struct OpenedContainer {
    template <typename Missing>
    OpenedContainer(std::string_view json, int& counter, char open, char close, Missing missing)
        : session(json), level(*session), strict(session->Strict()) {
        FindOpening(json, counter, open, strict, missing);
        ++counter;
        PassWhiteSpace(json, counter, strict);
        // A text that ends here counts as having content: a strict read still tries the first key
        // or element, a lenient loop does not run at all. For "[ ]" the position goes from 0 to 1,
        // over the blank to 2, finds the closing bracket and ends at 3.
        hasContent = At(json, counter) != close;
        if (!hasContent) ++counter;
    }

    // Members are built in this order: the session must exist before the level and the strict flag
    // are taken from it. Destruction runs backwards, so the level is given back before the session
    // is left, also when a read raises.
    JsonReadSession::Scope session;
    JsonReadSession::Level level;
    bool strict;
    bool hasContent = false;
};

// Reads members until one is not followed by a comma, handing each key to `readValue` with the
// position at its value. True when it stopped there (the position on what followed the member, not
// passed), false when the text ended after a comma. A strict read stops only at `close`.
template <typename ReadValue>
bool ReadMembers(std::string_view json, int& counter, bool strict, char close, ReadValue readValue) {
    // A strict read enters the loop even at the end of the text, so a comma with no member behind
    // it is refused by the key read instead of ending the object quietly.
    while (strict || Inside(json, counter)) {
        readValue(JsonConvertor::ReadMemberKey(json, counter, strict));
        if (strict) {
            if (!JsonConvertor::NextOrClose(json, counter, close)) return true;
            continue;
        }
        // Also taken when the text ends right after a value: the result is then true with the
        // position at or beyond the end. The false below needs a comma first.
        if (!JsonConvertor::increaseCounterUntilFoundCharsWithIgnoreChars(json, counter, ",", WhiteSpace)) return true;
        ++counter;
    }
    return false;
}

// Reads elements until one is followed by anything but a comma, handing each element's index to
// `readElement` with the position at the element; the position ends behind what followed the last.
// A strict read ends only at a closing bracket.
template <typename ReadElement>
void ReadElements(std::string_view json, int& counter, bool strict, ReadElement readElement) {
    // The index starts at 0 and grows by one per comma; merging uses it to find the present
    // element, while plain array reading ignores it.
    for (int index = 0; strict || Inside(json, counter); ++index) {
        readElement(index);
        if (strict) {
            if (JsonConvertor::NextOrClose(json, counter, ']')) continue;
            // NextOrClose leaves the position on the closing bracket, so it is stepped over here.
            ++counter;
            return;
        }
        bool found = JsonConvertor::increaseCounterUntilFoundCharsWithIgnoreChars(json, counter, ",]", WhiteSpace);
        bool comma = found && json[static_cast<size_t>(counter)] == ',';
        // In "[1,2]" the first element ends at 2 on the comma, which moves the position to 3; the
        // second ends at 4 on the bracket, which moves it to 5 and ends the loop.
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
    // A type not listed is written bare. One whose text may hold blanks, commas or closing
    // brackets must be listed above, since the bare-value scan would cut its text there.
    default:
        return false;
    }
}

// A bare value of a table file: not empty, and free of damage unless it is one whole quoted text
// (an integer column may hold its number in quotes). The position of the first fault, or -1.
int BareValueFault(std::string_view json, int start, int end) {
    // When a comma or closing bracket stands where the value should be, start equals end and that
    // position is the fault.
    if (start >= end) return start;
    std::string_view value = json.substr(static_cast<size_t>(start), static_cast<size_t>(end - start));
    // A lone quote is both front and back of the value, so the length of two is needed to keep it
    // from passing as a quoted text. "12" in quotes passes; with a further quote between the 1 and
    // the 2 it does not.
    bool wholeQuoted = value.size() >= 2 && value.front() == '"' && value.back() == '"' &&
                       value.substr(1, value.size() - 2).find_first_of("\"\\") == std::string_view::npos;
    if (wholeQuoted) return -1;
    size_t fault = value.find_first_of(BareValueDamage);
    // The offset within the value is turned back into a position in the text: for 1:2 starting at
    // 5 the colon is at offset 1, so 6 is returned.
    return fault == std::string_view::npos ? -1 : start + static_cast<int>(fault);
}

} // namespace

JsonConvertor& JsonConvertor::GetInstance() {
    // Callers share this one instance; what belongs to a single read travels in the position and
    // the session.
    static JsonConvertor instance;
    return instance;
}

// Stops at the first match wherever it stands, even inside a quoted text or behind a backslash,
// unlike the two scanners below. The position is on the match, or at the end when there is none.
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
        // A backslash is passed together with the character after it. One that ends the text
        // therefore leaves the position one beyond the text's size, which the loop condition
        // catches.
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

// The first character that is neither ignored nor escaped decides, and the position stays on it.
// Seeking a comma and ignoring blanks, two blanks and a comma give true at 2, while two blanks and
// an x give false at 2.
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

// Decides by the first character that is not a digit, a minus, white space or an opening bracket:
// "12," gives true at the comma, "1.5" gives false at the dot. A text that ends before such a
// character counts as an integer.
bool JsonConvertor::IsInt(std::string_view json, int counter) {
    for (int at = counter < 0 ? 0 : counter; Inside(json, at); ++at) {
        char c = json[static_cast<size_t>(at)];
        if (c == '-' || (c >= '0' && c <= '9') || c == '\t' || c == '\n' || c == ' ' || c == '[') continue;
        return c != '.';
    }
    return true;
}

// The key is the raw text between the next two quotes. A backslash has no meaning here, so the key
// comes back exactly as it stands, and the position ends behind the closing quote.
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

std::string JsonConvertor::ReadMemberKey(std::string_view json, int& counter, bool strict) {
    // Leaves the position on the quote, so the key scan finds it at once; without this check the
    // scan would run over stray characters to some later quote.
    if (strict) ExpectChar(json, counter, '"');
    std::string key = getNextDictionaryKeyName(json, counter);
    if (strict) {
        ExpectChar(json, counter, ':');
    } else {
        increaseCounterUntilFoundChar(json, counter, ':');
    }
    // For the member "a": 1 read from 0, the colon is at 3 and the position is left at 4, on the
    // blank; passing white space is left to whoever reads the value.
    ++counter;
    return key;
}

// Moves the shared position to the fault before raising, so a caller that catches the exception
// can still tell where the text went wrong. The message separates a wrong character from a text
// that ended too early.
void JsonConvertor::Refuse(std::string_view json, int& counter, int at, std::string_view expected) {
    counter = at;
    std::string what(expected);
    throw SystemException(Inside(json, at) ? "expected " + what : "text cut short: expected " + what);
}

// Leaves a backslash where it is, unlike the lenient scanners, so a strict read stops on it.
void JsonConvertor::SkipWhiteSpace(std::string_view json, int& counter) {
    if (counter < 0) counter = 0;
    while (Inside(json, counter) && Contains(WhiteSpace, json[static_cast<size_t>(counter)]))
        ++counter;
}

// On success the position stands on the character, not behind it; callers step over it or let
// their next scan find it.
void JsonConvertor::ExpectChar(std::string_view json, int& counter, char c) {
    SkipWhiteSpace(json, counter);
    if (At(json, counter) != c) Refuse(json, counter, counter, std::string("'") + c + "'");
}

// A comma is consumed but the closing character is not, so each caller chooses how to pass it.
bool JsonConvertor::NextOrClose(std::string_view json, int& counter, char close) {
    SkipWhiteSpace(json, counter);
    char c = At(json, counter);
    if (c == ',') {
        ++counter;
        return true;
    }
    if (c != close) Refuse(json, counter, counter, std::string("',' or '") + close + "'");
    return false;
}

// The first character behind the white space picks the kind of cell, and nothing of the value is
// consumed before the new cell reads itself from that same position.
CellPtr JsonConvertor::BuildVariable(std::string_view json, int& counter) {
    JsonReadSession::Scope session(json);
    return session->BuildCell(counter, [&]() -> CellPtr {
        if (!PassWhiteSpace(json, counter, session->Strict())) throw SystemException("not found value");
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
            // Only a strict read compares the whole word; a lenient one takes a value starting
            // with n as null and moves four characters on.
            if (session->Strict() && json.substr(static_cast<size_t>(counter), 4) != "null")
                Refuse(json, counter, counter, "null");
            counter += 4;
            return nullptr;
        case 't':
        case 'f':
        case 'T':
        case 'F':
            cell = std::make_shared<BoolVariable>();
            break;
        // Everything else is taken as a number, and IsInt separates the two kinds: -7 becomes an
        // integer cell, 0.5 a float cell.
        default:
            if (IsInt(json, counter)) {
                cell = std::make_shared<IntVariable>();
            } else {
                cell = std::make_shared<FloatVariable>();
            }
        }
        cell->BuildVariable(json, counter, *this);
        return cell;
    });
}

CellPtr JsonConvertor::BuildVariable(std::string_view json) {
    int counter = 0;
    return BuildVariable(json, counter);
}

void JsonConvertor::BuildStringVariable(IVariable& variable, std::string_view json, int& counter) {
    // Without a session for this text the pointer is null and the read is lenient.
    const JsonReadSession* session = JsonReadSession::Of(json);
    bool quoted = false;
    if (session && session->Strict()) {
        SkipWhiteSpace(json, counter);
        quoted = At(json, counter) == '"';
    } else {
        quoted = increaseCounterUntilFoundCharsWithIgnoreChars(json, counter, "\"", WhiteSpace);
    }
    // A bare value is accepted as text too: 12 without quotes is read up to its end character and
    // stored as "12".
    if (!quoted) {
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
            // The variable is set once, at the closing quote, so a text cut short raises without
            // having changed it.
            variable.SetAsString(collected);
            ++counter;
            return;
        }
        ++counter;
        // A backslash that ends the text has nothing to escape and joins the failure below.
        if (!Inside(json, counter)) break;
        char escaped = json[static_cast<size_t>(counter)];
        // Only n and t turn into another character. Any other escaped character stands for itself,
        // which undoes the backslashes the writer puts before quotes and backslashes.
        collected += escaped == 'n' ? '\n' : escaped == 't' ? '\t' : escaped;
        ++counter;
    }
    counter = static_cast<int>(json.size());
    throw SystemException("fail find last \"");
}

void JsonConvertor::BuildNumberVariable(IVariable& variable, std::string_view json, int& counter) {
    const JsonReadSession* session = JsonReadSession::Of(json);
    bool strict = session && session->Strict();
    PassWhiteSpace(json, counter, strict);
    int start = counter;
    while (Inside(json, counter) && !Contains(BareValueEnd, json[static_cast<size_t>(counter)]))
        ++counter;
    if (strict) {
        // Checked before the variable is set, so a refused value does not reach it.
        if (int fault = BareValueFault(json, start, counter); fault >= 0) Refuse(json, counter, fault, "a value");
    }
    std::string text;
    // A lenient skip can leave the start beyond the text's size, where substr would raise. The
    // text then stays empty and the variable's own setter decides what to make of it.
    if (Inside(json, start)) text.assign(json.substr(static_cast<size_t>(start), static_cast<size_t>(counter - start)));
    variable.SetAsString(text);
}

void JsonConvertor::BuildModelContainer(IRecordContainer& model, std::string_view json, int& counter) {
    OpenedContainer object(json, counter, '{', '}',
                           [&] { FailObjectStart(json, counter, "fail find { at BuildModelContainer"); });
    if (!object.hasContent) return;
    JsonReadSession& session = *object.session;
    // Only records at the session's row depth are table rows; records nested in a column leave the
    // noted place alone.
    bool row = session.Depth() == session.RowDepth();
    ReadMembers(json, counter, object.strict, '}', [&](const std::string& key) {
        bool present = false;
        KesDB::IDataBase* column = model.FindColumn(key, present);
        JsonReadSession::Place& where = session.Where();
        // Notes the column about to be read and keeps the row already noted.
        if (row) where = {where.row, true, present ? key : "", column ? column->Type() : DataType::None};
        if (present) {
            // A column that exists but holds a none cell has nothing to read into; it raises and
            // is not treated as a new column.
            if (!column) throw KesDB::NullReferenceException();
            column->BuildVariable(json, counter, *this);
        } else {
            model.AddManagedColumn(key, BuildVariable(json, counter));
        }
        // Cleared only after the value was read, so when a read raises, the place still tells that
        // it happened inside a column.
        if (row) session.Where().inColumn = false;
    });
    // After a strict read the position is already on the brace. A lenient read looks ahead for it,
    // so a record, unlike a dictionary, raises when the brace is missing.
    if (!increaseCounterUntilFoundChar(json, counter, '}')) throw SystemException("fail find } at BuildModelContainer");
    ++counter;
}

void JsonConvertor::BuildMutableDictionaryContainer(IMutableDictionaryContainer& dictionary, std::string_view json,
                                                    int& counter) {
    OpenedContainer object(json, counter, '{', '}',
                           [&] { FailObjectStart(json, counter, "fail find { BuildMutableDictionaryContainer"); });
    if (!object.hasContent) return;
    JsonReadSession& session = *object.session;
    bool lastMember = ReadMembers(json, counter, object.strict, '}', [&](const std::string& key) {
        CellPtr present;
        if (dictionary.TryGetValue(key, present)) {
            // A present cell that cannot read the value is replaced, in its place, by a cell of the
            // kind the text shows. The session keeps a failed read from being repeated.
            int valueStart = counter;
            try {
                // Raised inside the try, so a present key with a none cell also takes the path of
                // replacement below.
                if (!present) throw KesDB::NullReferenceException();
                session.ReadInto(present, counter, [&] { present->BuildVariable(json, counter, *this); });
            } catch (const std::exception&) {
                // Once the session reports too deep a nesting, the exception passes on instead of
                // starting a second read of the same value.
                if (session.TooDeep()) throw;
                // The failed read may have moved the position, so the second read goes back to the
                // first character of the value.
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
    OpenedContainer object(json, counter, '{', '}',
                           [&] { FailObjectStart(json, counter, "fail find { at BuildDictionaryContainer"); });
    if (!object.hasContent) return;
    bool lastMember = ReadMembers(json, counter, object.strict, '}', [&](const std::string& key) {
        bool present = false;
        KesDB::IDataBase* cell = dictionary.FindCell(key, present);
        if (present) {
            // A typed dictionary gets no replacement cell: a none cell, or a present cell that
            // cannot read the value, raises to the caller.
            if (!cell) throw KesDB::NullReferenceException();
            cell->BuildVariable(json, counter, *this);
        } else {
            CellPtr value = dictionary.NewValue();
            if (!value) throw KesDB::NullReferenceException();
            value->BuildVariable(json, counter, *this);
            // Added only after it was read, so the added callback sees the finished value and a
            // failed read leaves no entry behind.
            dictionary.AddCell(key, value);
        }
    });
    if (lastMember) ++counter;
}

void JsonConvertor::ReadArray(IListContainerBase& list, std::string_view json, int& counter, bool typed) {
    OpenedContainer array(json, counter, '[', ']', [] { throw SystemException("fail find ["); });
    // Comes after the opening bracket was found, so a text without one leaves the list as it was,
    // while an empty array still empties it.
    list.Clear();
    if (!array.hasContent) return;
    ReadElements(json, counter, array.strict, [&](int) {
        CellPtr element;
        if (typed) {
            // Needs a list that makes its own elements; untyped lists give null here and are read
            // with `typed` false.
            element = list.NewElement();
            element->BuildVariable(json, counter, *this);
        } else {
            element = BuildVariable(json, counter);
        }
        // Appended after its read, so the added event carries a filled element. When a later
        // element fails, those appended before it stay in the list.
        list.AddElement(element);
    });
}

void JsonConvertor::BuildMutableListContainer(IMutableListContainer& list, std::string_view json, int& counter) {
    ReadArray(list, json, counter, false);
}

void JsonConvertor::BuildListContainer(IListContainerBase& list, std::string_view json, int& counter) {
    ReadArray(list, json, counter, true);
}

// Reads each array element into the cell already at that index and adds or removes nothing. With
// three cells, an array of two leaves the third untouched, and an array of four raises
// ArgumentOutOfRangeException at index 3, after the first three were changed.
void JsonConvertor::MergeListContainer(IListContainerBase& list, std::string_view json, int& counter) {
    OpenedContainer array(json, counter, '[', ']', [] { throw SystemException("fail find ["); });
    if (!array.hasContent) return;
    ReadElements(json, counter, array.strict, [&](int index) {
        CellPtr element = list.GetObject(index);
        if (!element) throw KesDB::NullReferenceException();
        element->BuildVariable(json, counter, *this);
        if (auto* variable = element->AsVariable()) variable->NotifyChanged();
    });
}

// Peeks at the first element to choose the list's element type, then lets the chosen list read the
// array from the start. Later elements have no say in the choice.
CellPtr JsonConvertor::BuildListContainer(std::string_view json, int& counter) {
    JsonReadSession::Scope session(json);
    int start = counter;
    if (!increaseCounterUntilFoundChar(json, counter, '[')) throw SystemException("BuildListContainer fail find [");
    ++counter;
    if (!increaseCounterUntilNotFoundChars(json, counter, WhiteSpace)) throw SystemException("not found value");
    CellPtr list;
    switch (json[static_cast<size_t>(counter)]) {
    case ']':
        // An empty array shows no element type, so the list is untyped.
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
        // Looks from before the bracket, which IsInt passes over. "[1,2.5]" gives an integer list,
        // as the comma ends the look, and "[1.5,2]" gives a float list.
        if (IsInt(json, start)) {
            list = std::make_shared<ListContainer<IntVariable>>();
        } else {
            list = std::make_shared<ListContainer<FloatVariable>>();
        }
    }
    // The peek has moved the position past the bracket, which the list's own read must find again.
    counter = start;
    list->BuildVariable(json, counter, *this);
    return list;
}

void JsonConvertor::WriteArray(const ITrackedListContainer& list, std::string& builder) {
    int count = list.ObjectCount();
    builder += '[';
    for (int index = 0; index < count; ++index) {
        if (index > 0) builder += ',';
        // The shared pointer returned by GetObject lives until this statement ends, so the element
        // stays alive while it is written.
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
        // Keys are written without escapes, in step with the key reader, so a key must not contain
        // a double quote to be read back whole.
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
        // The next piece starts at the found character itself, so it follows its backslash: for
        // a"b the pieces are a, a backslash, and then "b. The search goes on one character
        // further, or it would find the same one again.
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
    // Session and nesting level are taken before the hand-over and held until the read returns or
    // raises, so containers read inside the table count as nested below it.
    JsonReadSession::Scope session(json);
    JsonReadSession::Level level(*session);
    TableTextForm::ReadTable(table, json, counter, option, *this);
}

void JsonConvertor::BuildDataStoreContainer(IDataStoreContainerBase& store, std::string_view json, int& counter,
                                            const IMutableDictionaryContainer* option) {
    // Taken here as for a table, so a table inside the store joins a read already under way.
    JsonReadSession::Scope session(json);
    JsonReadSession::Level level(*session);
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
    // Without an option nothing renames the data member.
    BuildFormattedString(table, builder, nullptr);
    return builder;
}

} // namespace KesUtil::Json
