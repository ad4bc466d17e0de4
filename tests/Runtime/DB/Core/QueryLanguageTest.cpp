/*
 * Runs text queries against a small saved table and checks which rows change, how often the table
 * is saved and how bad queries are refused. A query opens with a setup part that carries its id,
 * and an update may follow after a semicolon. Runs are counted in a model kept under the id, and
 * that count decides whether the same query may run again. The last tests make subscribers drop or
 * reload the table while a query is walking over it, to pin what the query holds on to and where
 * it continues.
 */
#include "Runtime/DB/Core/QueryLanguage.h"
#include "Runtime/DB/Core/QueryException.h"
#include "Runtime/DB/Core/QueryModel.h"
#include "Runtime/DB/Core/TableService.h"
#include "Runtime/DB/FileStorage.h"
#include "Runtime/DB/IntVariable.h"
#include "Runtime/DB/RecordContainer.h"
#include "Runtime/DB/StoreTestWorld.h"
#include "Runtime/DB/SystemException.h"
#include "Runtime/DB/TableContainer.h"
#include "Runtime/Translate/Translator.h"

#include <gtest/gtest.h>

#include <functional>
#include <utility>

namespace Runtime_DB_Core_QueryLanguageTest {

using namespace KesDB;
using KesDB::Core::QueryException;
using KesDB::Core::QueryExceptionType;
using KesDB::Core::TableService;

namespace {

// The members and the managed columns share the same cells: a query reaches them by column name,
// the tests through the members. Member initializers run before the constructor's body, so the
// pointers are set when they are registered.
class Stats : public Container::RecordContainer {
public:
    Stats() {
        AddManagedColumn("id", id);
        AddManagedColumn("gold", gold);
        AddManagedColumn("gems", gems);
    }
    std::shared_ptr<Variable::IntVariable> id = std::make_shared<Variable::IntVariable>();
    std::shared_ptr<Variable::IntVariable> gold = std::make_shared<Variable::IntVariable>();
    std::shared_ptr<Variable::IntVariable> gems = std::make_shared<Variable::IntVariable>();
};

class QueryLanguageTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(store.Start()->Code, 0);
        stats = std::make_shared<Container::TableContainer<Stats>>("stats");
        stats->SetStorage(Storage::FileStorage::GetInstance());
        // Id 7 comes twice, with another id on either side, so one condition matches two
        // neighbouring rows and the outer rows show whether it reached too far.
        for (int id : {0, 7, 7, 9}) {
            auto row = std::make_shared<Stats>();
            row->id->SetAsInt(id);
            row->gold->SetAsInt(10);
            row->gems->SetAsInt(5);
            stats->Add(row);
        }
        // The save makes the table known to the system table and puts the starting values into its
        // file, which the reload test relies on. Counting starts after it, so the tests see just
        // the saves that queries make.
        stats->Save();
        saves = 0;
        stats->SetOnSave([this](const Result&) { ++saves; });
    }

    std::vector<int> Gold() const {
        std::vector<int> gold;
        for (const auto& row : *stats)
            gold.push_back(row->gold->AsInt());
        return gold;
    }

    // Returns the kind of refusal. Just QueryException is caught, so another exception fails the
    // test, and the value returned after ADD_FAILURE merely satisfies the return type.
    QueryExceptionType Refusal(const std::string& query) {
        try {
            TableService::Query(query);
        } catch (const QueryException& error) {
            return error.ExceptionType;
        }
        ADD_FAILURE() << "no refusal for " << query;
        return QueryExceptionType::NotImplemented;
    }

    test::StoreTestWorld store;
    std::shared_ptr<Container::TableContainer<Stats>> stats;
    int saves = 0;
};

} // namespace

TEST_F(QueryLanguageTest, UpdateRunsOnceAndIsCounted) {
    const std::string query = "setup queryId=q1,message=hello;update stats set gold += 100 where id = 7";
    EXPECT_EQ(TableService::Query(query), "hello");
    // Both rows with id 7 go from 10 to 110, and the table is saved once for the query, not once
    // for each row.
    EXPECT_EQ(Gold(), (std::vector<int>{10, 110, 110, 10}));
    EXPECT_EQ(saves, 1);
    EXPECT_EQ(TableService::GetQueryModel("q1")->ExecCount->AsInt(), 1);
    EXPECT_EQ(Refusal(query), QueryExceptionType::CanNotRepeat);
}

TEST_F(QueryLanguageTest, RepeatAllowsThatManyMoreRuns) {
    const std::string query = "SETUP QueryId=q2, Repeat=2";
    // Repeat counts the runs after the first: 2 allows 1 + 2 = 3 runs, and the fourth is refused.
    // The query also shows that keywords in capitals and a blank after the comma are accepted.
    for (int run = 0; run < 3; ++run)
        EXPECT_EQ(TableService::Query(query), "");
    EXPECT_EQ(Refusal(query), QueryExceptionType::CanNotRepeat);
}

TEST_F(QueryLanguageTest, StatementAfterABlankIsIgnored) {
    // The blank after the semicolon keeps the update from running. No error is raised, and the run
    // is counted all the same.
    TableService::Query("setup queryId=q3; update stats set gold = 1 where id = 7");
    EXPECT_EQ(Gold(), (std::vector<int>{10, 10, 10, 10}));
    EXPECT_EQ(TableService::GetQueryModel("q3")->ExecCount->AsInt(), 1);
}

TEST_F(QueryLanguageTest, MultiplyAndSubtractWhereNotEqual) {
    // Rows 1 to 3 match: gold goes from 10 to 20 and gems from 5 to 4, while row 0 keeps both.
    TableService::Query("setup queryId=q4;update stats set gold *= 2, gems -= 1 where id != 0");
    EXPECT_EQ(Gold(), (std::vector<int>{10, 20, 20, 20}));
    EXPECT_EQ(stats->Get(0)->gems->AsInt(), 5);
    EXPECT_EQ(stats->Get(1)->gems->AsInt(), 4);
    // No row has this id, yet the query still saves the table, which makes two saves for two
    // queries.
    TableService::Query("setup queryId=q5;update stats set gold = 3 where id = 12345");
    EXPECT_EQ(saves, 2);
}

TEST_F(QueryLanguageTest, RefusalsAndTheirTypes) {
    struct Case {
        std::string query;
        QueryExceptionType type;
    };
    // Each case that has an id has one of its own, so a count left by an earlier case can't turn
    // the refusal into CanNotRepeat. Case u1 shows that an update without a where part is refused
    // rather than applied to all rows.
    const Case cases[] = {
        {"update stats set gold = 1 where id = 7", QueryExceptionType::SetupParse},
        {"setup message=hi", QueryExceptionType::NotFoundQueryId},
        {"setup queryId=e1,expired=00010100", QueryExceptionType::Expired},
        {"setup queryId=t1,targetUser=someone-else", QueryExceptionType::NotTargetUser},
        {"setup queryId=u1;update stats set gold = 1", QueryExceptionType::UpdateParse},
        {"setup queryId=u2;update nosuch set gold = 1 where id = 7", QueryExceptionType::NotFoundTable},
        {"setup queryId=u3;update stats set gold = 1 where id > 7", QueryExceptionType::WhereParse},
        {"setup queryId=u4;update stats set gold ~ 1 where id = 7", QueryExceptionType::UpdateParse},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Refusal(c.query), c.type) << c.query;
    // The model exists although the query was refused, but the refusal is not counted as a run.
    EXPECT_EQ(TableService::GetQueryModel("t1")->ExecCount->AsInt(), 0);
    try {
        TableService::Query("setup queryId=u5;update nosuch set gold = 1 where id = 7");
    } catch (const QueryException& error) {
        EXPECT_STREQ(error.what(), "not found table nosuch");
    }
}

TEST_F(QueryLanguageTest, ConditionsAreCutAtAnd) {
    // The cut is made at the letters "and" even within a word: "band" leaves "b", and the empty
    // rest gives no second condition. A text value that contains these letters can't be compared
    // whole.
    auto conditions = Core::QueryLanguage::parseWhereQuery("name = band");
    ASSERT_EQ(conditions.size(), 1u);
    EXPECT_EQ(conditions[0].column, "name");
    EXPECT_EQ(conditions[0].value, "b");
    // Capital letters work as well, and "==" is stored as "=", so code that reads op has one sign
    // for equality to handle.
    auto both = Core::QueryLanguage::parseWhereQuery("id == 7 AND gold != 3");
    ASSERT_EQ(both.size(), 2u);
    EXPECT_EQ(both[0].op, "=");
    EXPECT_EQ(both[1].op, "!=");
}

// The system table remembers every table saved or loaded in this run, also after it is gone: a
// query on it then finds no live table.
TEST_F(QueryLanguageTest, AQueryOnATableThatIsGoneFindsItNotLoaded) {
    struct Case {
        const char* table;
        std::function<void()> useAndDrop;
    };
    const Case cases[] = {
        {"stats", [this] { stats.reset(); }},
        {"LocalAdsTranslate",
         [] {
             // The translator is local to the lambda and gone when it returns, so the query finds
             // the table's entry but no live table.
             const KesUtil::Translate::Translator translator("LocalAdsTranslate", "LocalAdsTranslateText", "English");
             ASSERT_EQ(translator.Get("free"), "Free");
         }},
    };
    int run = 0;
    for (const Case& c : cases) {
        c.useAndDrop();
        ASSERT_TRUE(TableService::GetTableInfo(c.table, false)) << c.table;
        const std::string query =
            "setup queryId=gone" + std::to_string(run++) + ";update " + c.table + " set gold = 1 where id = 7";
        try {
            TableService::Query(query);
            ADD_FAILURE() << c.table << ": the query ran";
        } catch (const SystemException& error) {
            EXPECT_EQ(std::string(error.what()), std::string("table ") + c.table + " is not loaded in this run");
        }
    }
}

// A subscriber of a changed cell drops the table: the query still ends its run over it and saves it.
TEST_F(QueryLanguageTest, ATableDroppedDuringAQueryIsKeptUntilTheQueryHasSavedIt) {
    // Holds the two rows from outside, so they can still be examined once the table is gone.
    const std::vector<std::shared_ptr<Stats>> matching = {stats->Get(1), stats->Get(2)};
    // Runs at the first change of the first match, with the second row still to come. The query
    // needs its own hold on the table, or the rest of its walk would use a destroyed one.
    matching[0]->gold->Subscribe([this](Variable::IVariableReadOnly&) { stats.reset(); }, false);
    TableService::Query("setup queryId=drop;update stats set gold += 100, gems += 1 where id = 7");
    for (const auto& row : matching) {
        EXPECT_EQ(row->gold->AsInt(), 110);
        EXPECT_EQ(row->gems->AsInt(), 6);
    }
    // The save callback captures the fixture and not the table pointer, so it still counts after
    // the reset.
    EXPECT_EQ(saves, 1);
    EXPECT_EQ(stats, nullptr);
}

// A subscriber of a changed cell reloads the table from its file, which drops the record at hand:
// the record still takes the rest of its assignments, and the query goes on over the reloaded rows.
TEST_F(QueryLanguageTest, ATableReloadedDuringAQueryGoesOnOverItsNewRows) {
    bool reloaded = false;
    stats->Get(1)->gold->Subscribe(
        [&](Variable::IVariableReadOnly&) {
            // The flag is set before Load runs, so a further change can't start a second reload.
            if (!std::exchange(reloaded, true)) stats->Load();
        },
        false);
    TableService::Query("setup queryId=reload;update stats set gold += 100, gems += 1 where id = 7");
    EXPECT_TRUE(reloaded);
    // The reload comes while row 1 is being changed and brings back 10 everywhere. The walk goes
    // on at index 2, so the new row 2 gets 110, and the new row 1 keeps 10 because the old one
    // took the change.
    EXPECT_EQ(Gold(), (std::vector<int>{10, 10, 110, 10})) << "the reloaded first match lay before the index";
    EXPECT_EQ(stats->Get(2)->gems->AsInt(), 6);
    EXPECT_EQ(saves, 1);
}

} // namespace Runtime_DB_Core_QueryLanguageTest
