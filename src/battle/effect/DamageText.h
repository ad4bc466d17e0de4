#pragma once

#include "engine/core/Component.h"

// One floating damage number: it waits 0.2 s, rises 0.5 units per second until 0.8 s and then hides
// itself. It counts the engine's frame time, so numbers still rise and hide while the game clock is
// paused.
class DamageText : public engine::Component {
public:
    static constexpr float RiseFrom = 0.2f;
    static constexpr float HideAfter = 0.8f;
    static constexpr float RiseSpeed = 0.5f;

    // Age of the shown number.
    float delay = 0.0f;

    void Update() override;
    void OnDisable() override;
};
