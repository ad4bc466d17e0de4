#pragma once

#include "engine/core/EngineModule.h"

namespace engine {

// Ties the preference store to an engine: when the engine quits or is destroyed, changes not yet
// saved are saved and the store is closed, so the next engine reads the file afresh.
class PrefsModule : public EngineModule {
public:
    void OnShutdown() override;

    // Creates the current engine's module when called on the main thread with an engine.
    static void EnsureForCurrentEngine();
};

} // namespace engine
