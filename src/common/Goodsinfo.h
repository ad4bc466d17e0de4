#pragma once

#include "common/CallBack.h"
#include "common/TiketData.h"
#include "engine/core/Routine.h"

#include <array>
#include <functional>
#include <string>

// The player's currencies: gold, gems (vel), energy with the server time of its last use, scrolls,
// draw tickets and the daily dungeon entries. Plain data: the fields are public.
class Goodsinfo {
public:
    // Seconds of absence that give back one energy point.
    static constexpr float EnergyRecoveryPeriod = 300.0f;

    int gold = 0;
    int vel = 0;
    int nowEnergy = 0;
    // "yyyy-MM-dd HH:mm:ss"; empty when the server sent none.
    std::string usageTime;
    // [0] normal-unit scrolls, [1] hero scrolls.
    std::array<int, 2> experienceScroll{100, 100};
    std::array<int, 4> tiket{};
    // Indexed by DungeonType.
    std::array<TiketData, 5> dungeonEntryScroll{};
    int clearTictket = 0;
    // The cap the server reports; the client's own cap is GameDefine::MaxEnergy.
    int severMaxEnergy = 0;

    // The lobby's energy step: one point at the end of the refill countdown (nothing at the cap),
    // otherwise addValue. Pushes the energy.
    void AddEnergy(bool isTimeEnd, int addValue);
    // The recovery credit: addValue points, never raising the energy above the cap (energy already
    // above the cap stays). Pushes the energy.
    void AddEnergy(int addValue);

    // Settles the energy regained while the lobby was closed, starts the refill countdown with the
    // seconds left to the next point (startCountdown) and runs the callback. Run it on a scene object.
    engine::Routine EnergyRecovery(std::function<void(int totalTime)> startCountdown, CallBack::CallBackVoid callback);

    // Seconds since the last energy use at the device's clock now; 0 when the time is empty, does not
    // read, or lies ahead of the device clock.
    float EnergyElapsedSeconds() const;
};
