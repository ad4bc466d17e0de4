/*
 * Tests the waits that tie coroutine tasks to the frame loop: switching to the main thread, scaled
 * delays, waiting for the next frame or a condition, cancellation, and quitting. Tasks start on
 * the main thread or on a pool worker, and the test moves time on by stepping a world. Where a
 * worker takes part, the test first waits until it has suspended, so that the frame in which it
 * resumes is certain.
 */
#include "support/TestWorld.h"

#include "engine/core/Time.h"
#include "engine/io/Application.h"
#include "engine/tasks/CancellationTokenSource.h"
#include "engine/tasks/FrameWaits.h"
#include "engine/tasks/MainThread.h"
#include "engine/tasks/ThreadPool.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace engine_tasks_FrameWaitsTest {

using namespace engine;
using engine::test::TestWorld;

TEST(FrameWaits, SwitchToMainThreadFromAWorkerResumesInTheNextFramesQueueStep) {
    TestWorld world;
    world.Step(3);
    std::atomic<bool> posted{false};
    // Plain variables are enough here: the task writes them after the switch, on the thread that
    // also reads them.
    int resumedFrame = -1;
    bool onMain = false;
    Task<void> task = ThreadPool::Run([&]() -> Task<void> {
        posted = true;
        co_await SwitchToMainThread{};
        resumedFrame = Time::frameCount();
        onMain = MainThread::IsMainThread();
    });
    while (!posted || !MainThread::HasPending()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    int before = Time::frameCount();
    EXPECT_EQ(resumedFrame, -1);
    world.Step(1);
    EXPECT_EQ(resumedFrame, before + 1);
    EXPECT_TRUE(onMain);
    EXPECT_TRUE(task.IsCompleted());
}

TEST(FrameWaits, DelayCountsScaledFrameTime) {
    struct Case {
        float timeScale;
        int milliseconds;
        int framesToComplete; // -1: not within 30 frames
    };
    // A frame is 1/60 s, so 100 ms take 6 frames, or 3 at double time scale. A delay of 0 still
    // takes one frame, and at time scale 0 none ends.
    const Case cases[] = {
        {1.0f, 100, 6},
        {2.0f, 100, 3},
        {1.0f, 0, 1},
        {0.0f, 100, -1},
    };
    for (const Case& c : cases) {
        TestWorld world;
        Time::SetTimeScale(c.timeScale);
        Task<void> delay = Delay(c.milliseconds);
        int frames = 0;
        while (!delay.IsCompleted() && frames < 30) {
            world.Step(1);
            ++frames;
        }
        EXPECT_EQ(delay.IsCompleted() ? frames : -1, c.framesToComplete) << c.timeScale << " " << c.milliseconds;
    }
}

TEST(FrameWaits, DelayAwaitedOnAWorkerCompletesOnTheMainThread) {
    TestWorld world;
    std::atomic<bool> waiting{false};
    bool onMain = false;
    Task<void> task = ThreadPool::Run([&]() -> Task<void> {
        Task<void> delay = Delay(50);
        waiting = true;
        co_await delay;
        onMain = MainThread::IsMainThread();
    });
    // The worker must have suspended on the delay before the first frame, or the delay could end
    // before it is awaited and the work would go on inline on the worker.
    while (!waiting || ThreadPool::Busy() > 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_TRUE(world.StepUntil([&] { return task.IsCompleted(); }, 100));
    EXPECT_TRUE(onMain);
}

TEST(FrameWaits, NextFrameResumesOncePerFrameInTheQueueStep) {
    TestWorld world;
    world.Step(2);
    std::vector<int> frames;
    // The vector is passed as a parameter and not captured: the lambda object is gone after this
    // statement, while the coroutine still resumes in later frames and could no longer reach a
    // capture.
    Task<void> task = [](std::vector<int>& frames) -> Task<void> {
        co_await NextFrameAsync();
        frames.push_back(Time::frameCount());
        co_await NextFrameAsync();
        frames.push_back(Time::frameCount());
    }(frames);
    world.Step(3);
    // Two frames had run before the task started, so its waits end in frames 3 and 4; the third
    // step finds nothing left to resume.
    EXPECT_EQ(frames, (std::vector<int>{3, 4}));
}

TEST(FrameWaits, WaitUntilTestsOncePerFrame) {
    TestWorld world;
    int tests = 0;
    Task<void> task = WaitUntilAsync([&] { return ++tests == 3; });
    // The condition is tested once in the call itself, then once per frame, so the third test
    // falls in the second frame.
    EXPECT_EQ(tests, 1);
    world.Step(1);
    EXPECT_FALSE(task.IsCompleted());
    world.Step(1);
    EXPECT_TRUE(task.IsCompleted());
    EXPECT_EQ(tests, 3);
}

TEST(FrameWaits, CanceledDelayEndsCanceled) {
    TestWorld world;
    CancellationTokenSource cancel;
    Task<void> delay = Delay(10'000, cancel.Token());
    world.Step(1);
    cancel.Cancel();
    // Canceling ends the delay inside Cancel, with no further frame and long before its 10 s are
    // over.
    EXPECT_TRUE(delay.IsCanceled());
}

TEST(FrameWaits, NothingResumesAfterQuit) {
    TestWorld world;
    bool resumed = false;
    Task<void> waiting = [](bool& resumed) -> Task<void> {
        co_await Delay(100);
        resumed = true;
    }(resumed);
    Application::Quit();
    // The delay of 100 ms needs 6 frames and has had at most this one when the quit is checked.
    world.Step(1);
    EXPECT_TRUE(world.engine().hasQuit());
    Task<void> switching = [](bool& resumed) -> Task<void> {
        co_await SwitchToMainThread{};
        resumed = true;
    }(resumed);
    bool ranAfterQuit = false;
    MainThread::Post([&] { ranAfterQuit = true; });
    MainThread::Drain();
    // 20 frames would be 333 ms, more than enough for the delay, so only the quit can keep it from
    // ending.
    world.Step(20);
    EXPECT_FALSE(resumed);
    EXPECT_FALSE(ranAfterQuit);
    EXPECT_FALSE(waiting.IsCompleted());
    EXPECT_FALSE(switching.IsCompleted());
}

} // namespace engine_tasks_FrameWaitsTest
