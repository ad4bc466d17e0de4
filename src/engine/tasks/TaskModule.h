#pragma once

#include "engine/core/EngineModule.h"

namespace engine {

// Binds the main-thread queue and the frame-timed waits to an engine: its thread becomes the main
// thread; each frame's queue step advances the waits and drains the queue; shutdown drops what
// is left, and the queue refuses posts while the engine that quit still exists.
class TaskModule : public EngineModule {
public:
    TaskModule();
    ~TaskModule() override;
    void OnMainThreadQueue() override;
    void OnShutdown() override;
};

namespace detail {
// Creates the current engine's task module when called on the main thread, so that work awaited
// there is drained; does nothing elsewhere or without an engine.
void EnsureTaskModule();
} // namespace detail

} // namespace engine
