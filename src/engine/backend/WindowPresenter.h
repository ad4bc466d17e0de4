#pragma once

#include "engine/core/EngineModule.h"

namespace engine {

class SdlBackend;

// Draws each frame into the desktop window in the render step, after the layouts.
class WindowPresenter : public EngineModule {
public:
    void Bind(SdlBackend* window) { backend = window; }

    void OnRender() override;
    void OnShutdown() override { backend = nullptr; }

private:
    SdlBackend* backend = nullptr;
};

} // namespace engine
