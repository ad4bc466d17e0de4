#pragma once

#include "engine/core/Scene.h"

// The lobby scene "MainScene": the top bar and side menu, the main screen with its tabs, the stage
// screens, the options and the popups of the lobby, and a named place for every lobby screen that
// another part of the game provides.
void BuildMainScene(engine::Scene& scene);

inline constexpr const char* MainSceneName = "MainScene";
