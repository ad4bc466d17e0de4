/*
 * Drives the flow through enter, back, replace, scene loads and the back key, with screens that
 * write each hook call into a journal. The tests compare that journal, the current screen, the
 * active objects and the log with what a move should produce. A screen's `closeResult` decides
 * whether a close ends within the call or stays open until its stored `finish` is called, and most
 * of the busy-state tests rest on that. Hooks set on a screen stay set, so tests that reuse a
 * screen reset them first.
 */
#include "FlowScreen.h"

#include "Runtime/ClassInitializer/ClassInitializer.h"
#include "Runtime/ClassInitializer/IClassInitializerObject.h"
#include "engine/core/Object.h"
#include "engine/core/SceneManager.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace Runtime_UIFlow_UIFlowTest {

using engine::GameObject;
using engine::LogCapture;
using engine::LogType;
using KesUtil::UIFlow::CloseMode;
using KesUtil::UIFlow::IUIFlowObject;
using KesUtil::UIFlow::OnCloseUIResult;
using KesUtil::UIFlow::OpenMode;
using KesUtil::UIFlow::UIFlow;

namespace {

using Strings = std::vector<std::string>;

class UIFlowTest : public FlowTest {
protected:
    // Iterates by reference, so the element's address gives its index and thus its name: index 0
    // is "A", index 2 is "C". The screens start hidden, which makes every later activation the
    // work of the flow.
    UIFlowTest() {
        for (FlowScreen*& screen : screens) {
            screen = Screen(std::string(1, static_cast<char>('A' + (&screen - screens))));
            screen->gameObject()->SetActive(false);
        }
    }

    // Gives "none" when the stack is empty, the word the expected values below use.
    std::string Current() const { return FlowScreen::Label(flow.CurrentUI()); }

    // Joins names in array order, not stack order, so "AB" says nothing about which one is on top.
    // It looks only at the three fixture screens.
    std::string Active() const {
        std::string active;
        for (const FlowScreen* screen : screens) {
            if (screen->gameObject()->activeSelf()) active += screen->name();
        }
        return active;
    }

    // The names below are references to these slots. They are bound while the slots are still null
    // and see the screens once the constructor body fills them in.
    FlowScreen* screens[3] = {};
    FlowScreen*& A = screens[0];
    FlowScreen*& B = screens[1];
    FlowScreen*& C = screens[2];
};

TEST_F(UIFlowTest, MovesOverThreeScreensCallTheHooksInOrder) {
    const std::string p = "p";
    // `journal` is the complete list of hook calls in order, so an extra call fails a case just as
    // a missing one does.
    struct Case {
        const char* what;
        std::function<void()> moves;
        Strings journal;
        const char* current;
        const char* active;
    };
    const Case cases[] = {
        {"the first enter opens at once whatever the mode",
         [&] { flow.Enter(A, OpenMode::Overlap, p); },
         {"A opened from none with p"},
         "A",
         "A"},
        {"a change closes the screen below and keeps it on the stack",
         [&] {
             // The parameter of the second enter goes to both hooks: the close of A and the
             // opening of B.
             flow.Enter(A, OpenMode::Change);
             flow.Enter(B, OpenMode::Change, p);
         },
         {"A opened from none", "A closed to B with p", "B opened from A with p"},
         "B",
         "B"},
        {"an overlap leaves the screen below open and is not a close",
         [&] {
             // The overlapped screen gets no close call, so the journal has no "A closed" entry
             // and both stay active.
             flow.Enter(A, OpenMode::Change);
             flow.Enter(B, OpenMode::Overlap);
         },
         {"A opened from none", "B opened from A"},
         "B",
         "AB"},
        {"back over a change reactivates the screen below with its own parameter",
         [&] {
             // Each stack entry keeps the parameter it was entered with: A reopens with "a", while
             // "x" reaches only the close hook of B.
             flow.Enter(A, OpenMode::Change, std::string("a"));
             flow.Enter(B, OpenMode::Change, std::string("b"));
             flow.Back(CloseMode::Disable, std::string("x"));
         },
         {"A opened from none with a", "A closed to B with b", "B opened from A with b", "B closed to A with x",
          "A opened from B with a"},
         "A",
         "A"},
        {"back over an overlap tells the screen below but does not reactivate it",
         [&] {
             flow.Enter(A, OpenMode::Change);
             flow.Enter(B, OpenMode::Overlap);
             // Hidden by hand, so that an activation by the flow would show. The empty active list
             // proves that only the hook was called.
             A->gameObject()->SetActive(false);
             flow.Back(CloseMode::Disable);
         },
         {"A opened from none", "B opened from A", "B closed to A", "A opened from B"},
         "A",
         ""},
        {"back on the only screen empties the stack and reopens nothing",
         [&] {
             flow.Enter(A, OpenMode::Change);
             flow.Back(CloseMode::Disable);
         },
         {"A opened from none", "A closed to none"},
         "none",
         ""},
        {"entering a screen already on the stack pushes it again",
         [&] {
             // The stack becomes A, B, A. The first back pops the upper A but leaves its object
             // active because of the close mode; the second hides B and reopens the lower A.
             flow.Enter(A, OpenMode::Change);
             flow.Enter(B, OpenMode::Change);
             flow.Enter(A, OpenMode::Overlap);
             flow.Back(CloseMode::None);
             flow.Back(CloseMode::Disable);
         },
         {"A opened from none", "A closed to B", "B opened from A", "A opened from B", "A closed to B",
          "B opened from A", "B closed to A", "A opened from B"},
         "A",
         "A"},
        {"open, overlap, back and replace over three screens",
         [&] {
             flow.Enter(A, OpenMode::Change);
             flow.Enter(B, OpenMode::Change);
             flow.Enter(C, OpenMode::Overlap, p);
             flow.Back(CloseMode::Disable);
             // Replaces B, so the stack goes from A, B to A, C. The open parameter "o" reaches C
             // and the close parameter "c" reaches B, and the next back lands on A.
             flow.Replace(C, OpenMode::Change, CloseMode::Disable, std::string("o"), std::string("c"));
             flow.Back(CloseMode::Disable);
         },
         {"A opened from none", "A closed to B", "B opened from A", "C opened from B with p", "C closed to B",
          "B opened from C", "B closed to C with c", "C opened from B with o", "C closed to A", "A opened from C"},
         "A",
         "A"},
    };
    for (const Case& c : cases) {
        // Each case starts from an empty stack with every screen hidden.
        while (flow.CurrentUI())
            flow.Back(CloseMode::Disable);
        // A close mode of None can leave a screen active after it has left the stack, so emptying
        // the stack is not enough.
        for (FlowScreen* screen : screens)
            screen->gameObject()->SetActive(false);
        // Cleared last, since the backs above write to the journal too.
        journal.clear();

        c.moves();
        EXPECT_EQ(journal, c.journal) << c.what;
        EXPECT_EQ(Current(), c.current) << c.what;
        EXPECT_EQ(Active(), c.active) << c.what;
        // None of these screens waits on close, so each move is over when its call returns.
        EXPECT_FALSE(flow.IsMoving()) << c.what;
    }
}

TEST_F(UIFlowTest, TheCloseModeDecidesWhatHappensToTheClosedScreen) {
    // `active` is read right after the back and `destroyed` one frame later, which is why the
    // Destroy case expects both to be true.
    struct Case {
        CloseMode mode;
        bool active;
        bool destroyed;
    };
    for (const Case c : {Case{CloseMode::Disable, false, false}, Case{CloseMode::None, true, false},
                         Case{CloseMode::Destroy, true, true}}) {
        FlowScreen* base = Screen("Base");
        FlowScreen* top = Screen("Top");
        // A Ref turns empty when its object is destroyed, which a raw pointer could not tell.
        const engine::Ref<GameObject> topObject(top->gameObject());
        flow.Enter(base, OpenMode::Change);
        flow.Enter(top, OpenMode::Overlap);
        flow.Back(c.mode);
        // A destroyed object goes at the end of the frame.
        EXPECT_EQ(topObject->activeSelf(), c.active) << static_cast<int>(c.mode);
        world.Step();
        EXPECT_EQ(!topObject, c.destroyed) << static_cast<int>(c.mode);
        // Pops the base as well, so the next mode starts from an empty stack.
        flow.Back(CloseMode::Destroy);
        world.Step();
    }
}

// The stack number is the depth before the move: 0 for the first open, 1 for the second, 2 for the
// back, 1 for the replace. A back logs the mode its screen was entered with, and an absent
// parameter is logged as null.
TEST_F(UIFlowTest, MovesAreLoggedWithTheirModeStackAndParameter) {
    LogCapture log;
    flow.Enter(A, OpenMode::Change, 7);
    flow.Enter(B, OpenMode::Overlap, std::string("shop"));
    flow.Back(CloseMode::Disable);
    flow.Replace(C, OpenMode::Change, CloseMode::Disable, 1.5f);
    EXPECT_TRUE(log.Contains("[UIFLOW] OPEN A (FlowScreen)(mode:Changestack:0, Param : 7)"));
    EXPECT_TRUE(log.Contains("[UIFLOW] OPEN B (FlowScreen)(mode:Overlapstack:1, Param : shop)"));
    EXPECT_TRUE(log.Contains("[UIFLOW] Back B (FlowScreen)(mode:Overlapstack:2, Param : null)"));
    EXPECT_TRUE(log.Contains("[UIFLOW] Replace C (FlowScreen)(mode:Changestack:1), OpenParam : 1.5,CloseParam : null"));
}

// ---- Waiting for a closing screen ----

TEST_F(UIFlowTest, WhileAScreenClosesEveryOtherMoveIsDropped) {
    // Records each change of the busy flag. The `false` argument leaves out a call with the
    // current value, so the list begins with the first move's true.
    std::vector<bool> busy;
    flow.isWait.Subscribe([&](const KesDB::Variable::IVariableReadOnly& v) { busy.push_back(v.AsBool()); }, false);
    int started = 0, finished = 0;
    const KesDB::Callback<> onStart = [&] { ++started; };
    const KesDB::Callback<> onFinish = [&] { ++finished; };
    flow.OnStartChangeUI += onStart;
    flow.OnFinishChangeUI += onFinish;
    flow.Enter(A, OpenMode::Change);
    flow.Enter(B, OpenMode::Change);
    // Set after both enters, so only the back that follows is held open.
    B->closeResult = OnCloseUIResult::WaitForFinishCallback;
    flow.Back(CloseMode::Disable);
    TakeJournal();
    EXPECT_TRUE(flow.IsMoving());
    EXPECT_EQ(Current(), "B") << "nothing happens before the screen finishes";
    EXPECT_TRUE(B->gameObject()->activeSelf());

    LogCapture log;
    // All five calls are made while B is closing. None is carried out later either: once B
    // finishes, A is current and C has not opened. The unknown name raises no error here.
    flow.Enter(C, OpenMode::Overlap, std::string("late"));
    flow.Back(CloseMode::Disable);
    flow.Replace(C, OpenMode::Change, CloseMode::Disable);
    flow.Replace("C", OpenMode::Change, CloseMode::Disable);
    flow.Replace("NoSuchObject", OpenMode::Change, CloseMode::Disable);
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(log.Count(LogType::Log,
                        "[UIFLOW] Failed OPEN C (FlowScreen) because closing other UI, and Reservation, Param : late"),
              1);
    EXPECT_EQ(log.Count(LogType::Log, "[UIFLOW] Failed Back because closing other UI"), 1);
    EXPECT_EQ(log.Count(LogType::Warning, "[UIFLOW] Failed Replace C (FlowScreen)(mode:Changestack:2) Wating"), 1)
        << "a replace by name while busy does nothing at all";

    // Runs the stack step that was pending: B is hidden, then A reopens.
    B->finish();
    EXPECT_EQ(TakeJournal(), Strings{"A opened from B"});
    EXPECT_FALSE(flow.IsMoving());
    EXPECT_FALSE(B->gameObject()->activeSelf());
    EXPECT_EQ(Current(), "A");
    B->finish();
    EXPECT_TRUE(journal.empty()) << "a second finish call does nothing";
    // Counts the two enters and the back; the dropped moves raised neither event.
    EXPECT_EQ(started, 3);
    EXPECT_EQ(finished, 3);
    // One true and false pair for each of the three moves that took place.
    EXPECT_EQ(busy, (std::vector<bool>{true, false, true, false, true, false}));
}

TEST_F(UIFlowTest, AFastDisplayShowsTheNextScreenWhileTheClosingOneIsStillVisible) {
    flow.Enter(A, OpenMode::Change);
    flow.Enter(B, OpenMode::Change);
    B->closeResult = OnCloseUIResult::WaitForFinishCallbackAndFastDisplayNext;
    // The stack step happens inside this call: A is current and active while B waits to be hidden
    // by its finish.
    flow.Back(CloseMode::Disable);
    EXPECT_EQ(Current(), "A");
    EXPECT_EQ(Active(), "AB");
    EXPECT_TRUE(flow.IsMoving());
    B->finish();
    EXPECT_EQ(Active(), "A");
    EXPECT_FALSE(flow.IsMoving());
    EXPECT_EQ(journal,
              (Strings{"A opened from none", "A closed to B", "B opened from A", "B closed to A", "A opened from B"}));
}

TEST_F(UIFlowTest, AMoveFromInsideAHookIsDroppedUnlessInsideMultiMove) {
    flow.Enter(A, OpenMode::Change);
    // The hook runs while the enter of B is still under way, so its own enter is dropped and C
    // stays off the stack.
    B->onOpened = [&](FlowScreen&) { flow.Enter(C, OpenMode::Overlap); };
    flow.Enter(B, OpenMode::Change);
    EXPECT_EQ(Current(), "B");

    // Without this, each return to B inside the MultiMove below would open C again.
    B->onOpened = nullptr;
    flow.Back(CloseMode::Disable);
    C->onOpened = [&](FlowScreen&) { flow.Back(CloseMode::Disable); };
    // Here the nested back is accepted: B opens, C opens over it, and C's hook takes it off again
    // before the block ends.
    flow.MultiMove([&] {
        flow.Enter(B, OpenMode::Change);
        flow.Enter(C, OpenMode::Overlap);
    });
    EXPECT_EQ(Current(), "B") << "C opened over B and went back at once";
    EXPECT_FALSE(flow.IsMoving());
}

TEST_F(UIFlowTest, TheOnceCallbackRunsAtTheEndOfTheMoveOrAtOnce) {
    int runs = 0;
    // Nothing is moving, so the callback runs inside the call instead of being stored.
    flow.SubscribeOnceOnFinishedChangeUI([&] { ++runs; });
    EXPECT_EQ(runs, 1) << "no move under way";

    flow.Enter(A, OpenMode::Change);
    // Keeps the enter of B open, so the callbacks below have to be stored.
    A->closeResult = OnCloseUIResult::WaitForFinishCallback;
    flow.Enter(B, OpenMode::Change);
    std::string ran;
    // There is one slot, so this callback is lost as soon as the next is stored.
    flow.SubscribeOnceOnFinishedChangeUI([&] { ran += "first"; });
    flow.SubscribeOnceOnFinishedChangeUI([&] {
        ran += "second";
        // Stored inside MultiMove; it outlives the end of the move that runs this callback.
        flow.MultiMove([&] { flow.SubscribeOnceOnFinishedChangeUI([&] { ran += ",third"; }); });
    });
    EXPECT_EQ(ran, "");
    A->finish();
    EXPECT_EQ(ran, "second") << "a later callback replaces the earlier one";
    // The callback stored during the previous finish runs at the end of this move.
    flow.Enter(C, OpenMode::Overlap);
    EXPECT_EQ(ran, "second,third");
}

// ---- A closing screen that goes away ----

TEST_F(UIFlowTest, AClosingScreenDestroyedBeforeItFinishesEndsTheMoveOnce) {
    // `journal` holds what is expected after the closing screen is destroyed, not what the back
    // itself wrote.
    struct Case {
        const char* what;
        OnCloseUIResult result;
        Strings journal;
    };
    // In the first case A has not been reopened when B disappears, so it opens then, with no
    // screen to name as its source. In the second it was reopened inside the back.
    const Case cases[] = {
        {"the stack step still pending runs", OnCloseUIResult::WaitForFinishCallback, {"A opened from none"}},
        {"the stack step already done is not repeated", OnCloseUIResult::WaitForFinishCallbackAndFastDisplayNext, {}},
    };
    for (const Case& c : cases) {
        while (flow.CurrentUI())
            flow.Back(CloseMode::Disable);
        // A new screen for each case, as the last one was destroyed. The fixture's own B is not
        // used.
        FlowScreen* closing = Screen("B");
        closing->closeResult = c.result;
        flow.Enter(A, OpenMode::Change);
        flow.Enter(closing, OpenMode::Change);
        int finished = 0;
        const KesDB::Callback<> onFinish = [&] { ++finished; };
        // Subscribed after both enters, so it counts only the back.
        flow.OnFinishChangeUI += onFinish;
        flow.Back(CloseMode::Disable);
        // Drops the entries of the enters and the back, among them the reopening of A in the fast
        // case.
        TakeJournal();
        // Copied out because the screen that holds it is about to be destroyed.
        const std::function<void()> lateFinish = closing->finish;

        // Gone at the end of this frame; the navigator notices in the next.
        engine::Destroy(closing->gameObject());
        world.Step(2);
        EXPECT_FALSE(flow.IsMoving()) << c.what;
        EXPECT_EQ(finished, 1) << c.what;
        EXPECT_EQ(TakeJournal(), c.journal) << c.what;
        EXPECT_EQ(Current(), "A") << c.what;
        EXPECT_TRUE(A->gameObject()->activeSelf()) << c.what;

        // The move has already ended, so the stale callback must not pop another screen or raise
        // the event again.
        lateFinish();
        EXPECT_EQ(finished, 1) << c.what << ": a late finish does nothing";
        EXPECT_TRUE(journal.empty()) << c.what;
        // The callback refers to this iteration's `finished`, so it must not stay subscribed
        // beyond the loop body.
        flow.OnFinishChangeUI -= onFinish;
    }
}

// Sets itself as the base from Start, as a scene's first screen would. Its "own" parameter counts
// only when the load hands none over.
struct NextSceneScreen : FlowScreen {
    void Start() override { KesUtil::UIFlow::UIFlow::Instance()->SetBase(this, OpenMode::Change, std::string("own")); }
};

// The scene builder has no access to the fixture, so the new scene's screens write here. It
// outlives a single test, so each test that loads the scene clears it first.
Strings sceneJournal;

void BuildNextScene(engine::Scene&) {
    NextSceneScreen* screen = GameObject::Create("Next")->AddComponent<NextSceneScreen>();
    screen->journal = &sceneJournal;
}

TEST_F(UIFlowTest, ASceneLoadKeepsTheFlowBusyUntilTheClosingScreenIsGone) {
    engine::SceneManager::RegisterScene("UIFlowTest.Busy", BuildNextScene);
    sceneJournal.clear();
    flow.Enter(A, OpenMode::Change);
    flow.Enter(B, OpenMode::Change);
    B->closeResult = OnCloseUIResult::WaitForFinishCallback;
    // B's close is held open, so this enter is still pending when the scene load begins.
    flow.Enter(C, OpenMode::Change);
    flow.LoadScene("UIFlowTest.Busy");
    EXPECT_TRUE(flow.IsMoving()) << "the load itself does not end the move";
    // Enough frames for the old screens to go and the new scene's Start to run.
    world.Step(2);
    EXPECT_FALSE(flow.IsMoving());
    // One entry with "own": the load passed no parameter, and the interrupted enter added nothing
    // to this journal.
    EXPECT_EQ(sceneJournal, Strings{"Next opened from none with own"});
    EXPECT_EQ(FlowScreen::Label(flow.CurrentUI()), "Next") << "the old scene's screens stay off the stack";
}

// ---- Scenes ----

struct Startable : engine::Component, KesUtil::ClassInitializer::IClassInitializerObject {
    // Has to be set before the initializer is activated, as both calls write through it.
    Strings* journal = nullptr;
    void Initialize() override { journal->push_back("initialize"); }
    void Deinitialize() override { journal->push_back("deinitialize"); }
};

TEST_F(UIFlowTest, LoadingASceneClearsTheFlowAndHandsTheParameterToTheBaseScreen) {
    engine::SceneManager::RegisterScene("UIFlowTest.Next", BuildNextScene);
    sceneJournal.clear();
    GameObject* holder = GameObject::Create("Initializer");
    // Kept inactive until its list is filled; activating it below is what makes it initialize the
    // object.
    holder->SetActive(false);
    auto* initializer = holder->AddComponent<KesUtil::ClassInitializer::ClassInitializer>();
    GameObject* startableObject = GameObject::Create("Startable");
    startableObject->AddComponent<Startable>()->journal = &journal;
    initializer->initObjects.emplace_back(engine::Ref<GameObject>(startableObject), 0);
    holder->SetActive(true);

    // Registered so that the failed lookup after the load shows that the registrations were
    // cleared too.
    flow.RegisterUI(A);
    flow.Enter(A, OpenMode::Change);
    int backs = 0;
    flow.SetBackKeyAction([&] { ++backs; });
    flow.LoadScene("UIFlowTest.Next", std::string("handed"));
    // Read before any frame has run: the deinitialization happens inside the load call, and A gets
    // no close call.
    EXPECT_EQ(journal, (Strings{"initialize", "A opened from none", "deinitialize"}));
    EXPECT_EQ(flow.CurrentUI(), nullptr);
    EXPECT_THROW(flow.GetUI<FlowScreen>(), std::out_of_range);

    world.Step(2);
    EXPECT_EQ(sceneJournal, Strings{"Next opened from none with handed"}) << "the hand-over beats the scene's own";
    PressBack();
    EXPECT_EQ(backs, 0) << "the old scene's back-key action is gone";

    // A second base screen in the same scene keeps its own parameter.
    FlowScreen* second = Screen("Second");
    // The handed-over parameter was used up by the first base screen, so this one opens with
    // "mine" and nothing is left to fetch.
    flow.SetBase(second, OpenMode::Overlap, std::string("mine"));
    EXPECT_EQ(journal.back(), "Second opened from Next with mine");
    EXPECT_FALSE(flow.GetSceneTransitionParameterAndClear().has_value());
}

TEST_F(UIFlowTest, QuitAppClearsTheFlowAndQuits) {
    flow.Enter(A, OpenMode::Change);
    flow.QuitApp();
    EXPECT_EQ(flow.CurrentUI(), nullptr);
    // Quitting is only requested, so the test can go on to check the flag.
    EXPECT_TRUE(world.engine().isQuitRequested());
}

// ---- Lookups ----

TEST_F(UIFlowTest, ScreensAreFoundByRegisteredTypeOrByActiveObjectName) {
    // Adds nothing but a distinct type, which shows that a lookup does not accept a derived screen
    // for its base.
    struct Other : FlowScreen {};
    Other* other = engine::GameObject::Create("Other")->AddComponent<Other>();
    other->journal = &journal;
    flow.RegisterUI(A);
    flow.RegisterUI(B);
    flow.RegisterUI(other);
    EXPECT_EQ(flow.GetUI<FlowScreen>(), B) << "a second screen of a type replaces the first";
    EXPECT_EQ(flow.GetUI<Other>(), other) << "types are exact";

    flow.Enter<Other>(OpenMode::Change);
    EXPECT_EQ(flow.CurrentUI(), other);
    // The lookup by name finds active objects only, and the fixture hides its screens.
    C->gameObject()->SetActive(true);
    flow.Enter("C", OpenMode::Overlap);
    EXPECT_EQ(flow.CurrentUI(), C);
    // Resolves to B, the last one registered, and puts it in the place of C.
    flow.Replace<FlowScreen>(OpenMode::Overlap, CloseMode::Disable);
    EXPECT_EQ(flow.CurrentUI(), B);

    flow.UnregisterUI(other);
    EXPECT_THROW(flow.GetUI<Other>(), std::out_of_range);
    struct Case {
        const char* what;
        std::function<void()> move;
        const char* message;
    };
    // Each message is a prefix, so text after it does not matter.
    const Case cases[] = {
        {"enter by unregistered type", [&] { flow.Enter<Other>(OpenMode::Change); }, "[UIFLOW] not found object "},
        {"replace by unregistered type", [&] { flow.Replace<Other>(OpenMode::Change, CloseMode::Disable); },
         "[UIFLOW] not found object "},
        {"enter by a name nothing has", [&] { flow.Enter("Nobody", OpenMode::Change); }, "not found object Nobody"},
        {"enter by the name of a hidden screen", [&] { flow.Enter("A", OpenMode::Change); }, "not found object A"},
    };
    for (const Case& c : cases) {
        // Only a runtime_error is expected here. An out_of_range, as thrown by GetUI, is a
        // logic_error and would pass this handler and fail the test.
        try {
            c.move();
            ADD_FAILURE() << c.what << " raised nothing";
        } catch (const std::runtime_error& error) {
            // `rfind` with position 0 can match only at the start, so a result of 0 means the
            // message begins with the prefix.
            EXPECT_EQ(std::string(error.what()).rfind(c.message, 0), 0u) << c.what << ": " << error.what();
        }
        // The lookup fails before the flow touches the stack, so even a replace leaves the current
        // screen open.
        EXPECT_EQ(flow.CurrentUI(), B) << c.what << " closed nothing";
    }
    flow.ClearRegisteredUI();
    // The typed form looks its target up in the registrations as well, so it throws before closing
    // anything.
    EXPECT_THROW(flow.BackTo<FlowScreen>(nullptr), std::out_of_range);
}

TEST_F(UIFlowTest, MovesWithoutAScreenAreLoggedAndChangeNothing) {
    LogCapture log;
    // The stack is empty, so this logs an error and starts no move.
    flow.Back(CloseMode::Disable);
    EXPECT_EQ(log.Count(LogType::Error, "[UIFLOW] Back without a screen on the stack"), 1);
    flow.Replace(C, OpenMode::Change, CloseMode::Disable, std::string("o"));
    EXPECT_EQ(TakeJournal(), Strings{"C opened from none with o"}) << "a replace on an empty stack opens the screen";
    // A null screen is rejected before C is closed, for an enter and a replace alike.
    flow.Enter(nullptr, OpenMode::Change);
    flow.Replace(nullptr, OpenMode::Change, CloseMode::Disable);
    EXPECT_EQ(log.Count(LogType::Error, "[UIFLOW] OPEN without a screen"), 1);
    EXPECT_EQ(log.Count(LogType::Error, "[UIFLOW] Replace without a screen"), 1);
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(Current(), "C");
    EXPECT_EQ(Active(), "C");
    EXPECT_FALSE(flow.IsMoving());
}

// ---- Back key ----

TEST_F(UIFlowTest, TheBackKeyRunsTheCurrentActionOnlyWhenItMay) {
    flow.Enter(A, OpenMode::Change);
    int backs = 0;
    // The cases build on each other: the action, predicate, backup and open screens carry over
    // from one to the next, so their order matters.
    struct Case {
        const char* what;
        std::function<void()> before;
        int backs;
    };
    bool enabled = true;
    const Case cases[] = {
        {"no action is set", [] {}, 0},
        {"the action runs once per release", [&] { flow.SetBackKeyAction([&] { ++backs; }); }, 1},
        {"a screen that opens clears the action", [&] { flow.Enter(B, OpenMode::Overlap); }, 0},
        {"the predicate holds the key back",
         [&] {
             flow.SetBackKeyAction([&] { ++backs; });
             // Stays installed for the remaining cases, which all run with `enabled` back at true.
             flow.IsEnableBackKeyFunc = [&] { return enabled; };
             enabled = false;
         },
         0},
        {"the predicate lets it through again", [&] { enabled = true; }, 1},
        {"a backed-up action does not run", [&] { flow.BackupBackKeyAction(); }, 0},
        {"a restored action runs again", [&] { flow.RestoreBackKeyAction(); }, 1},
        {"the slot keeps the backup",
         [&] {
             // Restoring does not empty the backup, so the action can be brought back a second
             // time after being cleared.
             flow.SetBackKeyAction(nullptr);
             flow.RestoreBackKeyAction();
         },
         1},
        {"nothing while the flow is busy",
         [&] {
             // B stays in its close, so the action set here is held back. The next case finishes
             // the close, and the reopening of A clears the action before the key is pressed.
             B->closeResult = OnCloseUIResult::WaitForFinishCallback;
             flow.Back(CloseMode::Disable);
             flow.SetBackKeyAction([&] { ++backs; });
         },
         0},
        {"a screen reopened by back clears the action", [&] { B->finish(); }, 0},
    };
    for (const Case& c : cases) {
        c.before();
        // Reset after `before`, so only the key press counts.
        backs = 0;
        PressBack();
        EXPECT_EQ(backs, c.backs) << c.what;
    }
}

TEST_F(UIFlowTest, TheBackKeyLogsItsTouch) {
    flow.Enter(A, OpenMode::Change);
    flow.SetBackKeyAction([] {});
    LogCapture log;
    PressBack();
    EXPECT_EQ(log.Count(LogType::Log, "[UIFlow] Touched BackKey"), 1);
}

// ---- Back to ----

TEST_F(UIFlowTest, BackToClosesScreensUntilTheTargetIsOnTop) {
    struct Case {
        const char* what;
        FlowScreen* target;
        const char* current;
        // Expected number of calls to the callback, which is skipped if the target is never
        // reached.
        int callbacks;
    };
    FlowScreen* D = Screen("D");
    FlowScreen* absent = Screen("Absent");
    const Case cases[] = {
        {"a target on top closes nothing", D, "D", 1},
        {"a target below closes the screens above it", A, "A", 1},
        {"a target not on the stack empties it without the callback", absent, "none", 0},
    };
    for (const Case& c : cases) {
        while (flow.CurrentUI())
            flow.Back(CloseMode::Disable);
        for (FlowScreen* screen : {A, B, C, D})
            flow.Enter(screen, OpenMode::Change);
        // C was closed when D was entered and may still hold that callback. Clearing it makes a
        // non-null value below mean that BackTo has begun to close C.
        C->finish = nullptr;
        // C waits for its finish, which comes a few frames later.
        C->closeResult = OnCloseUIResult::WaitForFinishCallback;
        int callbacks = 0;
        flow.BackTo(c.target, [&] { ++callbacks; });
        if (C->finish) {
            world.Step(3);
            EXPECT_EQ(Current(), "C") << c.what << ": waits for the closing screen";
            C->finish();
            C->finish = nullptr;
        }
        // The callback never comes for the absent target, so an empty stack ends the wait too.
        EXPECT_TRUE(world.StepUntil([&] { return callbacks > 0 || !flow.CurrentUI(); }, 60)) << c.what;
        // Extra frames, in which a late second callback or one close too many would show.
        world.Step(10);
        EXPECT_EQ(Current(), c.current) << c.what;
        EXPECT_EQ(callbacks, c.callbacks) << c.what;
        // Otherwise the loop that empties the stack for the next case would hang: its back would
        // wait on C, every further back would be dropped, and C would stay current.
        C->closeResult = OnCloseUIResult::DoNotWait;
    }
}

} // namespace

} // namespace Runtime_UIFlow_UIFlowTest
