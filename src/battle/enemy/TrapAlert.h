#pragma once

#include "engine/core/Component.h"

// An alert line of an arrow trap: it hides itself once the shot it announces has come.
class TrapAlert : public engine::Component {
public:
    // Game time the line stays.
    float showTime = 1.0f;
    float shown = 0.0f;

    void OnEnable() override;
    void Update() override;
};
