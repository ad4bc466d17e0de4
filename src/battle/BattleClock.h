#pragma once

#include "common/MyTime.h"
#include "engine/core/Time.h"

// The two clocks of the battle: game time, which stops while a popup holds the game clock, and the
// engine's frame time, which runs on.
class BattleClock {
public:
    BattleClock() = delete;

    // This frame's game time: the frame time x the game clock.
    static float GameFrame() { return engine::Time::deltaTime() * MyTime::TimeScale(); }
    // This frame's engine time.
    static float EngineFrame() { return engine::Time::deltaTime(); }
};
