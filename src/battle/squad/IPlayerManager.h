#pragma once

#include "engine/core/Ref.h"

#include <vector>

class Player;

// What the battle flow, the run state and the revival choices ask of the squad manager.
class IPlayerManager {
public:
    virtual ~IPlayerManager() = default;

    // The fallen units that can be revived, in order of falling (the most recent last).
    virtual const std::vector<engine::Ref<Player>>& PlayUnits() const = 0;
    // Brings a fallen unit back into the squad.
    virtual void PlayerResurrection(Player& player) = 0;
    // The stage is over: every squad member hidden, the squad manager stopped.
    virtual void GameOver() = 0;
    // Every squad unit's attack and skill delay multipliers (the combo's attack-speed steps).
    virtual void AddHaste(float value) = 0;
    // The endless level rose: every squad unit gains a level.
    virtual void EndlessLevelUp() = 0;
};
