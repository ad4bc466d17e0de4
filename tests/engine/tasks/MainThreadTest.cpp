/*
 * Checks the queue of actions that wait for the main thread: posted actions stay in it until a
 * drain runs them, and a coroutine that awaits SwitchToMainThread is continued by a drain as well.
 * The queue is shared by the whole process, so a test that would leave an action behind clears it.
 * The tests drain from the thread that runs them, which has to count as the main thread. Where
 * other threads do the posting, the test first joins or polls them, so that the drain can't come
 * too early.
 */
#include "engine/core/Debug.h"
#include "engine/tasks/MainThread.h"
#include "engine/tasks/Task.h"
#include "engine/tasks/ThreadPool.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace engine_tasks_MainThreadTest {

using namespace engine;

TEST(MainThread, ActionPostedWhileDrainingRunsInTheNextDrain) {
    int runs = 0;
    // The action posts itself again, so it needs a name to refer to and has to stay alive for as
    // long as the queue can run it.
    std::function<void()> again = [&] {
        ++runs;
        MainThread::Post(again);
    };
    MainThread::Post(again);
    MainThread::Drain();
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(MainThread::HasPending());
    MainThread::Drain();
    EXPECT_EQ(runs, 2);
    // The second run has posted a third action that refers to locals of this test, so it must
    // leave the queue before they go out of scope.
    MainThread::Clear();
    EXPECT_FALSE(MainThread::HasPending());
}

TEST(MainThread, ThrowingActionIsLoggedAndTheRestRuns) {
    LogCapture capture;
    Debug::SetEcho(false);
    bool second = false;
    MainThread::Post([] { throw std::runtime_error("bad action"); });
    MainThread::Post([&] { second = true; });
    MainThread::Drain();
    Debug::SetEcho(true);
    EXPECT_TRUE(second);
    EXPECT_EQ(capture.Count(LogType::Exception, "bad action"), 1);
}

TEST(MainThread, PostsFromManyThreadsAllRunOnTheMainThread) {
    std::atomic<int> offMain{0};
    int runs = 0;
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&] {
            // The 400 increments of the plain int need no lock, because they run one after another
            // inside the drain; only the posting happens on the four threads.
            for (int i = 0; i < 100; ++i) MainThread::Post([&] {
                    if (!MainThread::IsMainThread()) ++offMain;
                    ++runs;
                });
        });
    }
    for (auto& t : threads) t.join();
    MainThread::Drain();
    EXPECT_EQ(runs, 400);
    EXPECT_EQ(offMain.load(), 0);
}

TEST(MainThread, SwitchFromWorkerResumesInTheNextDrain) {
    std::atomic<bool> switched{false};
    bool onMain = false;
    Task<void> task = ThreadPool::Run([&]() -> Task<void> {
        // Set before the await, so the flag alone doesn't show that the continuation is queued;
        // the loop below therefore waits for HasPending too.
        switched = true;
        co_await SwitchToMainThread{};
        onMain = MainThread::IsMainThread();
    });
    while (!switched || !MainThread::HasPending()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_FALSE(task.IsCompleted());
    MainThread::Drain();
    EXPECT_TRUE(onMain);
    // The worker's outer task completes on the main thread too; no further drain is needed.
    EXPECT_TRUE(task.IsCompleted());
}

TEST(MainThread, SwitchOnTheMainThreadStillWaitsForTheDrain) {
    bool after = false;
    // The flag comes in as a pointer parameter, not a capture: parameters are copied into the
    // coroutine frame, while captures live in the lambda object, a temporary that is gone before
    // the body resumes.
    Task<void> task = [](bool* after) -> Task<void> {
        co_await SwitchToMainThread{};
        *after = true;
    }(&after);
    EXPECT_FALSE(after);
    MainThread::Drain();
    EXPECT_TRUE(after);
}

TEST(MainThread, ClearedQueueUnwindsWaitingTasks) {
    bool after = false;
    Task<void> task = [](bool* after) -> Task<void> {
        co_await SwitchToMainThread{};
        *after = true;
    }(&after);
    // Drops the queued continuation, so the drain after it has nothing to resume and the task
    // never completes.
    MainThread::Clear();
    MainThread::Drain();
    EXPECT_FALSE(after);
    EXPECT_FALSE(task.IsCompleted());
}

TEST(MainThread, ActionPostedByWorkHandedToThePoolRunsInAFramesDrain) {
    // Nothing on the main thread has awaited a task yet: the queue must still be drained.
    engine::test::TestWorld world;
    bool ran = false;
    std::atomic<bool> posted{false};
    ThreadPool::Post([&] {
        MainThread::Post([&] { ran = MainThread::IsMainThread(); });
        // Set after the post, so the action is already queued when the loop ends and the frame is
        // stepped.
        posted = true;
    });
    while (!posted) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    world.Step(1);
    EXPECT_TRUE(ran);
}

} // namespace engine_tasks_MainThreadTest
