#pragma once

#include "engine/core/Scene.h"

// The overlay scene "Loading" of every scene change: a canvas above every other with the
// full-screen image "FadeImage" (transparent black when loaded, so it blocks taps but shows
// nothing yet) and the SceneChange that drives the change.
void BuildLoading(engine::Scene& scene);
