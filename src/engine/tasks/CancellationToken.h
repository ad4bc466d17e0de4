#pragma once

#include "engine/tasks/CancellationRegistration.h"

#include <functional>
#include <memory>

namespace engine {

namespace detail {
class CancellationState;
}

// The observer side of a cancellation request. A default token is never canceled.
class CancellationToken {
public:
    CancellationToken() = default;
    explicit CancellationToken(std::shared_ptr<detail::CancellationState> state) : state(std::move(state)) {}

    static CancellationToken None() { return {}; }

    bool IsCancellationRequested() const;
    bool CanBeCanceled() const { return static_cast<bool>(state); }
    // Throws OperationCanceledException once cancellation was requested.
    void ThrowIfCancellationRequested() const;
    // Runs `callback` on the canceling thread when cancellation is requested (at once when it
    // already was). Keep the registration for as long as the callback may run.
    [[nodiscard]] CancellationRegistration Register(std::function<void()> callback) const;

private:
    std::shared_ptr<detail::CancellationState> state;
};

} // namespace engine
