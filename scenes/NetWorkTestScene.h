#pragma once

#include "engine/core/Scene.h"

// The developer scene "NetWorkTestScene": the network overlay and "TextScene", which logs in and
// posts one experience gain when the scene is opened directly (game --scene NetWorkTestScene).
void BuildNetWorkTestScene(engine::Scene& scene);
