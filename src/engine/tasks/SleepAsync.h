#pragma once

#include "engine/tasks/CancellationToken.h"
#include "engine/tasks/Task.h"

namespace engine {

// Completes after `milliseconds` of the steady clock, on a worker thread (for waits that run on
// workers; an await begun on the main thread still resumes in the main-thread queue). A canceled
// token ends it canceled at once.
Task<void> SleepAsync(int milliseconds, CancellationToken token = {});

} // namespace engine
