/*
 * Searches and prunes the battle's unit lists. Units are matched by address, so two with equal
 * data stay distinct, and removing one that is not listed changes nothing.
 */
#include "battle/UnitManager.h"

#include "battle/Enemy.h"
#include "battle/Player.h"
#include "battle/Trap.h"

#include <algorithm>

namespace {

template <class T> void RemoveFrom(std::vector<engine::Ref<T>>& list, const T& unit) {
    const auto found = std::find_if(list.begin(), list.end(), [&](const engine::Ref<T>& e) { return e == &unit; });
    if (found != list.end()) list.erase(found);
}

} // namespace

bool UnitManager::FindExistTeamUnit(const Player& player) const {
    return std::any_of(players.begin(), players.end(), [&](const engine::Ref<Player>& p) { return p == &player; });
}

void UnitManager::RemoveEnemy(const Enemy& enemy) {
    RemoveFrom(enemys, enemy);
}

void UnitManager::RemoveTrap(const Trap& trap) {
    RemoveFrom(traps, trap);
}

engine::Vector3 UnitManager::ClosePlayerDirection(engine::Vector3 pt) const {
    const Player* target = nullptr;
    for (const engine::Ref<Player>& player : players)
        if (player) target = player.get();
    if (!target) return engine::Vector3::up;
    return (target->MyPosition() - pt).normalized();
}
