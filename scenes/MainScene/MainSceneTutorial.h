#pragma once

#include "engine/core/GameObject.h"

struct MainSceneParts;

// The guided tutorials' frame "TutorialUI" in the lobby's tutorial layer: the dialogue panel on its
// full-screen "next" button, the skip control above it, the hidden second full-screen button, the
// hand under its own parent, and the pointing targets P0 to P16 wired to the lobby's controls. It
// is built after every other lobby screen, whose controls it points at.
engine::GameObject* BuildMainSceneTutorial(MainSceneParts& parts);
