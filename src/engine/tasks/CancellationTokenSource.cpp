/*
 * Creates the cancellation state and forwards to it; tokens share its ownership, so they keep
 * working after the source is gone.
 */
#include "engine/tasks/CancellationTokenSource.h"

#include "engine/tasks/CancellationState.h"

namespace engine {

CancellationTokenSource::CancellationTokenSource() : state(std::make_shared<detail::CancellationState>()) {}

bool CancellationTokenSource::IsCancellationRequested() const { return state->IsCanceled(); }

void CancellationTokenSource::Cancel() { state->Cancel(); }

} // namespace engine
