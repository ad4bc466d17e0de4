#pragma once

#include "engine/core/Scene.h"

// The tutorial scene "TutorialScene": the battle scene of the tutorial stage with the scripted first
// battle over it (its dialogue panel, instructions, drag areas, hints, highlights, the control
// choice, the hold timer, tips, the obstacle, the retry panel and the fades).
void BuildTutorialScene(engine::Scene& scene);

inline constexpr const char* TutorialSceneName = "TutorialScene";
