#pragma once

#include "engine/core/Scene.h"

// The first scene of the game, "IntroScene": the services that live for the whole run (the sound
// system, the network overlay, the analytics front "FirebaseManager"), the table loader "SaveXML",
// the logo sequence "Logos" and "IntroManager" with the 18 sprite tables, and the hidden error
// screen "ErrorPanel" that names a table that failed to load.
void BuildIntroScene(engine::Scene& scene);
