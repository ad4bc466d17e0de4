#pragma once

#include "engine/core/Scene.h"

// The story scene "EventScene": the dialogue of one destiny or side-story stage, then back to the
// lobby.
void BuildEventScene(engine::Scene& scene);

inline constexpr const char* EventSceneName = "EventScene";
