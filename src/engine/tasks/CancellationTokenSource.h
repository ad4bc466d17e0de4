#pragma once

#include "engine/tasks/CancellationToken.h"

namespace engine {

// Requests cancellation of the work that holds its tokens.
class CancellationTokenSource {
public:
    CancellationTokenSource();

    CancellationToken Token() const { return CancellationToken(state); }
    bool IsCancellationRequested() const;
    // Runs the registered callbacks once, on this thread, in registration order.
    void Cancel();

private:
    std::shared_ptr<detail::CancellationState> state;
};

} // namespace engine
