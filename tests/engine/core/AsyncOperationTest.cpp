/*
 * Steps a small world frame by frame to see when coroutines awaiting a scene load or unload go on,
 * and which scene owns objects made during a load. The fixture registers three scenes, loads Lobby
 * and keeps its probe, which starts the routines. A test awaits the same operation from a Routine,
 * a Task or both; each coroutine writes the frame, the step and the journal's count into a
 * Resumption when it goes on. The tests compare that frame with the one in which the operation
 * became done.
 */
#include <gtest/gtest.h>

#include <string>

#include "Probe.h"
#include "engine/core/AsyncOperation.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/tasks/Task.h"
#include "support/TestWorld.h"

namespace engine_core_AsyncOperationTest {

using namespace engine;
using namespace engine::test;

namespace {

// Where and when an awaiting coroutine went on.
struct Resumption {
    // Stays -1 until Mark runs, which is how the tests tell that a coroutine has not gone on.
    int frame = -1;
    FrameStep step = FrameStep::Idle;
    int battleStartsBefore = -1;

    // Reads the journal at the moment of resumption, so a Battle start that came later in the same
    // frame would not be counted.
    void Mark() {
        frame = Time::frameCount();
        step = Engine::Current().step();
        battleStartsBefore = JournalCount("Battle:Start");
    }
};

// Both arguments are references kept across the suspension, so the operation and the Resumption
// must live until the routine goes on or is stopped.
Routine AwaitInRoutine(AsyncOperation& operation, Resumption& resumed) {
    co_await operation;
    resumed.Mark();
}

Task<void> AwaitInTask(AsyncOperation& operation, Resumption& resumed) {
    co_await operation;
    resumed.Mark();
}

class AsyncOperationTest : public ::testing::Test {
protected:
    AsyncOperationTest() {
        // The journal outlives a test, so it is emptied before any scene loads; otherwise starts
        // from an earlier test would be added to battleStartsBefore.
        Journal().clear();
        for (const char* name : {"Lobby", "Battle", "Overlay"}) {
            // The builder runs later than this loop, so it captures the name by value; the pointer
            // stays good because it points to a string literal.
            SceneManager::RegisterScene(
                name, [name](Scene&) { GameObject::Create(std::string(name) + "Root")->AddComponent<Probe>(name); });
        }
        SceneManager::LoadScene("Lobby");
        // The root is looked up only after a frame has run, when the load of Lobby has taken
        // effect.
        world.Step();
        lobby = GameObject::Find("LobbyRoot")->GetComponent<Probe>();
    }

    // A held load of "Battle" allowed now; returns the frame in which it activates.
    int ActivateHeldLoad(AsyncOperation& load) {
        // Three frames pass while activation is still held, so the load cannot become done before
        // the flag is set and the returned frame is the one of the activation.
        world.Step(3);
        load.allowSceneActivation = true;
        while (!load.isDone())
            world.Step();
        return Time::frameCount();
    }

    TestWorld world;
    Probe* lobby = nullptr;
};

TEST_F(AsyncOperationTest, RoutinesAndTasksGoOnInTheQueueStepOfTheFrameAfterActivationAfterTheScenesStarts) {
    AsyncOperation* load = SceneManager::LoadSceneAsync("Battle", LoadSceneMode::Additive);
    ASSERT_NE(load, nullptr);
    load->allowSceneActivation = false;
    Resumption routine;
    Resumption task;
    lobby->StartCoroutine(AwaitInRoutine(*load, routine));
    // The Task is kept in a variable so that its completion can be checked both before and after
    // the resuming frame.
    Task<void> awaiting = AwaitInTask(*load, task);
    const int activated = ActivateHeldLoad(*load);
    EXPECT_EQ(routine.frame, -1) << "not in the frame of the activation";
    EXPECT_FALSE(awaiting.IsCompleted());
    world.Step();
    for (const Resumption* r : {&routine, &task}) {
        EXPECT_EQ(r->frame, activated + 1);
        EXPECT_EQ(r->step, FrameStep::Network);
        // One start means that the probe in Battle had already started when the coroutine went on.
        EXPECT_EQ(r->battleStartsBefore, 1);
    }
    EXPECT_TRUE(awaiting.IsCompleted());
}

TEST_F(AsyncOperationTest, AnUnloadIsAwaitedTheSameWay) {
    SceneManager::LoadScene("Overlay", LoadSceneMode::Additive);
    AsyncOperation* unload = SceneManager::UnloadSceneAsync("Overlay");
    ASSERT_NE(unload, nullptr);
    Resumption routine;
    lobby->StartCoroutine(AwaitInRoutine(*unload, routine));
    ASSERT_TRUE(world.StepUntil([&] { return unload->isDone(); }, 5));
    const int completed = Time::frameCount();
    world.Step();
    EXPECT_EQ(routine.frame, completed + 1);
    EXPECT_EQ(routine.step, FrameStep::Network);
}

TEST_F(AsyncOperationTest, ADoneOperationGoesOnAtOnce) {
    AsyncOperation* load = SceneManager::LoadSceneAsync("Battle", LoadSceneMode::Additive);
    ASSERT_TRUE(world.StepUntil([&] { return load->isDone(); }, 5));
    Resumption routine;
    Resumption task;
    // No frame is stepped between here and the checks, so equal frame numbers mean that both
    // coroutines ran past their co_await inside these two calls.
    lobby->StartCoroutine(AwaitInRoutine(*load, routine));
    AwaitInTask(*load, task);
    EXPECT_EQ(routine.frame, Time::frameCount());
    EXPECT_EQ(task.frame, Time::frameCount());
}

TEST_F(AsyncOperationTest, ARoutineStoppedWhileItWaitsIsNotResumed) {
    AsyncOperation* load = SceneManager::LoadSceneAsync("Battle", LoadSceneMode::Additive);
    load->allowSceneActivation = false;
    Resumption stopped;
    Resumption running;
    RoutineHandle handle = lobby->StartCoroutine(AwaitInRoutine(*load, stopped));
    // A second routine waits on the same operation, to show that stopping the first takes away its
    // own wait and no other.
    lobby->StartCoroutine(AwaitInRoutine(*load, running));
    handle.Stop();
    ActivateHeldLoad(*load);
    world.Step(2);
    EXPECT_EQ(stopped.frame, -1);
    EXPECT_NE(running.frame, -1);
}

TEST_F(AsyncOperationTest, AnAdditiveLoadThatSetsItselfActiveOwnsTheRootsItsHooksMake) {
    SceneManager::RegisterScene("MakesHelpers", [](Scene&) {
        // The hook is set after AddComponent has returned, so the test counts on Awake running
        // later, while the load activates.
        GameObject::Create("Screen")->AddComponent<Probe>("Screen")->onAwake = [](Probe&) {
            GameObject::Create("MadeOnDemand");
        };
    });
    struct Case {
        bool setActive;
        const char* helperScene;
        const char* activeScene;
    };
    const Case cases[] = {{true, "MakesHelpers", "MakesHelpers"}, {false, "Lobby", "Lobby"}};
    for (const Case& c : cases) {
        AsyncOperation* load = SceneManager::LoadSceneAsync("MakesHelpers", LoadSceneMode::Additive, c.setActive);
        ASSERT_TRUE(world.StepUntil([&] { return load->isDone(); }, 5));
        EXPECT_EQ(GameObject::Find("MadeOnDemand")->scene().name(), c.helperScene) << c.setActive;
        EXPECT_EQ(SceneManager::GetActiveScene().name(), c.activeScene) << c.setActive;
        // Lobby is made active again before the unload, so the second case starts from the same
        // active scene as the first.
        SceneManager::SetActiveScene(SceneManager::GetSceneByName("Lobby"));
        GameObject* helper = GameObject::Find("MadeOnDemand");
        SceneManager::UnloadSceneAsync("MakesHelpers");
        // Without setActive the helper belongs to Lobby and survives the unload, so it is
        // destroyed by hand. With setActive it goes with its scene and the pointer must not be
        // used.
        if (!c.setActive) Destroy(helper);
        world.Step(2);
    }
}

} // namespace

} // namespace engine_core_AsyncOperationTest
