// A table file may be a decrypted secret: no log line and no error message that its loads give holds
// the text of a cell or of the file. Each case plants a marker text where a failure would quote it.
#include "Runtime/DB/BoolVariable.h"
#include "Runtime/DB/Core/TableLoader.h"
#include "Runtime/DB/DictionaryContainer.h"
#include "Runtime/DB/EnumVariable.h"
#include "Runtime/DB/FileStorage.h"
#include "Runtime/DB/FileStorageParameter.h"
#include "Runtime/DB/FileStorageUtil.h"
#include "Runtime/DB/IntVariable.h"
#include "Runtime/DB/RecordContainer.h"
#include "Runtime/DB/StoreTestWorld.h"
#include "Runtime/DB/StringVariable.h"
#include "Runtime/DB/TableContainer.h"
#include "Runtime/InfinityNumber/InfinityNumberVariable.h"
#include "engine/core/Debug.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <thread>

namespace Runtime_DB_CellTextNeverLoggedTest {

using namespace KesDB;
using namespace KesDB::Container;
using namespace KesDB::Variable;

// Its two names are registered by the specialization below, so the marker text matches no member
// and a cell that holds it must fail.
enum class Grade { Low = 0, High = 1 };

} // namespace Runtime_DB_CellTextNeverLoggedTest

// An explicit specialization has to stand in a namespace that encloses the template and before the
// first use that would instantiate it. That is why the test's namespace is closed here and opened
// again below.
template <> struct KesDB::Variable::EnumNames<Runtime_DB_CellTextNeverLoggedTest::Grade> {
    static const EnumInfo& Info() {
        // Built once, on the first call. The returned reference stays valid until the program
        // ends.
        static const EnumInfo info({{"Low", 0}, {"High", 1}});
        return info;
    }
};

namespace Runtime_DB_CellTextNeverLoggedTest {

namespace {

// It is 11 characters long, and the last test looks for that length in the log. A marker of
// another length needs a change there too.
constexpr const char* Marker = "MARKER-51c9";
constexpr const char* Key = "secret-key";

class Account : public RecordContainer {
public:
    Account() {
        AddManagedColumn("id", std::make_shared<IntVariable>());
        AddManagedColumn("on", std::make_shared<BoolVariable>());
        AddManagedColumn("grade", std::make_shared<EnumVariable<Grade>>());
        AddManagedColumn("gold", std::make_shared<KesUtil::InfinityNumber::InfinityNumberVariable>());
    }
};

class CellTextNeverLoggedTest : public ::testing::Test {
protected:
    // A failed ASSERT here ends the setup, and the test body is then skipped. The echo setting is
    // static and would outlast the fixture, so TearDown turns it on again.
    void SetUp() override {
        ASSERT_EQ(store.Start()->Code, 0);
        engine::Debug::SetEcho(false);
    }
    void TearDown() override {
        engine::Debug::SetEcho(true);
        // The storage is a singleton that outlives the fixture, so the entry for this table is
        // reset for the tests that follow.
        Storage::FileStorage::GetInstance()->SetEncryptKey("accounts", "");
    }

    // The text, encrypted, as the file of the table "accounts".
    void WriteEncrypted(const std::string& text) {
        // The stream is a temporary and closes at the end of the statement, so the whole file is
        // on disk before a load opens it. Binary mode keeps newline translation away from the
        // encrypted bytes.
        std::ofstream(store.File("accounts"), std::ios::binary) << Storage::FileStorageUtil::AESEncrypt256(text, Key);
    }
    // Each call gives a new table, so rows from one load can't hide what the next one does.
    std::shared_ptr<TableContainer<Account>> Table() {
        auto table = std::make_shared<TableContainer<Account>>("accounts");
        table->SetStorage(Storage::FileStorage::GetInstance());
        return table;
    }
    // The key is the one WriteEncrypted uses, so a load gets as far as the plain text and fails in
    // parsing, where a message could quote a cell.
    Storage::ParameterPtr Parameter() const { return std::make_shared<Storage::FileStorageParameter>(Key, ""); }

    test::StoreTestWorld store;
    engine::LogCapture log;
};

// Puts the marker in place of each '@', so {"on":"@"} becomes {"on":"MARKER-51c9"}. The search
// starts from the beginning each time and still ends, because the marker itself holds no '@'.
std::string With(const std::string& pattern) {
    std::string text = pattern;
    for (size_t at = text.find('@'); at != std::string::npos; at = text.find('@'))
        text.replace(at, 1, Marker);
    return text;
}

} // namespace

TEST_F(CellTextNeverLoggedTest, LoadsOfDecryptedTablesNameTheirPlaceButNoText) {
    struct Case {
        const char* fault;
        std::string text;
        const char* names; // what the message says instead
    };
    // In the undeclared-column case both the column's name and its value hold the marker, so the
    // message has to describe the column without naming it. In the last case the garbage follows
    // the first row, and the message gives that row's index, 0.
    const Case cases[] = {
        {"a boolean that is no boolean", With(R"({"data":[{"id":1,"on":"@"}]})"), "column \"on\" (Bool)"},
        {"an enum name that is no member", With(R"({"data":[{"id":1,"grade":"@"}]})"), "column \"grade\" (Enum)"},
        {"a large number that does not parse", With(R"({"data":[{"gold":"@"}]})"), "column \"gold\" (String)"},
        {"an undeclared column whose value does not parse", With(R"({"data":[{"@":t@}]})"),
         "a column that the row type does not declare"},
        {"a text without an object", With("@ @ @"), "at position 0"},
        {"garbage between rows", With(R"({"data":[{"id":1}@{"id":2}]})"), "row 0"},
    };
    for (const Case& c : cases) {
        WriteEncrypted(c.text);
        // Drops the entries of the case before, so that a hit is reported under the fault that
        // caused it.
        log.Clear();
        std::optional<Result> reported;
        Table()->Load([&reported](const Result& result) { reported = result; }, Parameter());
        // No frame is stepped between the load and this check, so the callback must have run
        // before Load returned.
        ASSERT_TRUE(reported) << c.fault;
        EXPECT_EQ(reported->Code, 1) << c.fault;
        EXPECT_NE(reported->Message.find(c.names), std::string::npos) << c.fault << ": " << reported->Message;
        EXPECT_EQ(reported->Message.find(Marker), std::string::npos) << c.fault << ": " << reported->Message;
        for (const auto& entry : log.Entries())
            EXPECT_EQ(entry.message.find(Marker), std::string::npos) << c.fault << ": " << entry.message;
    }
}

TEST_F(CellTextNeverLoggedTest, TheTableLoadersReportsNameTheFileButNoText) {
    WriteEncrypted(With(R"({"data":[{"id":1,"on":"@"}]})"));
    std::optional<Result> reported;
    auto loader = std::make_shared<Core::TableLoader>();
    loader->AddTable(Table(), Storage::FileStorage::GetInstance(), Parameter(), nullptr);
    loader->Load([&reported](const Result& result) { reported = result; }, 3);
    // The retries are spread over frames. At 60 frames a second this is six seconds, enough for
    // the first attempt and its three retries.
    store.world.Step(6 * 60);
    ASSERT_TRUE(reported);
    EXPECT_EQ(reported->Code, Core::TableLoader::FailedCode);
    EXPECT_NE(reported->Message.find("/filestring : length"), std::string::npos) << reported->Message;
    EXPECT_EQ(reported->Message.find(Marker), std::string::npos) << reported->Message;

    auto awaited = std::make_shared<Core::TableLoader>();
    awaited->AddTable(Table(), Storage::FileStorage::GetInstance(), Parameter(), nullptr);
    auto task = awaited->LoadAsync(1);
    // The limit on steps turns a load that hangs into a failed test. The yield gives other threads
    // a turn between two looks at the task.
    ASSERT_TRUE(store.world.StepUntil(
        [&task] {
            std::this_thread::yield();
            return task.IsCompleted();
        },
        100000));
    // One retry means two attempts, and each failed one logs a line. The log still holds the
    // entries of the callback form above, so the count of 2 also shows that its failures add no
    // such line.
    EXPECT_EQ(log.Count(engine::LogType::Log, "Task failed load table accounts"), 2);
    for (const auto& entry : log.Entries())
        EXPECT_EQ(entry.message.find(Marker), std::string::npos) << entry.message;
}

TEST_F(CellTextNeverLoggedTest, ConversionAndDuplicateKeyErrorsQuoteNothing) {
    struct Case {
        const char* fault;
        std::function<void()> fail;
    };
    // The two key cases add the same key twice, so that the second call meets a duplicate. The key
    // itself is the marker.
    const Case cases[] = {
        {"boolean", [] { BoolVariable().SetAsString(Marker); }},
        {"enum", [] { EnumVariable<Grade>().SetAsString(Marker); }},
        {"record key",
         [] {
             RecordContainer record;
             record.Add(Marker, nullptr);
             record.Add(Marker, nullptr);
         }},
        {"dictionary key",
         [] {
             DictionaryContainer<IntVariable> dictionary;
             dictionary.Add(Marker, std::make_shared<IntVariable>());
             dictionary.Add(Marker, std::make_shared<IntVariable>());
         }},
    };
    for (const Case& c : cases) {
        try {
            c.fail();
            // Reached when nothing was thrown, so that a call that quietly succeeds does not pass
            // for one that keeps the text to itself.
            ADD_FAILURE() << c.fault << ": no error";
        } catch (const std::exception& error) {
            EXPECT_EQ(std::string(error.what()).find(Marker), std::string::npos) << c.fault << ": " << error.what();
        }
    }
}

// The same bad text goes through three readers that fail in different ways: ParseJson returns
// false, CreateFromJson returns without an exception that would end the test, and BuildVariable
// throws.
TEST_F(CellTextNeverLoggedTest, FailedReadsLogThePositionAndLengthOnly) {
    RecordContainer record;
    EXPECT_FALSE(record.ParseJson(With("@")));
    auto dictionary = MutableDictionaryContainer::CreateFromJson(With("@"));
    int counter = 0;
    TableContainer<Account> table("accounts");
    EXPECT_ANY_THROW(table.BuildVariable(With("@"), counter, KesUtil::Json::JsonConvertor::GetInstance()));
    // The text is the marker alone, hence the length 11. Three readers should give at least three
    // such lines, and further ones are allowed.
    EXPECT_GE(log.Count(engine::LogType::Log, "jsonLen = 11"), 3);
    for (const auto& entry : log.Entries())
        EXPECT_EQ(entry.message.find(Marker), std::string::npos) << entry.message;
}

} // namespace Runtime_DB_CellTextNeverLoggedTest
