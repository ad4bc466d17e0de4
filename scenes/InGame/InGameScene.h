#pragma once

#include "engine/core/Scene.h"

// The battle scene "InGameScene": one stage of any kind, from its set-up to the hand-off to the
// result.
void BuildInGameScene(engine::Scene& scene);

inline constexpr const char* InGameSceneName = "InGameScene";
