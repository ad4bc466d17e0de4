/*
 * Guards the canceled flag and the callbacks with one mutex, so a callback is either stored before
 * cancellation or refused after it.
 */
#include "engine/tasks/CancellationState.h"

namespace engine::detail {

bool CancellationState::IsCanceled() {
    std::lock_guard lock(mutex);
    return canceled;
}

int CancellationState::Add(std::function<void()>& callback) {
    std::lock_guard lock(mutex);
    if (canceled) return 0;
    int id = nextId++;
    // Moved from only past the canceled check, so a caller that gets 0 still has its callback.
    callbacks.emplace(id, std::move(callback));
    return id;
}

void CancellationState::Remove(int id) {
    std::lock_guard lock(mutex);
    callbacks.erase(id);
}

void CancellationState::Cancel() {
    std::map<int, std::function<void()>> toRun;
    {
        std::lock_guard lock(mutex);
        if (canceled) return;
        canceled = true;
        toRun.swap(callbacks);
    }
    // The mutex is free here, so a callback may call back into this state.
    for (auto& [id, callback] : toRun) callback();
}

} // namespace engine::detail
