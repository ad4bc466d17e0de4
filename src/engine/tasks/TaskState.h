#pragma once

#include "engine/tasks/Continuation.h"
#include "engine/tasks/OperationCanceledException.h"
#include "engine/tasks/TaskStatus.h"

#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

namespace engine::detail {

// The outcome shared by a task, its awaiters and whatever completes it (its own coroutine frame
// or a completion source). Completion happens once; awaiters are resumed by the await rule of
// Continuation::Schedule, outside the lock.
class TaskStateBase : public std::enable_shared_from_this<TaskStateBase> {
public:
    TaskStateBase() = default;
    TaskStateBase(const TaskStateBase&) = delete;
    TaskStateBase& operator=(const TaskStateBase&) = delete;
    virtual ~TaskStateBase();

    TaskStatus Status() const;
    bool IsDone() const { return Status() != TaskStatus::Running; }

    // Registers an awaiter; false when the task is already done (the awaiter continues at once).
    // An awaiter of an abandoned task is dropped.
    bool AddWaiter(Continuation waiter);

    // Success of a body whose value (if any) was stored already.
    bool Publish();
    // Completion with an exception: OperationCanceledException means canceled.
    bool TryFail(std::exception_ptr error);
    bool TryCancel();
    // The task can no longer finish: its awaiters are dropped (owned frames destroyed).
    void Abandon();

    // Rethrows a failure or a cancellation and marks it observed.
    void ThrowIfFailed();

protected:
    // Called with the lock held by subclasses that store a value first.
    bool TryFinish(TaskStatus status, std::exception_ptr error, const std::function<void()>& store);

private:
    mutable std::mutex mutex;
    TaskStatus status = TaskStatus::Running;
    bool abandoned = false;
    bool observed = false;
    std::exception_ptr error;
    std::vector<Continuation> waiters;
};

template <class T>
class TaskState : public TaskStateBase {
public:
    bool TrySucceed(T value) {
        return TryFinish(TaskStatus::Succeeded, nullptr, [&] { result.emplace(std::move(value)); });
    }
    // A task body stores its value before its frame is destroyed, then publishes it.
    template <class U>
    void Store(U&& value) {
        result.emplace(std::forward<U>(value));
    }
    // Only after the task is done.
    T Get() {
        ThrowIfFailed();
        if constexpr (std::is_copy_constructible_v<T>) {
            return *result;
        } else {
            return std::move(*result);
        }
    }

private:
    std::optional<T> result;
};

template <>
class TaskState<void> : public TaskStateBase {
public:
    bool TrySucceed() {
        return TryFinish(TaskStatus::Succeeded, nullptr, [] {});
    }
    void Get() { ThrowIfFailed(); }
};

} // namespace engine::detail
