// Table files read strictly: damage where the lenient dialect would take the end of the rows is
// refused with its position, and the damaged file is kept beside the table's file.
#include "Runtime/DB/BoolVariable.h"
#include "Runtime/DB/FileStorage.h"
#include "Runtime/DB/FileStorageUtil.h"
#include "Runtime/DB/IntVariable.h"
#include "Runtime/DB/RecordContainer.h"
#include "Runtime/DB/StoreTestWorld.h"
#include "Runtime/DB/StringVariable.h"
#include "Runtime/DB/TableContainer.h"
#include "engine/core/Debug.h"
#include "engine/tasks/Task.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <thread>

namespace Runtime_DB_TableFileTextTest {

using namespace KesDB;
using KesDB::Container::TableContainer;

namespace {

// The members are initialised before the constructor body runs, so the pointers given to
// AddManagedColumn already exist. The columns come out in the order of these calls: id, name, on.
class Item : public Container::RecordContainer {
public:
    Item() {
        AddManagedColumn("id", id);
        AddManagedColumn("name", name);
        AddManagedColumn("on", on);
    }
    std::shared_ptr<Variable::IntVariable> id = std::make_shared<Variable::IntVariable>();
    std::shared_ptr<Variable::StringVariable> name = std::make_shared<Variable::StringVariable>();
    std::shared_ptr<Variable::BoolVariable> on = std::make_shared<Variable::BoolVariable>();
};

// Reads raw bytes; binary mode keeps a carriage return as it is. A file that cannot be opened
// gives an empty string, which fails the comparisons below because the texts they expect are not
// empty.
std::string ReadText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class TableFileTextTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(store.Start()->Code, 0);
        table = std::make_shared<TableContainer<Item>>("items");
        table->SetStorage(Storage::FileStorage::GetInstance());
    }

    // Writes the text as the table's file and loads it by callback.
    Result Load(const std::string& text) {
        // The temporary stream is destroyed at the end of this statement, which flushes and closes
        // the file before the table reads it.
        std::ofstream(store.File("items"), std::ios::binary) << text;
        std::optional<Result> reported;
        // The callback writes to a local by reference, so the load has to report before this
        // function returns. If it has not, the expectation fails and value_or avoids the exception
        // an empty optional would throw.
        table->Load([&reported](const Result& result) { reported = result; });
        EXPECT_TRUE(reported);
        return reported.value_or(Result(-1, "", 0, ""));
    }
    // The suffix follows the whole file name instead of replacing an extension, so the copy lies
    // in the same folder.
    std::filesystem::path Damaged() const { return store.File("items").string() + ".damaged"; }

    test::StoreTestWorld store;
    std::shared_ptr<TableContainer<Item>> table;
};

} // namespace

TEST_F(TableFileTextTest, DamageWhereTheRowsWouldEndIsRefusedWithItsPositionAndKept) {
    struct Case {
        const char* damage;
        std::string text;
        const char* error;
        // Zero-based offset into the text. In the first case the opening takes 0 to 8, the first
        // row 9 to 16, the comma 17 and the second row 18 to 25, so Q is at 26. For a text cut
        // short it is the text's length.
        int position;
    };
    // The last two cases both give 18 for different places: the closing brace when the name is
    // changed, the second member's opening bracket when there are two. Between members the space
    // is skipped and the error is at the quote behind it, 21, while a carriage return in a row is
    // itself the error, at 20.
    const Case cases[] = {
        {"garbage between rows", R"({"data":[{"id":1},{"id":2}Q{"id":3}]})", "expected ',' or ']'", 26},
        {"cut short after a row", R"({"data":[{"id":1},{"id":2})", "text cut short: expected ',' or ']'", 26},
        {"cut short inside a row", R"({"data":[{"id":1},{"id":2,"na)", "not found last \"", 29},
        {"garbage after the table", R"({"data":[{"id":1}]}Q)", "expected the end of the text", 19},
        {"garbage after the rows", R"({"data":[{"id":1}]Q,"v":1})", "expected ',' or '}'", 18},
        {"garbage before the table", R"(Q{"data":[{"id":1}]})", "expected '{'", 0},
        {"garbage before a key", R"({"data":[{"id":1,Q"on":true}]})", "expected '\"'", 17},
        {"garbage between members", R"({"data":[{"name":"a" "on":true}]})", "expected ',' or '}'", 21},
        {"garbage inside a value", R"({"data":[{"id":1{"on":true}]})", "expected a value", 16},
        {"a carriage return inside a row", "{\"data\":[{\"name\":\"a\"\r,\"on\":true}]}", "expected ',' or '}'", 20},
        {"a value no column names", R"({"data":[["id"],[1,2]]})", "expected ']'", 18},
        {"nothing but the data member's start", R"({"data":[   )", "text cut short: expected '{'", 12},
        {"the data member's name changed", R"({"dbta":[{"id":1}]})", "expected one \"data\" member", 18},
        {"a second data member", R"({"data":[],"data":[{"id":1}]})", "expected one \"data\" member", 18},
    };
    for (const Case& c : cases) {
        engine::LogCapture log;
        engine::Debug::SetEcho(false);
        Result result = Load(c.text);
        engine::Debug::SetEcho(true);
        EXPECT_EQ(result.Code, 1) << c.damage;
        EXPECT_NE(result.Message.find(c.error), std::string::npos) << c.damage << ": " << result.Message;
        EXPECT_NE(result.Message.find("in table items"), std::string::npos) << c.damage << ": " << result.Message;
        EXPECT_NE(result.Message.find("at position " + std::to_string(c.position)), std::string::npos)
            << c.damage << ": " << result.Message;
        // The damaged file is copied, not moved: the table's own file keeps its bytes after the
        // refusal.
        EXPECT_EQ(ReadText(store.File("items")), c.text) << c.damage;
        // The cases share one folder, so the copy left by the case before has to be replaced by
        // this one.
        EXPECT_EQ(ReadText(Damaged()), c.text) << c.damage;
        EXPECT_EQ(log.Count(engine::LogType::Error, store.File("items").string() + ".damaged"), 1) << c.damage;
    }
}

TEST_F(TableFileTextTest, WellFormedTextsLoadAsBefore) {
    struct Case {
        const char* form;
        std::string text;
        std::string rows;
    };
    const std::string two = R"({"data":[{"id":1,"name":"a","on":true},{"id":2,"name":"","on":false}]})";
    const Case cases[] = {
        {"the writer's text", two, two},
        {"CRLF after the closing brace", two + "\r\n", two},
        {"white space between the parts",
         " {\n\t\"data\" : [ {\"id\" : 1, \"name\":\"a\" ,\"on\":true} ,\n {\"id\":2} ] } ", two},
        {"compressed rows with bare names", R"({"data":[[id,name,on],[1,"a",true],[2]]})", two},
        {"a property behind the rows", R"({"data":[{"id":1,"name":"a","on":true},{"id":2}],"v":3})",
         R"({"v":3,"data":[{"id":1,"name":"a","on":true},{"id":2,"name":"","on":false}]})"},
        {"no rows", R"({"data":[ ],"v":3})", R"({"v":3,"data":[]})"},
        {"a quoted number and an extra column", R"({"data":[{"id":"7","extra":null}]})",
         R"({"data":[{"id":7,"name":"","on":false,"extra":null}]})"},
    };
    for (const Case& c : cases) {
        // The cases share one table. Its properties are cleared so that v from one case cannot
        // show up in the text of the next.
        table->Property().Clear();
        Result result = Load(c.text);
        EXPECT_EQ(result.Code, 0) << c.form << ": " << result.Message;
        EXPECT_EQ(table->ToString(), c.rows) << c.form;
    }
    EXPECT_FALSE(std::filesystem::exists(Damaged()));
}

TEST_F(TableFileTextTest, AnEncryptedFileWhoseTextIsGarbledIsKeptToo) {
    Storage::FileStorage::GetInstance()->SetEncryptKey("items", "brackwound");
    for (int id = 1; id <= 20; ++id) {
        auto row = std::make_shared<Item>();
        row->id->SetAsInt(id);
        table->Add(row);
    }
    table->Save();
    // One Base64 character changed garbles a block of the text in the middle of the rows.
    std::string damaged = ReadText(store.File("items"));
    char& changed = damaged[damaged.size() / 2];
    // The new character always differs from the old one and still belongs to the Base64 alphabet,
    // so the text decodes and the damage shows only after decryption.
    changed = changed == 'A' ? 'B' : 'A';
    engine::Debug::SetEcho(false);
    Result result = Load(damaged);
    engine::Debug::SetEcho(true);
    // The storage is one shared instance, so a key left on this table name would also apply to the
    // plain texts of the other tests.
    Storage::FileStorage::GetInstance()->SetEncryptKey("items", "");
    EXPECT_EQ(result.Code, 1) << result.Message;
    // The copy holds the encrypted bytes as they were on disk, not the garbled text.
    EXPECT_EQ(ReadText(Damaged()), damaged);
}

TEST_F(TableFileTextTest, TheAwaitableLoadKeepsTheDamagedFileToo) {
    std::ofstream(store.File("items"), std::ios::binary) << R"({"data":[{"id":1},{"id":2}Q{"id":3}]})";
    engine::Debug::SetEcho(false);
    auto task = table->LoadAsync();
    // The file is read on a worker; frames go on until its continuation has run on this thread.
    bool done = store.world.StepUntil(
        [&task] {
            std::this_thread::yield();
            return task.IsCompleted();
        },
        100000);
    // Echo is switched back before the assertion, because a fatal failure leaves the test at once
    // and would skip it.
    engine::Debug::SetEcho(true);
    ASSERT_TRUE(done);
    EXPECT_EQ(task.Result().Code, 1);
    EXPECT_TRUE(std::filesystem::exists(Damaged()));
}

} // namespace Runtime_DB_TableFileTextTest
