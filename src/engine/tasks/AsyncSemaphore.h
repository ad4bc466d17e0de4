#pragma once

#include "engine/tasks/CancellationToken.h"
#include "engine/tasks/Task.h"

#include <list>
#include <memory>
#include <mutex>

namespace engine {

// A counting semaphore whose waiting does not block a thread: WaitAsync's task completes when a
// slot is free, waiters being served first come, first served.
class AsyncSemaphore {
public:
    explicit AsyncSemaphore(int initialCount, int maxCount = 0x7fffffff);
    ~AsyncSemaphore();
    AsyncSemaphore(const AsyncSemaphore&) = delete;
    AsyncSemaphore& operator=(const AsyncSemaphore&) = delete;

    // Takes a slot: at once when one is free, else when a Release hands it over. A canceled
    // token ends the wait canceled and takes no slot.
    Task<void> WaitAsync(CancellationToken token = {});
    // Takes a slot only when one is free now.
    bool TryWait();
    // Returns `count` slots; throws std::overflow_error beyond the maximum count.
    void Release(int count = 1);
    int CurrentCount() const;

private:
    struct Waiter;
    mutable std::mutex mutex;
    int count;
    int maxCount;
    std::list<std::shared_ptr<Waiter>> waiters;
};

} // namespace engine
