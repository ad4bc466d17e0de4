/*
 * Plays the server for a paged table source: loader calls are recorded as requests, and the tests
 * answer them late, out of order, with errors or not at all. After the first page, a row coming
 * into view close enough to the end of the list asks for the next one, passing its own index and
 * the last element listed. Answers take effect inside `SetResult` or `TrySetException`, so the
 * checks after them need no world step, while scrolling is followed by steps. A page that is empty
 * or marked last stops further requests until the data is cleared.
 */
#include "TableViewFixture.h"

#include "Runtime/TableView/TableInfiniteDataSourceAuto.h"
#include "engine/core/Debug.h"
#include "engine/core/Object.h"
#include "engine/tasks/TaskCompletionSource.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace table_test::Runtime_TableView_TableInfiniteDataSourceAutoTest {
namespace {

using KesUtil::TableView::TableInfiniteDataSourceAuto;
using Source = TableInfiniteDataSourceAuto<Item>;
using Page = Source::Page;

// A view of ten rows of 100 on screen over a paged source whose loader answers when the test says.
class TableInfiniteDataSourceAutoTest : public TableViewFixture {
protected:
    // One recorded loader call. `lastId` is -1 when the loader was given no last element, as for a
    // first page. `answer` stays open until the test completes it, which keeps the load pending
    // for as long as a test needs.
    struct Request {
        int row;
        int lastId;
        engine::TaskCompletionSource<Page> answer;
    };

    void SetUp() override {
        // Several tests provoke errors on purpose, so echoing is off while they run; `log` still
        // captures the messages for the checks. The setting is not part of the fixture, so
        // `TearDown` has to turn it back on for other tests.
        engine::Debug::SetEcho(false);
        Build({.vertical = true, .size = {1080, 1000}});
        table = Start({AddTemplate("Row", "tableRow", 100), AddTemplate("Head", "head", 100)});
        source = std::make_shared<Source>(*table, [this](int row, std::shared_ptr<Item> last) {
            requests.push_back({row, last ? last->id->AsInt() : -1, {}});
            return requests.back().answer.GetTask();
        });
        table->SetDataSource(source);
    }
    void TearDown() override { engine::Debug::SetEcho(true); }

    // Answers the newest request with `count` items from `firstId` on.
    void Answer(int count, int firstId, bool isLastPage = false) {
        // Goes to the newest request only. A test that answers an older one, or answers with a
        // failure, completes that request itself.
        requests.back().answer.SetResult(Page{MakeItems(count, firstId), isLastPage});
    }
    // Scrolls so that `row` is the last row in view.
    void ShowLastRow(int row) {
        // Puts the lower edge of the 1000 high view in the middle of the row: for row 40 the view
        // spans 3050 to 4050, and the row 4000 to 4100. Row 41 is then not in view yet, so its
        // request cannot come early.
        table->SetScrollDistance(row * 100.0f - 950);
        world.Step(2);
    }
    bool Loading() { return source->IsLoading().AsBool(); }
    bool LoadedAll() { return source->IsLoadedAll().AsBool(); }

    engine::LogCapture log;
    TableView* table = nullptr;
    std::shared_ptr<Source> source;
    std::vector<Request> requests;
};

TEST_F(TableInfiniteDataSourceAutoTest, TheFirstPageOnRequestAndTheNextWhenARowNearTheEndComesIn) {
    world.Step();
    EXPECT_TRUE(requests.empty()) << "nothing loads by itself";
    auto first = source->LoadFirstAsync();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].row, 0);
    EXPECT_EQ(requests[0].lastId, -1);
    EXPECT_TRUE(Loading());
    Answer(50, 0);
    EXPECT_TRUE(first.IsSucceeded());
    EXPECT_FALSE(Loading());
    EXPECT_TRUE(source->IsLoadedFirst());
    EXPECT_EQ(table->GetTableSize(), 50);
    EXPECT_EQ(Drawing(*table->GetRow(3))->shownId, 3);

    // Of 50 rows, row 40 has nine after it and starts nothing; row 41 has eight after it and is
    // the first to ask.
    ShowLastRow(40);
    EXPECT_EQ(requests.size(), 1u) << "row 40 of 50 is not near enough the end";
    ShowLastRow(41);
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[1].row, 41);
    EXPECT_EQ(requests[1].lastId, 49) << "the loader gets the last element listed";
    // Row 42 is near the end too, but the request of row 41 is still unanswered.
    ShowLastRow(42);
    EXPECT_EQ(requests.size(), 2u) << "one load at a time";
    Answer(50, 50);
    EXPECT_FALSE(Loading());
    EXPECT_EQ(table->GetTableSize(), 100);
    EXPECT_EQ(requests.size(), 2u) << "the reload's own rows start nothing";

    ShowLastRow(95);
    ASSERT_EQ(requests.size(), 3u);
    Answer(0, 0);
    EXPECT_EQ(log.Count(engine::LogType::Log, "_list is count 0"), 1);
    EXPECT_TRUE(LoadedAll()) << "an empty page is the last";
    EXPECT_FALSE(Loading());
    // Both moves bring rows in near the end, one from below and one from above, and neither may
    // ask again.
    ShowLastRow(99);
    ShowLastRow(93);
    EXPECT_EQ(requests.size(), 3u);
}

TEST_F(TableInfiniteDataSourceAutoTest, APageMarkedLastEndsPaging) {
    // Also shows that paging is measured from the end of the list: row 15 is near the end of 20
    // elements, though it was far from the end of 50.
    source->LoadFirstAsync();
    Answer(20, 0);
    ShowLastRow(15);
    ASSERT_EQ(requests.size(), 2u);
    Answer(5, 20, true);
    EXPECT_TRUE(LoadedAll());
    EXPECT_EQ(table->GetTableSize(), 25);
    ShowLastRow(24);
    EXPECT_EQ(requests.size(), 2u);
}

// A page that fails, by answering none or by an error, ends its load; the next row that comes into
// view asks again and paging goes on.
TEST_F(TableInfiniteDataSourceAutoTest, AFailedNextPageEndsItsLoadAndALaterRowAsksAgain) {
    // One way for a page to fail: `fail` completes the request, and `logged` is a part of the
    // message that must appear.
    struct Case {
        const char* what;
        std::function<void(Request&)> fail;
        const char* logged;
    };
    const Case cases[] = {
        {"no list",
         [](Request& r) {
             r.answer.SetResult(Page{nullptr, false});
         },
         "_list is null"},
        {"an error",
         [](Request& r) { r.answer.TrySetException(std::make_exception_ptr(std::runtime_error("server down"))); },
         "server down"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one source, so each starts from an empty list and an empty request
        // record; otherwise the counts of 2 and 3 below would not hold.
        source->ClearAllData();
        requests.clear();
        source->LoadFirstAsync();
        Answer(30, 0);
        // The case before ended with row 26 in view. Going back to the top first makes row 25 come
        // into view anew, which is what triggers a request.
        table->ScrollToRow(0);
        world.Step(2);
        ShowLastRow(25);
        ASSERT_EQ(requests.size(), 2u);
        c.fail(requests.back());
        EXPECT_TRUE(log.Contains(c.logged));
        EXPECT_FALSE(Loading());
        EXPECT_FALSE(LoadedAll());
        EXPECT_EQ(table->GetTableSize(), 30);
        // Row 25 is already on screen and does not come in again, so one more row has to scroll in
        // to cause the retry.
        ShowLastRow(26);
        ASSERT_EQ(requests.size(), 3u) << "the retry";
        EXPECT_EQ(requests.back().row, 26);
        Answer(10, 30);
        EXPECT_EQ(table->GetTableSize(), 40);
    }
}

TEST_F(TableInfiniteDataSourceAutoTest, AFailedFirstPageIsRetriedUntilThreeFailuresInARow) {
    source->SetHeadRow("head");
    source->LoadFirstAsync();
    // A page without a list is a failure, unlike a page with an empty list, which counts as
    // loaded.
    requests.back().answer.SetResult(Page{nullptr, false});
    EXPECT_EQ(source->FirstLoadErrorCount(), 1);
    EXPECT_FALSE(Loading());
    EXPECT_EQ(requests.size(), 1u) << "the failed load's own reload starts nothing";
    EXPECT_EQ(table->GetTableSize(), 1) << "an empty list behind the head row";

    // Any row coming into view retries the first page.
    table->ReloadData();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests.back().row, 0);
    requests.back().answer.TrySetException(std::make_exception_ptr(std::runtime_error("offline")));
    EXPECT_EQ(source->FirstLoadErrorCount(), 2) << "an error counts as a failure";
    EXPECT_FALSE(Loading());

    // An explicit call may be the retry as well; failures from rows and from calls go into the
    // same count.
    auto third = source->LoadFirstAsync();
    ASSERT_EQ(requests.size(), 3u);
    requests.back().answer.TrySetException(std::make_exception_ptr(std::runtime_error("offline")));
    EXPECT_TRUE(third.IsFaulted()) << "the error reaches the caller";
    EXPECT_EQ(source->FirstLoadErrorCount(), 3);
    // At three failures both ways of starting a first load are blocked, the direct call and the
    // row coming into view.
    source->LoadFirstAsync();
    table->ReloadData();
    EXPECT_EQ(requests.size(), 3u) << "three failures in a row: no more first loads";
}

TEST_F(TableInfiniteDataSourceAutoTest, AGoodFirstPageResetsTheFailures) {
    // One failure is put on the count first, so the 0 below proves a reset and not just a start
    // value.
    source->LoadFirstAsync();
    requests.back().answer.SetResult(Page{nullptr, false});
    source->LoadFirstAsync();
    Answer(12, 0);
    EXPECT_EQ(source->FirstLoadErrorCount(), 0);
    EXPECT_EQ(table->GetTableSize(), 12);
    source->LoadFirstAsync();
    EXPECT_EQ(requests.size(), 2u) << "a first page has come";
}

TEST_F(TableInfiniteDataSourceAutoTest, AnOvertakenAnswerIsDropped) {
    // First loads may overlap, unlike next pages: the second call starts its own request while the
    // first is open. The load started last wins, even though it is answered first here.
    source->LoadFirstAsync();
    source->LoadFirstAsync();
    ASSERT_EQ(requests.size(), 2u);
    requests[1].answer.SetResult(Page{MakeItems(20, 100), false});
    requests[0].answer.SetResult(Page{MakeItems(20, 0), false});
    EXPECT_EQ(IdOf(source->Table()->Get(0).get()), 100) << "the older answer changes nothing";
    EXPECT_EQ(Drawing(*table->GetRow(0))->shownId, 100);
    EXPECT_FALSE(Loading());
}

TEST_F(TableInfiniteDataSourceAutoTest, AfterTheViewIsDestroyedAPendingPageIsNotApplied) {
    source->LoadFirstAsync();
    Answer(20, 0);
    ShowLastRow(15);
    ASSERT_EQ(requests.size(), 2u);
    // The test gives up its own share of the source and watches it through a weak pointer. The
    // list is held separately so that its count can still be read after the source is gone.
    const std::weak_ptr<Source> kept = source;
    const auto list = source->Table();
    source.reset();
    engine::Destroy(viewObject);
    world.Step();
    ASSERT_FALSE(kept.expired()) << "the pending load keeps the source";
    // The late page must change nothing: the list stays at 20 instead of growing to 30, and
    // completing the load releases the last owner of the source.
    Answer(10, 20);
    EXPECT_EQ(log.Count(engine::LogType::Log, "_list is cancel"), 1);
    EXPECT_EQ(list->Count(), 20);
    EXPECT_TRUE(kept.expired()) << "and lets it go once answered";
}

// The counterpart without a pending load: nothing but the view holds the source, so it goes as
// soon as the view is destroyed.
TEST_F(TableInfiniteDataSourceAutoTest, AViewDestroyedWithItsSourceLetsItGo) {
    source->LoadFirstAsync();
    Answer(20, 0);
    const std::weak_ptr<Source> kept = source;
    source.reset();
    engine::Destroy(viewObject);
    world.Step();
    EXPECT_TRUE(kept.expired());
}

TEST_F(TableInfiniteDataSourceAutoTest, ElementsRepeatingTheCheckColumnAreSkipped) {
    source->SetDuplicationCheckFieldName("name");
    source->LoadFirstAsync();
    Answer(20, 0);
    ShowLastRow(15);
    // Repeats are looked for both in the list and within the page itself. "Item 3" and element 5
    // are already listed, and the second "Fresh" repeats the first one of this page, so of five
    // elements only 20 and 23 are added: 20 + 2 = 22.
    auto page = std::make_shared<Items>();
    page->Add(std::make_shared<Item>(20, "Fresh"));
    page->Add(std::make_shared<Item>(21, "Item 3"));
    page->Add(std::make_shared<Item>(22, "Fresh"));
    page->Add(source->Table()->Get(5));
    page->Add(std::make_shared<Item>(23));
    requests.back().answer.SetResult(Page{page, false});
    ASSERT_EQ(source->Table()->Count(), 22);
    EXPECT_EQ(IdOf(source->Table()->Get(20).get()), 20);
    EXPECT_EQ(IdOf(source->Table()->Get(21).get()), 23);
}

TEST_F(TableInfiniteDataSourceAutoTest, ClearingAfterTheLastPageLetsPagingStartOver) {
    bool loadingNotified = false;
    source->LoadFirstAsync();
    Answer(20, 0, true);
    EXPECT_TRUE(LoadedAll());
    source->IsLoading().Subscribe([&](KesDB::Variable::IVariableReadOnly&) { loadingNotified = true; }, false);
    // Subscribers of the loading flag are told about the clearing although no load is pending at
    // this point.
    source->ClearAllData();
    EXPECT_TRUE(loadingNotified);
    EXPECT_FALSE(LoadedAll());
    EXPECT_FALSE(source->IsLoadedFirst());
    EXPECT_EQ(source->Table()->Count(), 0);
    source->LoadFirstAsync();
    ASSERT_EQ(requests.size(), 2u);
    // The new list holds ids 100 to 119, so the 119 passed to the next request shows that nothing
    // of the old list is left.
    Answer(20, 100);
    table->ScrollToRow(0);
    ShowLastRow(12);
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_EQ(requests.back().lastId, 119);
}

} // namespace
} // namespace table_test::Runtime_TableView_TableInfiniteDataSourceAutoTest
