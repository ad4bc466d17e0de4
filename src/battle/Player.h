#pragma once

#include "battle/UnitBase.h"
#include "common/PlayerData.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

#include <array>
#include <vector>

// One member of the squad: a hero (player index below 1000) or a normal unit (1000 + unit index).
// What the battle flow, the run state and the squad list read and switch on a member lives here;
// the member's own behaviour (set-up from its row, attacks, hits, falling) builds on it.
class Player : public UnitBase {
public:
    // The unit's own copy of its player row.
    PlayerData playerData;
    // Damage-per-second estimate; the squad list and the revival choices order by it.
    float dps = 0.0f;
    // Attack and skill delay multipliers; the combo's attack-speed steps write them.
    float synergyAttackDelay = 1.0f;
    float synergySkilleDelay = 1.0f;
    // Which synergy effects are on: 1 is the dash over-use penalty.
    std::array<bool, 2> synergeState{};
    std::vector<engine::Ref<engine::GameObject>> synergyEffects;
    // Dash invincibility and its mark.
    bool isInvincible = false;
    engine::Ref<engine::GameObject> invincibleEffect;

    void Awake() override;

    int TotalLevel() const { return level + addLevel + endlessLevel; }
    int TotalSkillLevel() const { return myTier + addSkillLevel; }

    // The synergy state; its effect object is switched only when the state changes.
    void SynergyEffect(int synergyType, bool isActive);
    void SetInvincible(bool isOn);
};
