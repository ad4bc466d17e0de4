#pragma once

#include <functional>
#include <map>
#include <mutex>

namespace engine::detail {

// The state a cancellation source shares with its tokens and registrations.
class CancellationState {
public:
    bool IsCanceled();
    // 0 when already canceled (the caller then runs the callback itself).
    int Add(std::function<void()>& callback);
    void Remove(int id);
    // Runs the callbacks once, outside the lock, in registration order.
    void Cancel();

private:
    std::mutex mutex;
    bool canceled = false;
    int nextId = 1;
    std::map<int, std::function<void()>> callbacks;
};

} // namespace engine::detail
