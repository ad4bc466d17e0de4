#pragma once

#include "engine/core/EngineModule.h"

struct SDL_Window;

namespace engine {

class SdlBackend;

// Draws each frame into the desktop window in the render step, after the layouts. The picture keeps
// the screen's shape at any window size, with bars beside or above it (ScreenMapping).
class WindowPresenter : public EngineModule {
public:
    void Bind(SdlBackend* window) { backend = window; }

    void OnRender() override;
    void OnShutdown() override { backend = nullptr; }

    // Switches the window between full screen (at the desktop's resolution) and its window; true
    // when the window is full screen afterwards.
    static bool ToggleFullScreen(SDL_Window* window);

private:
    SdlBackend* backend = nullptr;
};

} // namespace engine
