// Every one-character change to a saved plain table file either loads exactly the saved rows, or is
// refused with an error, or, when the changed text is still a well-formed table text, loads the rows
// that it says. A reference reading of the table text below decides which texts are well-formed and
// what they say; the cells' own text setters decide what a value becomes.
#include "Runtime/DB/BoolVariable.h"
#include "Runtime/DB/FileStorage.h"
#include "Runtime/DB/FileStorageUtil.h"
#include "Runtime/DB/FloatVariable.h"
#include "Runtime/DB/IntVariable.h"
#include "Runtime/DB/MutableDictionaryContainer.h"
#include "Runtime/DB/RecordContainer.h"
#include "Runtime/DB/StoreTestWorld.h"
#include "Runtime/DB/StringVariable.h"
#include "Runtime/DB/TableContainer.h"
#include "engine/core/Debug.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <optional>
#include <string_view>

namespace Runtime_DB_TableFileDamageTest {

using namespace KesDB;
using namespace KesDB::Container;
using namespace KesDB::Variable;

namespace {

class Row : public RecordContainer {
public:
    Row() {
        AddManagedColumn("id", std::make_shared<IntVariable>());
        AddManagedColumn("name", std::make_shared<StringVariable>());
        AddManagedColumn("on", std::make_shared<BoolVariable>());
        AddManagedColumn("ratio", std::make_shared<FloatVariable>());
    }
};

// What a well-formed table text says: its properties and rows.
struct Said {
    MutableDictionaryContainer property;
    std::vector<std::shared_ptr<Row>> rows;
};

// The table text as the table file's grammar has it: the data store's JSON dialect with white space
// (space, tab, line feed) only between the parts, white space and carriage returns after the closing
// brace. A quoted text takes the dialect's escapes; a bare value runs to the next comma, bracket,
// brace or white space and holds no quote (unless it is one whole quoted text), brace, bracket,
// colon, backslash or carriage return; a value that begins with n is null. Nested objects and arrays
// and the compressed row form are not part of this flat table and make the text count as damaged.
class Reference {
public:
    explicit Reference(std::string_view text) : text(text) {}

    std::optional<Said> Read() {
        Said said;
        if (!Table(said)) return std::nullopt;
        while (at < text.size() && (Space() || text[at] == '\r'))
            ++at;
        if (at != text.size()) return std::nullopt;
        return said;
    }

private:
    bool Space() const { return at < text.size() && (text[at] == ' ' || text[at] == '\t' || text[at] == '\n'); }
    void SkipSpace() {
        while (Space())
            ++at;
    }
    bool Eat(char c) {
        SkipSpace();
        if (at >= text.size() || text[at] != c) return false;
        ++at;
        return true;
    }
    char Peek() {
        SkipSpace();
        return at < text.size() ? text[at] : '\0';
    }

    std::optional<std::string> Key() {
        if (!Eat('"')) return std::nullopt;
        size_t end = text.find('"', at);
        if (end == std::string_view::npos) return std::nullopt;
        std::string key(text.substr(at, end - at));
        at = end + 1;
        if (!Eat(':')) return std::nullopt;
        return key;
    }
    std::optional<std::string> Quoted() {
        if (!Eat('"')) return std::nullopt;
        std::string collected;
        while (at < text.size() && text[at] != '"') {
            char c = text[at++];
            if (c == '\\') {
                if (at >= text.size()) return std::nullopt;
                char escaped = text[at++];
                c = escaped == 'n' ? '\n' : escaped == 't' ? '\t' : escaped;
            }
            collected += c;
        }
        if (at >= text.size()) return std::nullopt;
        ++at;
        return collected;
    }
    std::optional<std::string> Bare() {
        SkipSpace();
        size_t end = text.find_first_of(",]}\t\n ", at);
        if (end == std::string_view::npos) end = text.size();
        std::string_view value = text.substr(at, end - at);
        at = end;
        bool wholeQuoted = value.size() >= 2 && value.front() == '"' && value.back() == '"' &&
                           value.substr(1, value.size() - 2).find_first_of("\"\\") == std::string_view::npos;
        if (value.empty() || (!wholeQuoted && value.find_first_of("\"{[:\\\r") != std::string_view::npos))
            return std::nullopt;
        return std::string(value);
    }
    // The dialect's integer test, from the value's first character.
    bool LooksInteger() const {
        for (size_t from = at; from < text.size(); ++from) {
            char c = text[from];
            if (c == '-' || (c >= '0' && c <= '9') || c == '\t' || c == '\n' || c == ' ' || c == '[') continue;
            return c != '.';
        }
        return true;
    }
    static bool Set(IDataBase& cell, const std::optional<std::string>& value) {
        if (!value) return false;
        try {
            cell.AsVariable()->SetAsString(*value);
            return true;
        } catch (const std::exception&) {
            return false;
        }
    }

    // A new cell of the kind the value shows; false when the value is damaged or does not convert.
    bool NewCell(CellPtr& cell) {
        switch (Peek()) {
        case '"':
            cell = std::make_shared<StringVariable>();
            return Set(*cell, Quoted());
        case 'n':
            cell = nullptr;
            if (text.substr(at, 4) != "null") return false;
            at += 4;
            return true;
        case 't':
        case 'f':
        case 'T':
        case 'F':
            cell = std::make_shared<BoolVariable>();
            return Set(*cell, Bare());
        case '{':
        case '[':
        case '\0':
            return false;
        default:
            if (LooksInteger()) {
                cell = std::make_shared<IntVariable>();
            } else {
                cell = std::make_shared<FloatVariable>();
            }
            return Set(*cell, Bare());
        }
    }
    // A present cell reads the value as its kind does: a text quoted or bare, the others bare.
    bool PresentCell(IDataBase* cell) {
        if (!cell) return false;
        if (cell->Type() == DataType::String && Peek() == '"') return Set(*cell, Quoted());
        return Set(*cell, Bare());
    }

    template <class Member> bool Members(Member member) {
        if (!Eat('{')) return false;
        if (Peek() == '}') return Eat('}');
        do {
            auto key = Key();
            if (!key || !member(*key)) return false;
        } while (Eat(','));
        return Eat('}');
    }

    bool Table(Said& said) {
        return Members([&](const std::string& key) {
            if (key != "data") {
                CellPtr cell;
                if (!NewCell(cell)) return false;
                said.property.Set(key, cell);
                return true;
            }
            if (!Eat('[')) return false;
            if (Peek() == ']') return Eat(']');
            do {
                auto row = std::make_shared<Row>();
                if (!Members([&](const std::string& column) {
                        bool present = false;
                        IDataBase* cell = row->FindColumn(column, present);
                        if (present) return PresentCell(cell);
                        CellPtr added;
                        if (!NewCell(added)) return false;
                        row->AddManagedColumn(column, added);
                        return true;
                    }))
                    return false;
                said.rows.push_back(row);
            } while (Eat(','));
            return Eat(']');
        });
    }

    std::string_view text;
    size_t at = 0;
};

std::string RowsText(const TableContainer<Row>& table) {
    std::string text;
    for (int i = 0; i < table.Count(); ++i)
        text += table.Get(i)->ToString() + "\n";
    return text;
}

std::string RowsText(const std::vector<std::shared_ptr<Row>>& rows) {
    std::string text;
    for (const auto& row : rows)
        text += row->ToString() + "\n";
    return text;
}

std::string ReadText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class TableFileDamageTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(store.Start()->Code, 0);
        table = std::make_shared<TableContainer<Row>>("items");
        table->SetStorage(Storage::FileStorage::GetInstance());
        table->Property().Set("v", std::make_shared<IntVariable>(7));
        const struct {
            int id;
            const char* name;
            bool on;
            float ratio;
        } values[] = {{1, "Ann", true, 0.5f}, {23, "b c", false, -1.25f}, {-4, "", true, 100.0f}};
        for (const auto& v : values) {
            auto row = std::make_shared<Row>();
            row->Get("id")->AsVariable()->SetAsInt(v.id);
            row->Get("name")->AsVariable()->SetAsString(v.name);
            row->Get("on")->AsVariable()->SetAsBool(v.on);
            row->Get("ratio")->AsVariable()->SetAsFloat(v.ratio);
            table->Add(row);
        }
        table->Save();
        saved = ReadText(store.File("items"));
        savedRows = RowsText(*table);
    }

    test::StoreTestWorld store;
    std::shared_ptr<TableContainer<Row>> table;
    std::string saved;
    std::string savedRows;
};

} // namespace

TEST_F(TableFileDamageTest, EveryOneCharacterChangeLoadsTheSavedRowsOrFailsOrLoadsWhatItSays) {
    ASSERT_EQ(saved, R"({"v":7,"data":[{"id":1,"name":"Ann","on":true,"ratio":0.5},)"
                     R"({"id":23,"name":"b c","on":false,"ratio":-1.25},{"id":-4,"name":"","on":true,"ratio":100}]})");
    const std::string replacements = "{}[],:\"\\ \t\n\rQ07-.ne";
    std::vector<std::string> changed;
    for (size_t at = 0; at < saved.size(); ++at) {
        changed.push_back(saved.substr(0, at) + saved.substr(at + 1));
        for (char c : replacements) {
            if (c == saved[at]) continue;
            std::string text = saved;
            text[at] = c;
            changed.push_back(text);
        }
    }
    int refused = 0;
    int same = 0;
    int other = 0;
    engine::Debug::SetEcho(false);
    for (const std::string& text : changed) {
        TableContainer<Row> read("items");
        Result result(0, "", 0, "");
        Storage::FileStorageUtil::BuildTable(read, text, result);
        std::optional<Said> said = Reference(text).Read();
        if (said) {
            // A well-formed text is read as it says, the changed rows included.
            EXPECT_EQ(result.Code, 0) << text << "\n" << result.Message;
            EXPECT_EQ(RowsText(read), RowsText(said->rows)) << text;
            EXPECT_EQ(read.Property().ToString(), said->property.ToString()) << text;
        } else if (result.Code == 0) {
            EXPECT_EQ(RowsText(read), savedRows) << "a damaged text loaded other rows: " << text;
        }
        refused += result.Code != 0;
        same += result.Code == 0 && RowsText(read) == savedRows;
        other += result.Code == 0 && RowsText(read) != savedRows;
    }
    engine::Debug::SetEcho(true);
    // Most changes break the text; some keep its rows (True for true); a few change a value.
    EXPECT_GT(refused, static_cast<int>(changed.size()) / 2);
    EXPECT_GT(same, 0);
    EXPECT_GT(other, 0);
}

// The callback load over the same file: a damaged text fails and is kept, and a text that still reads
// raises the hash error of a file changed outside the system.
TEST_F(TableFileDamageTest, CallbackLoadsOfChangedFiles) {
    struct Case {
        const char* change;
        std::string text;
        int code;
        const char* rows; // nullptr: the saved rows
        int hashErrors;
    };
    std::string damaged = saved;
    damaged[saved.find("},{") + 1] = 'Q';
    std::string sameRows = saved;
    sameRows.replace(sameRows.find("true"), 4, "True");
    std::string otherValue = saved;
    otherValue.replace(otherValue.find("Ann"), 3, "Anm");
    const Case cases[] = {
        {"garbage between rows", damaged, 1, "", 0},
        {"the same rows", sameRows, 0, nullptr, 1},
        {"another value", otherValue, 0, "Anm", 1},
    };
    const std::filesystem::path kept = store.File("items").string() + ".damaged";
    for (const Case& c : cases) {
        std::filesystem::remove(kept);
        std::ofstream(store.File("items"), std::ios::binary) << c.text;
        int hashErrors = 0;
        Callback<> counter([&hashErrors] { ++hashErrors; });
        table->OnHashCodeError().Add(counter);
        std::optional<Result> reported;
        engine::Debug::SetEcho(false);
        table->Load([&reported](const Result& result) { reported = result; });
        engine::Debug::SetEcho(true);
        table->OnHashCodeError().Remove(counter);
        ASSERT_TRUE(reported) << c.change;
        EXPECT_EQ(reported->Code, c.code) << c.change;
        EXPECT_EQ(hashErrors, c.hashErrors) << c.change;
        if (!c.rows) {
            EXPECT_EQ(RowsText(*table), savedRows) << c.change;
        } else if (*c.rows) {
            EXPECT_NE(RowsText(*table).find(c.rows), std::string::npos) << c.change;
        }
        EXPECT_EQ(ReadText(store.File("items")), c.text) << c.change;
        EXPECT_EQ(std::filesystem::exists(kept), c.code != 0) << c.change;
        if (c.code != 0) {
            EXPECT_EQ(ReadText(kept), c.text) << c.change;
        }
    }
}

} // namespace Runtime_DB_TableFileDamageTest
