#pragma once

#include "engine/core/Scene.h"

// "LoginScene": the login screen "LoginManager" with the nickname panel "NickNamePanel", the play
// button "PlayBtn" inside "PlayBtnRoot" (which the voice download reveals), the reset button
// "ResetStartBtn", and the voice download's holder "PatchSystem" with its text and bar.
void BuildLoginScene(engine::Scene& scene);
