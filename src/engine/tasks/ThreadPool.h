#pragma once

#include "engine/tasks/Task.h"

#include <functional>

namespace engine {

// The process-wide pool of worker threads. Work runs in the order posted, on any worker.
// Work still queued when the program ends is dropped (its task frames unwind), work running
// then is awaited.
class ThreadPool {
public:
    static void Post(std::function<void()> work);

    // Runs `fn` on a worker. The task completes with fn's value, failure or cancellation; a
    // function that returns a task is awaited on the worker and its outcome passed on.
    template <class F>
    static auto Run(F fn);

    static bool IsWorkerThread();
    static int WorkerCount();
    // Work queued or running now (tests wait for it before stepping a frame).
    static int Busy();

    // Awaitable: continues the awaiting coroutine on a worker.
    struct SwitchTo {
        bool await_ready() const noexcept { return false; }
        template <class Promise>
        void await_suspend(std::coroutine_handle<Promise> handle) {
            detail::RequireTaskFrame<Promise>();
            auto shared = std::make_shared<Continuation>(Continuation::For(handle));
            Post([shared] { shared->Resume(); });
        }
        void await_resume() const noexcept {}
    };

private:
    template <class R, class F>
    static Task<R> RunOnWorker(F fn);
};

template <class F>
auto ThreadPool::Run(F fn) {
    using Returned = std::invoke_result_t<F&>;
    if constexpr (IsTask<Returned>::value) {
        return RunOnWorker<typename Returned::ValueType>(std::move(fn));
    } else {
        return RunOnWorker<Returned>(std::move(fn));
    }
}

template <class R, class F>
Task<R> ThreadPool::RunOnWorker(F fn) {
    co_await SwitchTo{};
    if constexpr (IsTask<std::invoke_result_t<F&>>::value) {
        co_return co_await fn();
    } else if constexpr (std::is_void_v<R>) {
        fn();
    } else {
        co_return fn();
    }
}

} // namespace engine
