#pragma once

#include "common/MyTime.h"
#include "engine/core/Time.h"

// Game time of this frame: the engine's frame time times the game clock, which stops while a popup
// holds it.
inline float GameDeltaTime() {
    return engine::Time::deltaTime() * MyTime::TimeScale();
}
