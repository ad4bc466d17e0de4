#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

class UIEffectManager;

// The floating text of a counter's change: a HideText shown for 1 s.
engine::GameObject* BuildFloatingText(engine::Transform* parent);

// Gives the lobby's effect manager its floating text and the icons of gold, gems, energy and
// experience; the lobby's builder adds its canvas and the four counters the icons fly to, before
// the manager activates.
void WireUIEffects(UIEffectManager& manager);
