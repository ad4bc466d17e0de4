#pragma once

#include "engine/tasks/TaskState.h"

#include <coroutine>
#include <memory>
#include <stdexcept>
#include <type_traits>

namespace engine {

template <class T = void>
class Task;

namespace detail {

template <class T>
struct TaskPromiseBase : OwnedFramePromise {
    std::shared_ptr<TaskState<T>> state = std::make_shared<TaskState<T>>();
    std::exception_ptr failure;

    Task<T> get_return_object() noexcept { return Task<T>(state); }
    // Tasks start at once: the body runs on the calling thread up to its first suspension.
    std::suspend_never initial_suspend() noexcept { return {}; }

    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        template <class Promise>
        void await_suspend(std::coroutine_handle<Promise> handle) noexcept {
            // The frame goes first, so its locals are gone before any awaiter runs.
            auto finished = std::move(handle.promise().state);
            auto error = std::move(handle.promise().failure);
            handle.destroy();
            if (error) {
                finished->TryFail(std::move(error));
            } else {
                finished->Publish();
            }
        }
        void await_resume() const noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }

    void unhandled_exception() noexcept { failure = std::current_exception(); }

    ~TaskPromiseBase() {
        // Destroyed while suspended: what it awaited can no longer finish.
        if (state) state->Abandon();
    }
};

template <class T>
struct TaskPromise : TaskPromiseBase<T> {
    template <class U>
        requires std::is_convertible_v<U &&, T>
    void return_value(U&& value) {
        this->state->Store(std::forward<U>(value));
    }
};

template <>
struct TaskPromise<void> : TaskPromiseBase<void> {
    void return_void() noexcept {}
};

template <class T>
struct TaskAwaiter {
    std::shared_ptr<TaskState<T>> state;

    bool await_ready() const { return state->IsDone(); }
    template <class Promise>
    bool await_suspend(std::coroutine_handle<Promise> handle) {
        RequireTaskFrame<Promise>();
        return state->AddWaiter(Continuation::For(handle));
    }
    T await_resume() { return state->Get(); }
};

} // namespace detail

// The coroutine type of asynchronous work. A task starts when called and runs up to its first
// suspension; `co_await` on it yields its value, rethrows its failure, or throws
// OperationCanceledException when it was canceled.
//
// Resumption: an await begun on the main thread resumes inline when the task completes on the
// main thread, and in the main-thread queue's next drain when it completes on another thread;
// an await begun on a worker resumes on the thread that completes the task.
//
// A task is a shared handle: copies refer to the same work, and dropping every handle does not
// stop it. A failure that nobody awaits or reads is logged when the work is released.
template <class T>
class Task {
public:
    using promise_type = detail::TaskPromise<T>;
    using ValueType = T;

    explicit Task(std::shared_ptr<detail::TaskState<T>> state) : state(std::move(state)) {}

    TaskStatus Status() const { return state->Status(); }
    bool IsCompleted() const { return state->IsDone(); }
    bool IsSucceeded() const { return Status() == TaskStatus::Succeeded; }
    bool IsFaulted() const { return Status() == TaskStatus::Faulted; }
    bool IsCanceled() const { return Status() == TaskStatus::Canceled; }

    // The outcome of a finished task: its value, or its failure or cancellation rethrown.
    T Result() const {
        if (!state->IsDone()) throw std::logic_error("Task::Result read before the task finished");
        return state->Get();
    }

    detail::TaskAwaiter<T> operator co_await() const { return {state}; }

    static Task FromException(std::exception_ptr error) {
        auto s = std::make_shared<detail::TaskState<T>>();
        s->TryFail(std::move(error));
        return Task(std::move(s));
    }
    static Task FromCanceled() {
        auto s = std::make_shared<detail::TaskState<T>>();
        s->TryCancel();
        return Task(std::move(s));
    }

private:
    std::shared_ptr<detail::TaskState<T>> state;
};

template <class T>
Task<std::decay_t<T>> FromResult(T&& value) {
    auto s = std::make_shared<detail::TaskState<std::decay_t<T>>>();
    s->TrySucceed(std::forward<T>(value));
    return Task<std::decay_t<T>>(std::move(s));
}

Task<void> CompletedTask();

template <class T>
struct IsTask : std::false_type {};
template <class T>
struct IsTask<Task<T>> : std::true_type {};

} // namespace engine
