#pragma once

#include "engine/tasks/CancellationToken.h"
#include "engine/tasks/Task.h"

#include <functional>

namespace engine {

// Completes after `milliseconds` of frame time (Time::deltaTime summed over frames), on the main
// thread in the queue step of a frame; may be awaited from any thread. Zero or less completes in
// the next queue step. A canceled token ends it canceled at once.
Task<void> Delay(int milliseconds, CancellationToken token = {});

// Completes in the queue step of the next frame (also when awaited during a queue step).
Task<void> NextFrameAsync();

// Tests `predicate` at once, then once per frame in the queue step, on the main thread; completes
// when it holds. A predicate that throws fails the task.
Task<void> WaitUntilAsync(std::function<bool()> predicate, CancellationToken token = {});

// The frame-timed waits behind the functions above, advanced by the engine's queue step.
class FrameWaits {
public:
    // Frame `frame` with `deltaSeconds` of frame time: completes the waits now due.
    static void Advance(int frame, float deltaSeconds);
    // Drops every wait (engine shutdown); their awaiting tasks unwind.
    static void Clear();
};

} // namespace engine
