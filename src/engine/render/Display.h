#pragma once

#include "engine/core/Engine.h"
#include "engine/core/Rect.h"
#include "engine/render/Screen.h"

#include <optional>
#include <vector>

namespace engine {

class Camera;

// One engine's screen and cameras, behind the static faces Screen and Camera::main, so that every
// engine (each test world) starts with the headless screen and no cameras.
class Display : public EngineModule {
public:
    static Display& Current();

    int width = 1080;
    int height = 1920;
    std::optional<Rect> safeArea;
    int sleepTimeout = SleepTimeout::SystemSetting;
    std::vector<Camera*> cameras; // enabled ones, in the order they were enabled
};

} // namespace engine
