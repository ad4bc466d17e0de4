/*
 * Answers from the state shared with the source; without one, Register drops the callback and
 * returns an empty registration.
 */
#include "engine/tasks/CancellationToken.h"

#include "engine/tasks/CancellationState.h"
#include "engine/tasks/OperationCanceledException.h"

namespace engine {

bool CancellationToken::IsCancellationRequested() const { return state && state->IsCanceled(); }

void CancellationToken::ThrowIfCancellationRequested() const {
    if (IsCancellationRequested()) throw OperationCanceledException();
}

CancellationRegistration CancellationToken::Register(std::function<void()> callback) const {
    if (!state) return {};
    int id = state->Add(callback);
    if (id == 0) {
        // Still intact, since Add moves it only when it stores it; runs before Register returns.
        callback();
        return {};
    }
    return CancellationRegistration(state, id);
}

} // namespace engine
