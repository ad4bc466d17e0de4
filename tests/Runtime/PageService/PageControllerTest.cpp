/*
 * Drives a page controller through its moves and checks the page stack, what the pages are told
 * and when a move counts as finished. Pages write their notices to a journal shared through the
 * fixture, so one list shows the order across pages. Gates held by the tests keep a page's opening
 * or closing task unfinished, which makes the waiting rules visible. Tests start from Build, which
 * registers the pages, or from Based, which also sets A as the base page and empties the journal.
 */
#include "TestPage.h"

#include "Runtime/PageService/PageController.h"
#include "Runtime/Tween/KesTween.h"
#include "Runtime/Tween/Tween.h"
#include "Runtime/Tween/TweenPool.h"
#include "Runtime/Tween/TweenTracker.h"
#include "engine/core/Debug.h"
#include "engine/core/Object.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace Runtime_PageService_PageControllerTest {

using engine::GameObject;
using engine::LogCapture;
using engine::LogType;
using engine::Task;
using engine::TaskCompletionSource;
using KesUtil::PageService::PageController;
using KesUtil::PageService::PageTransition;

namespace {

using Strings = std::vector<std::string>;

// A controller over pages A (order 2), B (1), a hidden C (3), E (4, a kind of A) and a second A
// ("A2", order 0) that loses to the first.
struct Pages {
    PageController* controller = nullptr;
    PageA* a = nullptr;
    PageB* b = nullptr;
    PageC* c = nullptr;
    PageE* e = nullptr;
    PageA* a2 = nullptr;
};

class PageControllerTest : public testing::Test {
protected:
    // Several tests provoke error logs on purpose; the destructor restores the static setting for
    // the tests that follow.
    PageControllerTest() { engine::Debug::SetEcho(false); }
    ~PageControllerTest() override { engine::Debug::SetEcho(true); }

    template <class T> T* AddPage(const std::string& name, int order, engine::Transform* parent) {
        T* page = GameObject::Create(name, parent)->AddComponent<T>();
        // Set before the controller wakes up, because initialising the page already writes to the
        // journal.
        page->journal = &journal;
        page->order = order;
        return page;
    }

    Pages Build() {
        Pages pages;
        GameObject* root = GameObject::Create("Pages");
        pages.a = AddPage<PageA>("A", 2, root->transform());
        pages.b = AddPage<PageB>("B", 1, root->transform());
        GameObject* hidden = GameObject::Create("Hidden", root->transform());
        // C sits below an inactive object to show that the controller also registers pages that
        // are not active.
        hidden->SetActive(false);
        pages.c = AddPage<PageC>("C", 3, hidden->transform());
        pages.e = AddPage<PageE>("E", 4, root->transform());
        pages.a2 = AddPage<PageA>("A2", 0, root->transform());
        GameObject* holder = GameObject::Create("Controller");
        // The holder stays inactive until pageParent is set. Activating it then wakes a controller
        // that knows where its pages are, and registration happens at once, without a frame
        // passing.
        holder->SetActive(false);
        pages.controller = holder->AddComponent<PageController>();
        pages.controller->pageParent = root->transform();
        holder->SetActive(true);
        return pages;
    }

    // A built controller with A as its base page and a clean journal.
    Pages Based() {
        Pages pages = Build();
        pages.controller->SetBasePage(pages.a);
        journal.clear();
        return pages;
    }

    // One frame sees the key go down and the next sees it released, so a following call counts as
    // a fresh press.
    void PressBack() {
        engine::Input::script()->KeyDown(engine::KeyCode::Escape);
        world.Step();
        engine::Input::script()->KeyUp(engine::KeyCode::Escape);
        world.Step();
    }

    static std::string Current(const PageController& controller) { return TestPage::Label(controller.CurrentPage()); }

    engine::test::TestWorld world;
    Strings journal;
};

// Result rethrows the exception of a faulted task, whose message is returned. A task that
// succeeded gives an empty string, so comparing with an expected message also catches a move that
// should have failed.
std::string FailureOf(const Task<void>& task) {
    try {
        task.Result();
    } catch (const std::exception& error) {
        return error.what();
    }
    return "";
}

TEST_F(PageControllerTest, PagesAreInitialisedInTheirOrderAndTheFirstOfATypeWins) {
    const Pages pages = Build();
    // Initialising follows the order values 1, 2, 3, 4, not the order of creation. A2 has order 0
    // and still loses to A, so which page of a type wins is settled by the place below the parent
    // and not by the order value.
    EXPECT_EQ(journal, (Strings{"initialize B", "initialize A", "initialize C", "initialize E"}));
    for (TestPage* page : std::initializer_list<TestPage*>{pages.a, pages.b, pages.c, pages.e})
        EXPECT_EQ(page->controller, pages.controller) << page->name();
    // The losing duplicate gets no controller and no initialise notice.
    EXPECT_EQ(pages.a2->controller, nullptr);
    // Registering pages puts none of them on the stack; that takes SetBasePage.
    EXPECT_EQ(pages.controller->CurrentPage(), nullptr);
}

TEST_F(PageControllerTest, MovesChangeTheStackAndTellThePages) {
    struct Case {
        const char* what;
        std::function<void(PageController&)> moves;
        // The complete journal after the moves, so an additional notice fails the case just as a
        // missing one does.
        Strings journal;
        const char* current;
        bool failureLogged = false;
    };
    const std::string p = "p";
    const Case cases[] = {
        {"enter pushes over the current page, which is told nothing",
         [&](PageController& c) { c.Enter<PageB>(p); },
         {"B opened from A with p", "B shown"},
         "B"},
        {"a page already on the stack is pushed and opened again",
         [&](PageController& c) {
             // The stack grows from A to A, B, A with the same page object in it twice. Back
             // removes the upper A and leaves A, B.
             c.Enter<PageB>();
             c.Enter<PageA>();
             c.Back(PageTransition::Sequance);
         },
         {"B opened from A", "B shown", "A opened from B", "A shown", "A closed to B", "A hidden", "B opened from A",
          "B shown"},
         "B"},
        {"change keeps the page beneath, and back tells it it is current again",
         [&](PageController& c) {
             // The first string goes to the opening page and the second to the closing one. Unlike
             // Enter, Change closes and hides A, but A stays on the stack, so Back can return to
             // it.
             c.Change<PageB>(PageTransition::Sequance, std::string("o"), std::string("c"));
             c.Back(PageTransition::Spawn);
         },
         {"A closed to B with c", "A hidden", "B opened from A with o", "B shown", "B closed to A", "B hidden",
          "A opened from B", "A shown"},
         "A"},
        {"replace pops the current page first",
         [&](PageController& c) {
             // The stack goes from A, B to A, C. B is gone, so Back leads from C to A.
             c.Enter<PageB>();
             c.Replace<PageC>();
             c.Back(PageTransition::Sequance);
         },
         {"B opened from A", "B shown", "B closed to C", "B hidden", "C opened from B", "C shown", "C closed to A",
          "C hidden", "A opened from C", "A shown"},
         "A"},
        {"close leaves the page below current without telling it",
         [&](PageController& c) {
             // The parameter goes to the closing page. A becomes current but gets no "opened"
             // notice, which is how Close differs from Back.
             c.Enter<PageB>();
             c.Close(std::string("x"));
         },
         {"B opened from A", "B shown", "B closed to A with x", "B hidden"},
         "A"},
        {"back to the page right below closes exactly one page",
         [&](PageController& c) {
             // With A directly below B the move has the same effect as a single Back, and the
             // parameter reaches A.
             c.Enter<PageB>();
             c.BackTo<PageA>(PageTransition::Sequance, std::string("o"));
         },
         {"B opened from A", "B shown", "B closed to A", "B hidden", "A opened from B with o", "A shown"},
         "A"},
        {"back to closes every page above the target",
         [&](PageController& c) {
             // From A, B, C the pages close one by one, top first. A is told it was opened from B,
             // the last page closed, not from C, where the move began.
             c.Enter<PageB>();
             c.Enter<PageC>();
             c.BackTo<PageA>(PageTransition::Sequance);
         },
         {"B opened from A", "B shown", "C opened from B", "C shown", "C closed to B", "C hidden", "B closed to A",
          "B hidden", "A opened from B", "A shown"},
         "A"},
        {"back to stops at a page of a derived type",
         [&](PageController& c) {
             // E is a kind of A, so the search from the top of A, E, C stops at E, and the base
             // page A stays beneath it.
             c.Enter<PageE>();
             c.Enter<PageC>();
             c.BackTo<PageA>(PageTransition::Spawn);
         },
         {"E opened from A", "E shown", "C opened from E", "C shown", "C closed to E", "C hidden", "E opened from C",
          "E shown"},
         "E"},
        {"back to a type not below closes down to the base page",
         [&](PageController& c) {
             // D is not on the stack, so C and B are closed and the search ends at the base page.
             // A becomes current without an "opened" notice, and the failure is logged once.
             c.Enter<PageB>();
             c.Enter<PageC>();
             c.BackTo<PageD>(PageTransition::Sequance);
         },
         {"B opened from A", "B shown", "C opened from B", "C shown", "C closed to B", "C hidden", "B closed to A",
          "B hidden"},
         "A",
         true},
    };
    for (const Case& c : cases) {
        // A new controller with new pages for each case, so no stack carries over from the one
        // before.
        const Pages pages = Based();
        LogCapture log;
        c.moves(*pages.controller);
        EXPECT_EQ(journal, c.journal) << c.what;
        EXPECT_EQ(Current(*pages.controller), c.current) << c.what;
        // No frame is stepped: without gates the page tasks finish at once, and so does the whole
        // move.
        EXPECT_FALSE(pages.controller->IsInTransition()) << c.what;
        EXPECT_EQ(log.Count(LogType::Error, "[PageManager] BackToAsync is Fail"), c.failureLogged ? 1 : 0) << c.what;
    }
}

TEST_F(PageControllerTest, AwaitingAMoveResumesOnceThePageIsShown) {
    const Pages pages = Based();
    TaskCompletionSource<> gate;
    // The page gets a copy of the source that shares its state, so completing gate below ends the
    // page's opening.
    pages.b->openGate = gate;
    // The lambda is kept in a named variable because a coroutine lambda reaches its captures
    // through the lambda object, which must live until the coroutine has finished.
    const auto script = [&]() -> Task<void> {
        co_await pages.controller->EnterAsync<PageB>();
        journal.push_back("entered");
    };
    const Task<void> running = script();
    EXPECT_EQ(Current(*pages.controller), "B") << "the stack changes before anything is awaited";
    EXPECT_TRUE(pages.controller->IsInTransition());
    // Frames alone must not finish the move; it depends on the gate.
    world.Step(3);
    EXPECT_EQ(journal, Strings{"B opened from A"});
    gate.SetResult();
    // SetResult resumes the waiting code directly: the page is shown and the awaiting script goes
    // on before the call returns, with no frame in between.
    EXPECT_EQ(journal, (Strings{"B opened from A", "B shown", "entered"}));
    EXPECT_TRUE(running.IsSucceeded());
    EXPECT_FALSE(pages.controller->IsInTransition());
}

TEST_F(PageControllerTest, TheTransitionAwaitsTheClosingAndOpeningTasksAsItsKindSays) {
    // The values also index the gates array below: Close is 0 and Open is 1.
    enum Gate { Close, Open };
    struct Case {
        const char* what;
        PageTransition transition;
        std::vector<Gate> gated;
        bool failClose;
        // The gates opened in turn, and after how many of them the move is done.
        std::vector<Gate> releases;
        // A value of 0 means the move is done before a gate is opened; 2 means the first gate
        // alone must not finish it.
        int doneAfter;
    };
    const Case cases[] = {
        {"a sequence waits for the close", PageTransition::Sequance, {Close}, false, {Close}, 1},
        {"a sequence waits for both, whichever ends first",
         PageTransition::Sequance,
         {Close, Open},
         false,
         {Open, Close},
         2},
        {"a spawn with the close done waits for the open", PageTransition::Spawn, {Open}, false, {Open}, 1},
        {"a spawn waits for both", PageTransition::Spawn, {Close, Open}, false, {Close, Open}, 2},
        {"a sequence whose close fails ends at once", PageTransition::Sequance, {Open}, true, {Open}, 0},
        {"a spawn whose close fails still waits for the open", PageTransition::Spawn, {Open}, true, {Open}, 1},
    };
    for (const Case& c : cases) {
        const Pages pages = Based();
        TaskCompletionSource<> gates[2];
        // Close holds back A, the page being left, and Open holds back B, the page being entered.
        // A page without a gate finishes at once.
        for (Gate gate : c.gated)
            (gate == Close ? pages.a->closeGate : pages.b->openGate) = gates[gate];
        pages.a->failClose = c.failClose;
        const Task<void> move = pages.controller->ChangeAsync<PageB>(c.transition);
        EXPECT_EQ(std::count(journal.begin(), journal.end(), "B opened from A"), 1)
            << c.what << ": both tasks start at once";
        // Runs one time more than there are releases, to check the state before the first gate
        // opens and after each one. With releases Open, Close and doneAfter 2, the move is
        // unfinished at 0 and 1 and done at 2.
        for (int released = 0; released <= static_cast<int>(c.releases.size()); ++released) {
            EXPECT_EQ(move.IsCompleted(), released >= c.doneAfter) << c.what << " after " << released;
            EXPECT_EQ(pages.controller->IsInTransition(), !move.IsCompleted()) << c.what;
            // The last round has no gate left to open, so the index must be guarded.
            if (released < static_cast<int>(c.releases.size())) gates[c.releases[released]].SetResult();
        }
        // A failed close faults the move under both kinds. They differ in when: the sequence ends
        // without waiting for B's gate, the spawn first waits until B has opened.
        EXPECT_EQ(move.IsFaulted(), c.failClose) << c.what;
        if (c.failClose) {
            EXPECT_EQ(FailureOf(move), "A failed to close") << c.what;
        }
        // B is current even after a failed close, since the stack has changed before the tasks are
        // awaited.
        EXPECT_EQ(Current(*pages.controller), "B") << c.what;
    }
}

TEST_F(PageControllerTest, TheBackKeyGoesToTheCurrentPageOnlyWhenItMay) {
    // This controller never gets a base page, so its stack stays empty for the last case.
    const Pages empty = Build();
    const Pages pages = Based();
    // Only the controller under test takes the back key.
    empty.controller->gameObject()->SetActive(false);
    TaskCompletionSource<> opening, longBack;
    struct Case {
        const char* what;
        std::function<void()> before;
        Strings journal;
    };
    // The cases form one sequence and must stay in this order: each starts from the state the
    // previous one left, such as the unfinished back task or the switched-off key.
    const Case cases[] = {
        {"the current page gets it", [] {}, {"A back"}},
        {"a back task that goes on", [&] { pages.a->backGate = longBack; }, {"A back"}},
        {"does not hold back the next press", [] {}, {"A back"}},
        {"nothing while switched off", [&] { pages.controller->SetActiveBackKey(false); }, {}},
        {"again once switched on", [&] { pages.controller->SetActiveBackKey(true); }, {"A back"}},
        {"nothing during a transition",
         [&] {
             // B's opening hangs on the gate, so the controller stays in its transition during the
             // press. The journal is cleared to drop B's "opened" entry and leave just what the
             // press causes.
             pages.b->openGate = opening;
             pages.controller->Enter<PageB>();
             journal.clear();
         },
         {}},
        {"the page shown gets it",
         [&] {
             // Ends the transition, and the clear drops the "shown" entry that follows from it.
             opening.SetResult();
             journal.clear();
         },
         {"B back"}},
        {"nothing with an empty stack",
         [&] {
             // Swaps the two controllers, so the press reaches the one without pages on its stack.
             pages.controller->gameObject()->SetActive(false);
             empty.controller->gameObject()->SetActive(true);
         },
         {}},
    };
    for (const Case& c : cases) {
        c.before();
        PressBack();
        // The exchange hands over the entries and leaves an empty journal for the next case.
        EXPECT_EQ(std::exchange(journal, {}), c.journal) << c.what;
    }
}

TEST_F(PageControllerTest, FailedMovesReportTheirErrorAndLeaveTheControllerUsable) {
    const Pages pages = Based();
    struct Case {
        const char* what;
        std::function<Task<void>()> move;
        const char* failure;
    };
    // Build creates no PageD, so the first three moves fail at the lookup of the type. The other
    // three fail because A is the only page on the stack. The messages are compared letter for
    // letter.
    const Case cases[] = {
        {"an unregistered page", [&] { return pages.controller->EnterAsync<PageD>(); },
         "[PageManager] PageD is not resistered"},
        {"an unregistered change", [&] { return pages.controller->ChangeAsync<PageD>(); },
         "[PageManager] PageD is not resistered"},
        {"an unregistered replace", [&] { return pages.controller->ReplaceAsync<PageD>(); },
         "[PageManager] PageD is not resistered"},
        {"close on the base page", [&] { return pages.controller->CloseAsync(); },
         "[PageController] CloseAsync needs a page below the current one"},
        {"back on the base page", [&] { return pages.controller->BackAsync(PageTransition::Sequance); },
         "[PageController] BackAsync needs a page below the current one"},
        {"back to on the base page", [&] { return pages.controller->BackToAsync<PageA>(PageTransition::Sequance); },
         "[PageController] BackToAsync needs a page below the current one"},
    };
    for (const Case& c : cases) {
        const Task<void> move = c.move();
        // A refused move reports through its task and does not throw at the call, and the task is
        // already faulted when it is returned.
        ASSERT_TRUE(move.IsFaulted()) << c.what;
        EXPECT_EQ(FailureOf(move), c.failure) << c.what;
        EXPECT_EQ(Current(*pages.controller), "A") << c.what << " leaves the stack as it was";
        EXPECT_TRUE(journal.empty()) << c.what;
    }
    // Registering and setting the base page are plain calls without a task, so they throw
    // directly: A2 is a second PageA, and a base page is already set.
    EXPECT_THROW(pages.controller->Register(pages.a2), std::runtime_error);
    EXPECT_THROW(pages.controller->SetBasePage(pages.b), std::runtime_error);

    pages.b->failOpen = true;
    const Task<void> failing = pages.controller->EnterAsync<PageB>();
    EXPECT_EQ(FailureOf(failing), "B failed to open");
    EXPECT_FALSE(pages.controller->IsInTransition());
    // The stack changed before the opening failed, so B stays current. The transition has ended
    // all the same, and the Back below can return to A.
    EXPECT_EQ(Current(*pages.controller), "B");
    pages.b->failOpen = false;
    EXPECT_TRUE(pages.controller->BackAsync(PageTransition::Sequance).IsSucceeded());
    EXPECT_EQ(Current(*pages.controller), "A");
}

TEST_F(PageControllerTest, RegistrationErrorsNameTheType) {
    const Pages pages = Build();
    // Caught by hand because the message is checked too, with ADD_FAILURE covering the path where
    // nothing is thrown.
    try {
        pages.controller->Register(pages.a2);
        ADD_FAILURE() << "a second PageA was registered";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "[PageManager] PageA is already registered");
    }
    pages.controller->SetBasePage(pages.a);
    try {
        pages.controller->SetBasePage(pages.a);
        ADD_FAILURE() << "a second base page was set";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "[PageManager] already set base");
    }
    // Unregistering frees the type for A2 but does not take A off the stack, so the Enter below
    // finds A2 and opens it from A.
    pages.controller->Unregister(pages.a);
    pages.controller->Register(pages.a2);
    journal.clear();
    pages.controller->Enter<PageA>();
    EXPECT_EQ(journal, (Strings{"A2 opened from A", "A2 shown"}));
}

TEST_F(PageControllerTest, TheControllerOwnsTheDefaultTweenPoolUntilItGoes) {
    const Pages pages = Based();
    auto* pool = pages.controller->GetComponent<KesUtil::Tween::TweenPool>();
    ASSERT_NE(pool, nullptr);
    EXPECT_TRUE(KesUtil::Tween::KesTween::IsCurrentDefaultPool(pool));
    // The delay has to be still running after one frame; otherwise the completion seen after the
    // destruction would prove nothing.
    KesUtil::Tween::TweenTracker tracker(&KesUtil::Tween::KesTween::Delay(10));
    world.Step();
    ASSERT_FALSE(tracker.IsComplete());

    engine::Destroy(pages.controller->gameObject());
    // The destruction takes effect during this step, which cancels the pool's tweens and
    // deinitialises the pages.
    world.Step();
    EXPECT_TRUE(tracker.IsComplete()) << "its tweens are cancelled";
    EXPECT_FALSE(KesUtil::Tween::KesTween::IsCurrentDefaultPool(pool));
    // The pages go in the order in which they were initialised. A2 is absent because it was never
    // registered.
    EXPECT_EQ(journal, (Strings{"deinitialize B", "deinitialize A", "deinitialize C", "deinitialize E"}));
}

TEST_F(PageControllerTest, LogPageListsThePagesFromTheTop) {
    const Pages pages = Based();
    pages.controller->Enter<PageB>();
    LogCapture log;
    pages.controller->LogPage();
    Strings lines;
    for (const LogCapture::Entry& entry : log.Entries())
        lines.push_back(entry.message);
    // Pages are listed by type name, the current page first and the base page last, between a
    // start line and a finish line.
    EXPECT_EQ(lines,
              (Strings{"[PageController] LogPage - start", "PageB", "PageA", "[PageController] LogPage - finish"}));
}

} // namespace

} // namespace Runtime_PageService_PageControllerTest
