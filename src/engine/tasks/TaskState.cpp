/*
 * Settles a task's outcome once and passes it to its waiters. TryFail, Publish and TryCancel go
 * through TryFinish, which changes the status only from Running and then schedules the waiters,
 * while Abandon drops them instead. Waiters are resumed or dropped after the mutex is released,
 * since they may run code that uses the same state.
 */
#include "engine/tasks/TaskState.h"

#include "engine/core/Debug.h"

#include <functional>

namespace engine::detail {

TaskStateBase::~TaskStateBase() {
    // Needs no lock, as the last reference is gone. A cancellation is not logged.
    if (status != TaskStatus::Faulted || observed) return;
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        Debug::LogException(e, "Unobserved task failure");
    } catch (...) {
        Debug::LogException("unknown exception", "Unobserved task failure");
    }
}

TaskStatus TaskStateBase::Status() const {
    std::lock_guard lock(mutex);
    return status;
}

bool TaskStateBase::AddWaiter(Continuation waiter) {
    std::unique_lock lock(mutex);
    if (status != TaskStatus::Running) {
        // The task finished after the awaiter's ready check (on another thread): the awaiting
        // frame does not suspend and goes on at once, so it must not be destroyed with the waiter.
        waiter.Release();
        return false;
    }
    if (abandoned) {
        lock.unlock();
        waiter.Drop();
        // True means suspended, so the caller does not run on in a frame that was just dropped.
        return true;
    }
    waiters.push_back(std::move(waiter));
    return true;
}

bool TaskStateBase::TryFinish(TaskStatus finalStatus, std::exception_ptr failure, const std::function<void()>& store) {
    // Keeps the state alive if a resumed waiter releases the last handle to it.
    auto self = shared_from_this();
    std::vector<Continuation> toResume;
    {
        std::lock_guard lock(mutex);
        if (status != TaskStatus::Running || abandoned) return false;
        store();
        error = std::move(failure);
        status = finalStatus;
        toResume.swap(waiters);
    }
    for (auto& waiter : toResume) waiter.Schedule();
    return true;
}

bool TaskStateBase::TryFail(std::exception_ptr failure) {
    try {
        // Rethrowing is how the type held by an exception_ptr is found out.
        std::rethrow_exception(failure);
    } catch (const OperationCanceledException&) {
        return TryFinish(TaskStatus::Canceled, std::move(failure), [] {});
    } catch (...) {
        return TryFinish(TaskStatus::Faulted, std::move(failure), [] {});
    }
}

bool TaskStateBase::Publish() { return TryFinish(TaskStatus::Succeeded, nullptr, [] {}); }

bool TaskStateBase::TryCancel() {
    return TryFinish(TaskStatus::Canceled, std::make_exception_ptr(OperationCanceledException()), [] {});
}

void TaskStateBase::Abandon() {
    auto self = shared_from_this();
    std::vector<Continuation> toDrop;
    {
        std::lock_guard lock(mutex);
        if (status != TaskStatus::Running || abandoned) return;
        // Status stays Running, so IsDone remains false and later TryFinish calls return false.
        abandoned = true;
        toDrop.swap(waiters);
    }
    toDrop.clear();
}

void TaskStateBase::ThrowIfFailed() {
    std::exception_ptr failure;
    {
        std::lock_guard lock(mutex);
        // Reading the outcome counts as observing it, which keeps the destructor from logging a
        // failure.
        observed = true;
        failure = error;
    }
    if (failure) std::rethrow_exception(failure);
}

} // namespace engine::detail
