#include "engine/tasks/CancellationToken.h"

#include "engine/tasks/CancellationTokenSource.h"
#include "engine/tasks/OperationCanceledException.h"

#include <map>
#include <mutex>
#include <utility>
#include <vector>

namespace engine {
namespace detail {

class CancellationState {
public:
    bool IsCanceled() {
        std::lock_guard lock(mutex);
        return canceled;
    }

    // 0 when already canceled (the caller runs the callback itself).
    int Add(std::function<void()>& callback) {
        std::lock_guard lock(mutex);
        if (canceled) return 0;
        int id = nextId++;
        callbacks.emplace(id, std::move(callback));
        return id;
    }

    void Remove(int id) {
        std::lock_guard lock(mutex);
        callbacks.erase(id);
    }

    void Cancel() {
        std::map<int, std::function<void()>> toRun;
        {
            std::lock_guard lock(mutex);
            if (canceled) return;
            canceled = true;
            toRun.swap(callbacks);
        }
        for (auto& [id, callback] : toRun) callback();
    }

private:
    std::mutex mutex;
    bool canceled = false;
    int nextId = 1;
    std::map<int, std::function<void()>> callbacks;
};

} // namespace detail

CancellationRegistration::CancellationRegistration(std::shared_ptr<detail::CancellationState> state, int id)
    : state(std::move(state)), id(id) {}

CancellationRegistration::~CancellationRegistration() { Unregister(); }

CancellationRegistration::CancellationRegistration(CancellationRegistration&& other) noexcept
    : state(std::move(other.state)), id(std::exchange(other.id, 0)) {}

CancellationRegistration& CancellationRegistration::operator=(CancellationRegistration&& other) noexcept {
    if (this != &other) {
        Unregister();
        state = std::move(other.state);
        id = std::exchange(other.id, 0);
    }
    return *this;
}

void CancellationRegistration::Unregister() {
    if (state && id != 0) state->Remove(id);
    state.reset();
    id = 0;
}

bool CancellationToken::IsCancellationRequested() const { return state && state->IsCanceled(); }

void CancellationToken::ThrowIfCancellationRequested() const {
    if (IsCancellationRequested()) throw OperationCanceledException();
}

CancellationRegistration CancellationToken::Register(std::function<void()> callback) const {
    if (!state) return {};
    int id = state->Add(callback);
    if (id == 0) {
        callback();
        return {};
    }
    return CancellationRegistration(state, id);
}

CancellationTokenSource::CancellationTokenSource() : state(std::make_shared<detail::CancellationState>()) {}

bool CancellationTokenSource::IsCancellationRequested() const { return state->IsCanceled(); }

void CancellationTokenSource::Cancel() { state->Cancel(); }

} // namespace engine
