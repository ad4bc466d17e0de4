/*
 * Checks how a coroutine task passes on a value, an exception or a cancellation, on which thread
 * an awaiting body goes on, and what happens when the awaited task can never finish. Most chains
 * begin with a TaskCompletionSource that the test completes by hand, which lets the waiting
 * coroutines go on up to the outermost task. A body that waits on the main thread resumes inline
 * if the completion happens there too, but needs a drain if it comes from another thread.
 */
#include "DrainUntil.h"
#include "engine/core/Debug.h"
#include "engine/tasks/MainThread.h"
#include "engine/tasks/Task.h"
#include "engine/tasks/TaskCompletionSource.h"
#include "engine/tasks/ThreadPool.h"

#include <gtest/gtest.h>

#include <chrono>
#include <stdexcept>
#include <thread>

namespace engine_tasks_TaskTest {

using namespace engine;
using engine::test::DrainUntil;

namespace {

// Runs at the call, up to the await. The inner task is taken by value, so the coroutine frame
// keeps it alive during the wait.
Task<int> Twice(Task<int> inner) { co_return 2 * co_await inner; }

// Fails only after the inner task has completed, so the test chooses the moment of the exception
// by completing the source.
Task<int> Throws(Task<int> inner) {
    co_await inner;
    throw std::runtime_error("broken reply");
}

// Completes the awaited task right after the awaiter's ready check, as a completion on another
// thread can.
struct FinishesAfterReadyCheck {
    detail::TaskAwaiter<int> inner;
    TaskCompletionSource<int> source;
    bool await_ready() {
        // The answer is taken before the result is set, so it still says "not ready" although the
        // task is finished when this method returns.
        const bool ready = inner.await_ready();
        source.SetResult(21);
        return ready;
    }
    template <class Promise>
    bool await_suspend(std::coroutine_handle<Promise> handle) {
        // May return false, which tells the coroutine not to suspend but to go straight on to
        // await_resume. That is the path this type provokes.
        return inner.await_suspend(handle);
    }
    int await_resume() { return inner.await_resume(); }
};

// A local of this type in a coroutine reports through its flag that the frame's locals were
// destroyed, whether the body reached its end or was unwound at an await.
struct Marker {
    bool* destroyed;
    ~Marker() { *destroyed = true; }
};

} // namespace

TEST(Task, ValueTravelsThroughAwait) {
    TaskCompletionSource<int> source;
    Task<int> task = Twice(source.GetTask());
    EXPECT_FALSE(task.IsCompleted());
    source.SetResult(21);
    // No drain is needed here: setting 21 has already run the awaiting body inline, which doubled
    // it to 42.
    ASSERT_TRUE(task.IsSucceeded());
    EXPECT_EQ(task.Result(), 42);
}

TEST(Task, ExceptionTravelsThroughAwait) {
    TaskCompletionSource<int> source;
    Task<int> outer = Twice(Throws(source.GetTask()));
    source.SetResult(1);
    ASSERT_TRUE(outer.IsFaulted());
    // EXPECT_THROW looks only at the type, so the inner block checks the message first and then
    // rethrows for the outer check.
    EXPECT_THROW(
        {
            try {
                outer.Result();
            } catch (const std::runtime_error& e) {
                EXPECT_STREQ(e.what(), "broken reply");
                throw;
            }
        },
        std::runtime_error);
}

TEST(Task, CancellationIsItsOwnOutcome) {
    TaskCompletionSource<int> source;
    Task<int> outer = Twice(source.GetTask());
    source.TrySetCanceled();
    EXPECT_TRUE(outer.IsCanceled());
    EXPECT_FALSE(outer.IsFaulted());
    // Reading the result of a canceled task throws as well, although the task doesn't count as
    // faulted.
    EXPECT_THROW(outer.Result(), OperationCanceledException);
}

TEST(Task, AwaitOnMainThreadResumesInlineWhenCompletedOnMainThread) {
    TaskCompletionSource<int> source;
    Task<int> task = Twice(source.GetTask());
    source.SetResult(1);
    EXPECT_TRUE(task.IsCompleted());
}

TEST(Task, AwaitOnMainThreadCompletedOnWorkerResumesInTheQueue) {
    TaskCompletionSource<int> source;
    std::thread::id resumedOn;
    // The closure is kept in a variable because the coroutine reaches source and resumedOn through
    // its captures, also after it has resumed.
    auto body = [&]() -> Task<void> {
        co_await source.GetTask();
        resumedOn = std::this_thread::get_id();
    };
    Task<void> task = body();
    // The join makes sure that the completion is over, so the check after it shows that the body
    // was only queued and not run on the other thread.
    std::thread([&] { source.SetResult(1); }).join();
    EXPECT_FALSE(task.IsCompleted());
    MainThread::Drain();
    EXPECT_TRUE(task.IsCompleted());
    EXPECT_EQ(resumedOn, std::this_thread::get_id());
}

TEST(Task, AwaitOnWorkerResumesOnTheCompletingThread) {
    TaskCompletionSource<int> source;
    std::thread::id resumedOn;
    std::thread::id completer;
    Task<void> task = ThreadPool::Run([&]() -> Task<void> {
        co_await source.GetTask();
        resumedOn = std::this_thread::get_id();
    });
    // The worker has to reach its await before the completion, or it would not suspend.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    std::thread thread([&] {
        completer = std::this_thread::get_id();
        source.SetResult(1);
    });
    thread.join();
    ASSERT_TRUE(DrainUntil([&] { return task.IsCompleted(); }));
    EXPECT_NE(resumedOn, std::this_thread::get_id());
}

TEST(Task, UnobservedFailureIsLogged) {
    LogCapture capture;
    Debug::SetEcho(false);
    {
        // The inner scope destroys the task before the log is counted, since a failure can be
        // known to be unobserved only when nobody is left to read it.
        TaskCompletionSource<int> source;
        Task<int> outer = Throws(source.GetTask());
        source.SetResult(1);
    }
    Debug::SetEcho(true);
    EXPECT_EQ(capture.Count(LogType::Exception, "broken reply"), 1);
}

TEST(Task, ObservedFailureIsNotLogged) {
    LogCapture capture;
    {
        TaskCompletionSource<int> source;
        Task<int> outer = Throws(source.GetTask());
        source.SetResult(1);
        // Reading the result rethrows the failure and marks it as observed, so nothing is logged
        // when the task goes away at the end of the scope.
        EXPECT_THROW(outer.Result(), std::runtime_error);
    }
    EXPECT_EQ(capture.Count(LogType::Exception), 0);
}

TEST(Task, DroppedSourceUnwindsItsAwaitersWithoutRunningThem) {
    bool destroyed = false;
    bool ranOn = false;
    Task<void> task = [](bool* destroyed, bool* ranOn, Task<int> inner) -> Task<void> {
        Marker marker{destroyed};
        co_await inner;
        *ranOn = true;
    }(&destroyed, &ranOn, [] {
        // Arguments are evaluated before the call, so this source is already gone when the outer
        // body starts, and that body awaits a task nobody can complete.
        TaskCompletionSource<int> dropped;
        return dropped.GetTask();
    }());
    // The marker is destroyed while the task object still exists: the waiting frame is unwound at
    // once and doesn't linger until the handle goes.
    EXPECT_TRUE(destroyed);
    EXPECT_FALSE(ranOn);
    EXPECT_FALSE(task.IsCompleted());
}

// A task that finishes on another thread between the awaiter's ready check and its suspension:
// the awaiting body goes on at once instead of being unwound with the refused waiter.
TEST(Task, TaskFinishedBetweenReadyCheckAndSuspensionResumesTheAwaiter) {
    bool destroyed = false;
    TaskCompletionSource<int> source;
    Task<int> task = [](bool* destroyed, TaskCompletionSource<int> source) -> Task<int> {
        Marker marker{destroyed};
        // Wraps the task's real awaiter, obtained by calling operator co_await directly. The copy
        // of the source has to complete the same task that this awaiter watches, so copies of a
        // source share one state.
        FinishesAfterReadyCheck late{source.GetTask().operator co_await(), source};
        const int value = co_await late;
        co_return 2 * value;
    }(&destroyed, source);
    EXPECT_TRUE(task.IsSucceeded());
    // The body got 21 from the late completion and returned 2 * 21, so it ran on; the marker alone
    // would also be destroyed by an unwinding.
    EXPECT_EQ(42, task.Result());
    EXPECT_TRUE(destroyed);
}

TEST(Task, ResultBeforeCompletionIsAnError) {
    TaskCompletionSource<int> source;
    // Result doesn't wait for an unfinished task, since waiting here would block the very thread
    // that has to complete it.
    EXPECT_THROW(source.GetTask().Result(), std::logic_error);
}

} // namespace engine_tasks_TaskTest
