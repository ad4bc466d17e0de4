/*
 * Times sleeps with one thread and a multimap of completion sources sorted by deadline. SleepAsync
 * adds a source, the timer thread posts its completion to the thread pool when due, and a canceled
 * token posts a cancellation of the same source; whichever runs first decides the outcome.
 */
#include "engine/tasks/SleepAsync.h"

#include "engine/tasks/TaskCompletionSource.h"
#include "engine/tasks/ThreadPool.h"

#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <thread>

namespace engine {
namespace {

using Clock = std::chrono::steady_clock;

// One thread sleeps until the earliest deadline and hands each due wait to the pool.
class Timer {
public:
    Timer() : thread([this] { Run(); }) {}

    ~Timer() {
        {
            std::lock_guard lock(mutex);
            stopping = true;
        }
        wake.notify_all();
        thread.join();
    }

    void Add(Clock::time_point due, TaskCompletionSource<> source) {
        {
            std::lock_guard lock(mutex);
            waits.emplace(due, std::move(source));
        }
        // The new deadline may be earlier than the one being slept on: if Run sleeps until 500 ms
        // and a wait for 100 ms is added, it must look at the front again.
        wake.notify_all();
    }

private:
    void Run() {
        std::unique_lock lock(mutex);
        while (!stopping) {
            if (waits.empty()) {
                wake.wait(lock);
                continue;
            }
            auto first = waits.begin();
            if (first->first > Clock::now()) {
                wake.wait_until(lock, first->first);
                continue;
            }
            TaskCompletionSource<> source = std::move(first->second);
            waits.erase(first);
            ThreadPool::Post([source] { source.TrySetResult(); });
        }
        std::multimap<Clock::time_point, TaskCompletionSource<>> dropped;
        // Waits left at shutdown are destroyed after unlocking; a source whose last copy goes here
        // abandons its task.
        dropped.swap(waits);
        lock.unlock();
    }

    std::mutex mutex;
    std::condition_variable wake;
    std::multimap<Clock::time_point, TaskCompletionSource<>> waits;
    bool stopping = false;
    // Declared last, so the thread starts when the members it uses exist.
    std::thread thread;
};

Timer& TheTimer() {
    static Timer timer;
    return timer;
}

} // namespace

Task<void> SleepAsync(int milliseconds, CancellationToken token) {
    if (token.IsCancellationRequested()) return Task<void>::FromCanceled();
    TaskCompletionSource<> source;
    auto registration = std::make_shared<CancellationRegistration>(
        token.Register([source] { ThreadPool::Post([source] { source.TrySetCanceled(); }); }));
    TheTimer().Add(Clock::now() + std::chrono::milliseconds(std::max(milliseconds, 0)), source);
    // The registration is a parameter, so it lives in the coroutine frame and stays in force until
    // the sleep ends.
    return [](Task<void> sleep, std::shared_ptr<CancellationRegistration>) -> Task<void> {
        co_await sleep;
    }(source.GetTask(), std::move(registration));
}

} // namespace engine
