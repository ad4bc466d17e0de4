#pragma once

#include "engine/core/Component.h"

// A timed object that counts the engine's frame time (it runs on while the game clock is paused):
// shown by SetOff, it hides itself once its lifetime has passed. Effect templates without a motion
// carry it to hide themselves.
class ObjectDelOff : public engine::Component {
public:
    float offTime = 0.0f;
    float delay = 0.0f;

    void OnEnable() override;
    void Update() override;

    void SetOff(float _offTime);
    void SetOff();
};
