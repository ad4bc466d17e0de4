#pragma once

#include "common/Singleton.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"

#include <vector>

namespace engine {
class Transform;
}

class Enemy;
class Player;
class Trap;

// The registry of the live battle units for the whole run: the squad (the squad manager's own
// list, in squad order), the enemies and the traps on the field. The squad manager fills and empties
// the squad; the spawners add enemies and traps, which remove themselves when they die. Entries are
// handles: one whose object is gone reads empty.
class UnitManager : public Singleton<UnitManager> {
public:
    std::vector<engine::Ref<Player>> players;
    std::vector<engine::Ref<Enemy>> enemys;
    std::vector<engine::Ref<Trap>> traps;

    std::vector<engine::Ref<Player>>& Players() { return players; }
    std::vector<engine::Ref<Enemy>>& Enemys() { return enemys; }
    std::vector<engine::Ref<Trap>>& Traps() { return traps; }

    // The unit is in the squad.
    bool FindExistTeamUnit(const Player& player) const;
    // Removes it from its list when present.
    void RemoveEnemy(const Enemy& enemy);
    void RemoveTrap(const Trap& trap);
    // The unit direction from `pt` towards the last unit of the squad (the longest range once
    // sorted); up with an empty squad, zero when that unit stands at `pt`.
    engine::Vector3 ClosePlayerDirection(engine::Vector3 pt) const;
    // The enemy straight ahead of `pt`: of the enemies whose height above it d satisfies
    // minDis <= d < maxDis (and d < 99), not jumping and of a kind below 43, the one with the smallest
    // d (the first on a tie); none without one.
    engine::Transform* CloseEnemy(engine::Vector3 pt, float maxDis, float minDis) const;
    // The black hole's pull: every enemy within 3 of `pt`, above it, not jumping and of a kind up to
    // 42 is drawn towards the point one unit above `pt`.
    void ComeMagneticEnemy(engine::Vector3 pt) const;
};
