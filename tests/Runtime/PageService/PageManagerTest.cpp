/*
 * Checks how the page manager stacks the page controllers of several scenes as scenes are entered,
 * replaced and left. Two small scenes are registered with builder functions, and the fixture loads
 * the first and keeps its controller. Entering hides the scene behind and backing out shows it
 * again, while a replaced scene is unloaded. Scene moves are tasks that need frames, so the tests
 * step the world until a move is complete and then compare the journal, the loaded scenes and the
 * controller on top.
 */
#include "TestPage.h"

#include "Runtime/PageService/PageController.h"
#include "Runtime/PageService/PageManager.h"
#include "Runtime/PageService/ScenePage.h"
#include "Runtime/Tween/KesTween.h"
#include "Runtime/Tween/TweenPool.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

namespace Runtime_PageService_PageManagerTest {

using engine::GameObject;
using engine::SceneManager;
using engine::Task;
using KesUtil::PageService::PageController;
using KesUtil::PageService::PageManager;
using KesUtil::PageService::ScenePage;

namespace {

using Strings = std::vector<std::string>;

// At file scope because the scene builders are plain functions without access to the fixture. It
// outlives a single test, so the fixture's constructor clears it.
Strings journal;

// Sets the scene's first page when the scene starts, with a parameter of its own.
struct BasePage : engine::Component {
    engine::Ref<PageController> controller;
    TestPage* page = nullptr;
    // "own" is the parameter used without a hand-over; one passed along by a scene move takes its
    // place.
    void Start() override { controller->SetBasePage(page, std::string("own")); }
};

// A scene's root "Controller" + prefix with its page controller and, below it, "Pages" + prefix
// with the two pages; a second root "Backdrop" + prefix.
template <class First, class Second> void BuildPageScene(const std::string& prefix) {
    GameObject* holder = GameObject::Create("Controller" + prefix);
    GameObject* pages = GameObject::Create("Pages" + prefix, holder->transform());
    auto* first = GameObject::Create(prefix + "Main", pages->transform())->AddComponent<First>();
    auto* second = GameObject::Create(prefix + "Next", pages->transform())->AddComponent<Second>();
    // Places the second page after the first when the pages are initialised.
    second->order = 1;
    for (TestPage* page : {static_cast<TestPage*>(first), static_cast<TestPage*>(second)})
        page->journal = &journal;
    auto* controller = holder->AddComponent<PageController>();
    controller->pageParent = pages->transform();
    auto* base = holder->AddComponent<BasePage>();
    base->controller = controller;
    base->page = first;
    // A root apart from the controller's, so the tests can tell that a scene is hidden with its
    // other roots and not just with the controller.
    GameObject::Create("Backdrop" + prefix);
}

// Scene "PageTest.A" holds pages AMain (a PageA) and ANext (a PageB); "PageTest.B" holds BMain (a
// PageC) and BNext (a PageD).
class PageManagerTest : public testing::Test {
protected:
    PageManagerTest() {
        engine::Debug::SetEcho(false);
        // Registering stores the builder; the objects are made when the scene is loaded.
        SceneManager::RegisterScene("PageTest.A", [](engine::Scene&) { BuildPageScene<PageA, PageB>("A"); });
        SceneManager::RegisterScene("PageTest.B", [](engine::Scene&) { BuildPageScene<PageC, PageD>("B"); });
        SceneManager::LoadScene("PageTest.A");
        // The frames let the scene load and BasePage start, so the controller is on top with its
        // base page when it is read below.
        world.Step(2);
        a = manager().CurrentController();
        journal.clear();
    }
    ~PageManagerTest() override { engine::Debug::SetEcho(true); }

    static PageManager& manager() { return *PageManager::Instance(); }

    // Steps the world until the task completes, up to the limit of 30, and reports a failure if it
    // does not. Result then hands over the value or rethrows the task's exception.
    template <class T> T Finish(const Task<T>& task) {
        EXPECT_TRUE(world.StepUntil([&] { return task.IsCompleted(); }, 30));
        return task.Result();
    }

    // A's next page and then scene B in front of it, with B's next page open.
    void EnterB() {
        a->Enter<PageB>();
        Finish(a->SceneEnterAsync("PageTest.B", std::string("p")));
        b = manager().CurrentController();
        b->Enter<PageD>();
        journal.clear();
    }

    // Find passes over inactive objects, so a hidden scene counts as not shown although it is
    // still loaded. Loaded below asks the other question.
    static bool Shown(const char* root) { return GameObject::Find(root) != nullptr; }
    static bool Loaded(const char* scene) { return SceneManager::GetSceneByName(scene).IsValid(); }
    static bool PoolIsDefault(PageController* controller) {
        return KesUtil::Tween::KesTween::IsCurrentDefaultPool(controller->GetComponent<KesUtil::Tween::TweenPool>());
    }

    engine::test::TestWorld world;
    PageController* a = nullptr;
    PageController* b = nullptr;
};

TEST_F(PageManagerTest, TheFirstSceneHasItsControllerOnTop) {
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->SceneName(), "PageTest.A");
    EXPECT_EQ(TestPage::Label(a->CurrentPage()), "AMain");
    EXPECT_EQ(PageManager::Instance()->gameObject()->name, "PageManager");
}

TEST_F(PageManagerTest, EnteringASceneHidesTheOneBehindAndHandsOverTheParameter) {
    a->Enter<PageB>();
    journal.clear();
    const Task<engine::AsyncOperation*> entering = a->SceneEnterAsync("PageTest.B", std::string("p"));
    // Checked before a frame is stepped: the roots are hidden by the call itself, not once the new
    // scene has loaded.
    EXPECT_FALSE(Shown("ControllerA")) << "hidden at once";
    EXPECT_FALSE(Shown("BackdropA"));
    engine::AsyncOperation* load = Finish(entering);
    // The task's result is the load operation, already done when the task completes.
    ASSERT_NE(load, nullptr);
    EXPECT_TRUE(load->isDone());

    PageController* front = manager().CurrentController();
    ASSERT_NE(front, a);
    EXPECT_EQ(front->SceneName(), "PageTest.B");
    // BMain gets "p" and not the "own" that BasePage passes. It is opened from none, as its
    // controller had no page before it.
    EXPECT_EQ(journal,
              (Strings{"initialize BMain", "initialize BNext", "BMain opened from none with p", "BMain shown"}))
        << "the base page gets the hand-over, and the covered pages hear nothing";
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "PageTest.B");
    EXPECT_TRUE(PoolIsDefault(front));
    // The hand-over can be taken once, so a second pop finds nothing.
    EXPECT_FALSE(manager().PopSceneTransitionParameter().has_value()) << "taken by the new controller";
}

TEST_F(PageManagerTest, BackingOutOfASceneUnloadsItAndShowsTheOneBelow) {
    struct Case {
        const char* what;
        std::any openParam;
        Strings returning;
    };
    const Case cases[] = {
        {"without an open parameter the page below is not told", {}, {}},
        {"with one it is told it is current again",
         std::string("q"),
         {"ANext opened from scene PageTest.B/PageD with q", "ANext shown"}},
    };
    for (const Case& c : cases) {
        EnterB();
        // The first argument goes to the page that becomes current again, the second to the page
        // being closed.
        const Task<void> back = b->SceneBackAsync(c.openParam, std::string("c"));
        Finish(back);
        // BNext is told it closes to a marker naming the scene below and the type of its current
        // page, PageB. BMain gets no "closed" notice and is just deinitialised with its scene.
        Strings expected{"BNext closed to scene PageTest.A/PageB with c", "BNext hidden", "deinitialize BMain",
                         "deinitialize BNext"};
        expected.insert(expected.end(), c.returning.begin(), c.returning.end());
        EXPECT_EQ(journal, expected) << c.what;
        EXPECT_FALSE(Loaded("PageTest.B")) << c.what;
        EXPECT_TRUE(Shown("ControllerA") && Shown("BackdropA")) << c.what;
        EXPECT_EQ(SceneManager::GetActiveScene().name(), "PageTest.A") << c.what;
        EXPECT_EQ(manager().CurrentController(), a) << c.what;
        EXPECT_TRUE(PoolIsDefault(a)) << c.what << ": the returning scene's pool is the default again";
        // Returns from ANext to AMain, so EnterB starts the next case from the same stack.
        a->Back(KesUtil::PageService::PageTransition::Sequance);
        journal.clear();
    }
}

TEST_F(PageManagerTest, AFailingCloseEndsTheBackMoveBeforeAnythingIsUnloaded) {
    EnterB();
    // The current page is BNext, the page that the scene move has to close first.
    static_cast<TestPage*>(b->CurrentPage())->failClose = true;
    const Task<void> back = b->SceneBackAsync();
    world.Step(3);
    EXPECT_TRUE(back.IsFaulted());
    EXPECT_TRUE(Loaded("PageTest.B"));
    // The controller is taken off the stack before its page closes, so the failure leaves scene B
    // loaded while A's controller is on top.
    EXPECT_EQ(manager().CurrentController(), a) << "the leaving controller has left the stack";
}

TEST_F(PageManagerTest, ReplacingASceneKeepsItVisibleUntilTheNewOneHasLoaded) {
    const Task<engine::AsyncOperation*> replacing = a->SceneReplaceAsync("PageTest.B", std::string("r"));
    // Unlike entering, replacing does not hide the old scene at the call.
    EXPECT_TRUE(Shown("ControllerA"));
    world.Step();
    EXPECT_TRUE(Shown("ControllerA")) << "still there while the new scene loads";
    Finish(replacing);
    EXPECT_FALSE(Loaded("PageTest.A"));
    PageController* front = manager().CurrentController();
    ASSERT_NE(front, nullptr);
    EXPECT_EQ(front->SceneName(), "PageTest.B");
    // BMain is opened and shown before the old pages are deinitialised, so the new scene is ready
    // when the old one goes. AMain gets no "closed" notice.
    EXPECT_EQ(journal, (Strings{"initialize BMain", "initialize BNext", "BMain opened from none with r", "BMain shown",
                                "deinitialize AMain", "deinitialize ANext"}));
    // The replaced controller has left the stack and this one stands alone. The move is refused
    // through its task, and the stack stays as it was.
    const Task<void> back = front->SceneBackAsync();
    EXPECT_TRUE(back.IsFaulted()) << "nothing to go back to";
    EXPECT_EQ(manager().CurrentController(), front);
}

TEST_F(PageManagerTest, AScenePageOnlyNamesItsScene) {
    // A marker stands in for a page of another scene and carries just the scene's name and a page
    // type. The page operations below have nothing to act on and throw a logic_error.
    ScenePage marker("PageTest.A", typeid(PageB));
    EXPECT_EQ(marker.SceneName, "PageTest.A");
    EXPECT_EQ(marker.LastPageType, std::type_index(typeid(PageB)));
    EXPECT_THROW(marker.InitializeOrder(), std::logic_error);
    EXPECT_THROW(marker.PageController(), std::logic_error);
    EXPECT_THROW(marker.SetPageController(nullptr), std::logic_error);
    EXPECT_THROW(marker.InitializePage(), std::logic_error);
    EXPECT_THROW(marker.DeinitializePage(), std::logic_error);
    EXPECT_THROW(marker.OnOpenedPage(nullptr, {}), std::logic_error);
    EXPECT_THROW(marker.OnClosedPage(nullptr, {}), std::logic_error);
    EXPECT_THROW(marker.OnClickBackButton(), std::logic_error);
}

TEST_F(PageManagerTest, LogSceneListsTheScenesFromTheFront) {
    EnterB();
    engine::LogCapture log;
    manager().LogScene();
    Strings lines;
    for (const engine::LogCapture::Entry& entry : log.Entries())
        lines.push_back(entry.message);
    // The scenes are listed by name from the front one, PageTest.B, to the one hidden behind it,
    // between a start line and a finish line.
    EXPECT_EQ(lines,
              (Strings{"[PageManager] LogPage - start", "PageTest.B", "PageTest.A", "[PageManager] LogPage - finish"}));
}

} // namespace

} // namespace Runtime_PageService_PageManagerTest
