/*
 * Hands out slots under one mutex, either from count or directly from Release to the longest
 * waiting task. A waiter is completed only by whoever takes it off the list, so Release and
 * cancellation cannot both claim it. Tasks are completed after the mutex is unlocked.
 */
#include "engine/tasks/AsyncSemaphore.h"

#include "engine/tasks/TaskCompletionSource.h"

#include <stdexcept>
#include <vector>

namespace engine {

struct AsyncSemaphore::Waiter {
    TaskCompletionSource<> source;
    CancellationRegistration registration;
};

AsyncSemaphore::AsyncSemaphore(int initialCount, int maxCount) : count(initialCount), maxCount(maxCount) {
    if (initialCount < 0 || maxCount <= 0 || initialCount > maxCount) {
        throw std::invalid_argument("AsyncSemaphore counts out of range");
    }
}

AsyncSemaphore::~AsyncSemaphore() {
    // Declared before the lock, so the waiters are destroyed after the mutex is released.
    std::list<std::shared_ptr<Waiter>> dropped;
    std::lock_guard lock(mutex);
    dropped.swap(waiters);
}

Task<void> AsyncSemaphore::WaitAsync(CancellationToken token) {
    if (token.IsCancellationRequested()) return Task<void>::FromCanceled();
    auto waiter = std::make_shared<Waiter>();
    {
        std::lock_guard lock(mutex);
        if (count > 0) {
            --count;
            return CompletedTask();
        }
        waiters.push_back(waiter);
    }
    // The callback holds the waiter weakly: the waiter owns the registration, which keeps the
    // state and its callback alive, so a strong pointer would close a cycle.
    std::weak_ptr<Waiter> weak = waiter;
    // Called without the mutex, because a token canceled meanwhile runs the callback at once, and
    // the callback locks it.
    auto registration = token.Register([this, weak] {
        std::shared_ptr<Waiter> canceled;
        {
            std::lock_guard lock(mutex);
            for (auto it = waiters.begin(); it != waiters.end(); ++it) {
                if (*it == weak.lock()) {
                    canceled = *it;
                    waiters.erase(it);
                    break;
                }
            }
        }
        if (canceled) canceled->source.TrySetCanceled();
    });
    Task<void> task = waiter->source.GetTask();
    std::lock_guard lock(mutex);
    waiter->registration = std::move(registration);
    return task;
}

bool AsyncSemaphore::TryWait() {
    std::lock_guard lock(mutex);
    if (count == 0) return false;
    --count;
    return true;
}

void AsyncSemaphore::Release(int released) {
    std::vector<std::shared_ptr<Waiter>> served;
    {
        std::lock_guard lock(mutex);
        // Subtracting avoids the overflow that count + released could cause. With maxCount 5 and
        // count 3, Release(3) throws because 3 > 2, before anything has changed.
        if (released < 1 || released > maxCount - count) throw std::overflow_error("AsyncSemaphore released too often");
        // A slot handed to a waiter never passes through count: with count 0 and two waiters,
        // Release(3) serves both and leaves count at 1.
        while (released > 0 && !waiters.empty()) {
            served.push_back(std::move(waiters.front()));
            waiters.pop_front();
            --released;
        }
        count += released;
    }
    for (auto& waiter : served) waiter->source.TrySetResult();
}

int AsyncSemaphore::CurrentCount() const {
    std::lock_guard lock(mutex);
    return count;
}

} // namespace engine
