/*
 * Checks the tools that move, delay, join or limit asynchronous work: the thread pool, sleeping,
 * waiting for several tasks, an awaitable semaphore and a bag shared by threads. Where a pool
 * thread or a timer is involved, the test waits with DrainUntil before it reads the outcome. The
 * tests for joined tasks and for the semaphore stay on one thread, where completions take effect
 * inline, so they can check the state right after each step.
 */
#include "DrainUntil.h"
#include "engine/tasks/AsyncSemaphore.h"
#include "engine/tasks/CancellationTokenSource.h"
#include "engine/tasks/ConcurrentBag.h"
#include "engine/tasks/MainThread.h"
#include "engine/tasks/SleepAsync.h"
#include "engine/tasks/TaskCompletionSource.h"
#include "engine/tasks/ThreadPool.h"
#include "engine/tasks/WhenAll.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace engine_tasks_WorkerTest {

using namespace engine;
using engine::test::DrainUntil;

TEST(ThreadPool, RunGivesTheValueOnAWorker) {
    Task<bool> task = ThreadPool::Run([] { return ThreadPool::IsWorkerThread(); });
    ASSERT_TRUE(DrainUntil([&] { return task.IsCompleted(); }));
    EXPECT_TRUE(task.Result());
}

TEST(ThreadPool, RunPassesTheFailureOn) {
    // The return type is spelled out because the body returns nothing; deduced, it would be void
    // and the task would not be a Task<int>.
    Task<int> task = ThreadPool::Run([]() -> int { throw std::runtime_error("worker broke"); });
    ASSERT_TRUE(DrainUntil([&] { return task.IsCompleted(); }));
    EXPECT_THROW(task.Result(), std::runtime_error);
}

TEST(SleepAsync, ResumesAWorkerOnAWorker) {
    bool onWorker = false;
    Task<void> task = ThreadPool::Run([&]() -> Task<void> {
        co_await SleepAsync(5);
        // Read after the sleep, so it tells where the continuation runs, not where the body began.
        onWorker = ThreadPool::IsWorkerThread();
    });
    ASSERT_TRUE(DrainUntil([&] { return task.IsCompleted(); }));
    EXPECT_TRUE(onWorker);
}

TEST(SleepAsync, CanceledTokenEndsItCanceled) {
    CancellationTokenSource cancel;
    // The sleep is long so that the completion comes from the cancellation and not from the time
    // running out.
    Task<void> task = SleepAsync(60'000, cancel.Token());
    cancel.Cancel();
    ASSERT_TRUE(DrainUntil([&] { return task.IsCompleted(); }));
    EXPECT_TRUE(task.IsCanceled());
}

TEST(WhenAll, ValuesComeInListOrder) {
    TaskCompletionSource<int> a, b, c;
    Task<std::vector<int>> all = WhenAll(std::vector{a.GetTask(), b.GetTask(), c.GetTask()});
    // The sources finish in the order c, a, b, while the list is a, b, c, so a result collected in
    // order of completion would be {3, 1, 2}.
    c.SetResult(3);
    a.SetResult(1);
    EXPECT_FALSE(all.IsCompleted());
    b.SetResult(2);
    ASSERT_TRUE(all.IsSucceeded());
    EXPECT_EQ(all.Result(), (std::vector<int>{1, 2, 3}));
}

TEST(WhenAll, WaitsForEveryTaskThenGivesTheFirstFailure) {
    struct Case {
        const char* name;
        bool failFirst, cancelSecond;
        TaskStatus expected;
    };
    const Case cases[] = {
        {"failure", true, false, TaskStatus::Faulted},
        {"failure wins over cancellation", true, true, TaskStatus::Faulted},
        {"cancellation", false, true, TaskStatus::Canceled},
        {"success", false, false, TaskStatus::Succeeded},
    };
    for (const Case& c : cases) {
        TaskCompletionSource<> first, second;
        Task<void> all = WhenAll(std::vector{first.GetTask(), second.GetTask()});
        if (c.failFirst) {
            first.TrySetException(std::make_exception_ptr(std::runtime_error("x")));
        } else {
            first.TrySetResult();
        }
        // Even when the first task has failed, the joined task must not finish while the second
        // one is still open.
        EXPECT_FALSE(all.IsCompleted()) << c.name;
        if (c.cancelSecond) {
            second.TrySetCanceled();
        } else {
            second.TrySetResult();
        }
        EXPECT_EQ(all.Status(), c.expected) << c.name;
        // The exception type is left open because it depends on the case: a stored failure or a
        // cancellation.
        if (c.expected != TaskStatus::Succeeded) {
            EXPECT_ANY_THROW(all.Result());
        }
    }
}

TEST(AsyncSemaphore, WaitersAreServedInOrder) {
    AsyncSemaphore semaphore(1);
    // Takes the single free slot and completes at once; the two waits after it find none and queue
    // up.
    Task<void> first = semaphore.WaitAsync();
    Task<void> second = semaphore.WaitAsync();
    Task<void> third = semaphore.WaitAsync();
    EXPECT_TRUE(first.IsCompleted());
    EXPECT_FALSE(second.IsCompleted());
    // Hands the slot straight to the longest waiter, so second completes and third goes on
    // waiting.
    semaphore.Release();
    EXPECT_TRUE(second.IsCompleted());
    EXPECT_FALSE(third.IsCompleted());
    // Of these two releases the first serves third; the second finds no waiter and raises the free
    // count from 0 to 1.
    semaphore.Release();
    semaphore.Release();
    EXPECT_TRUE(third.IsCompleted());
    EXPECT_EQ(semaphore.CurrentCount(), 1);
}

TEST(AsyncSemaphore, CanceledWaitTakesNoSlot) {
    AsyncSemaphore semaphore(0);
    CancellationTokenSource cancel;
    Task<void> canceled = semaphore.WaitAsync(cancel.Token());
    Task<void> next = semaphore.WaitAsync();
    // The canceled wait stands at the head of the queue and has to leave it, or the release below
    // would give the slot to it instead of next.
    cancel.Cancel();
    EXPECT_TRUE(canceled.IsCanceled());
    semaphore.Release();
    EXPECT_TRUE(next.IsSucceeded());
    // The one released slot went to next, so none is left over.
    EXPECT_EQ(semaphore.CurrentCount(), 0);
}

TEST(AsyncSemaphore, ReleaseBeyondTheMaximumIsAnError) {
    // Starts with one free slot out of at most one, so a single release already goes past the
    // limit.
    AsyncSemaphore semaphore(1, 1);
    EXPECT_THROW(semaphore.Release(), std::overflow_error);
}

TEST(ConcurrentBag, ItemsAddedFromManyThreadsAreAllThere) {
    ConcurrentBag<int> bag;
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&bag, t] {
            // The ranges of the threads don't overlap: thread 0 adds 0 to 249, thread 3 adds 3000
            // to 3249, which makes 4 * 250 = 1000 distinct items.
            for (int i = 0; i < 250; ++i) bag.Add(t * 1000 + i);
        });
    }
    for (auto& t : threads) t.join();
    EXPECT_EQ(bag.Count(), 1000u);
    // The loop below asks whether the optional holds an item, not whether the item is nonzero, so
    // taking the item 0 doesn't end it early.
    int taken = 0;
    while (bag.TryTake()) ++taken;
    EXPECT_EQ(taken, 1000);
    EXPECT_FALSE(bag.TryTake().has_value());
}

} // namespace engine_tasks_WorkerTest
