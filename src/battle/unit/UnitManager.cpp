/*
 * Answers position queries over the squad and enemy lists and takes single units out of the enemy
 * and trap lists. Units are matched by object identity, and the queries skip handles that read
 * empty, so a list may still hold entries whose object is gone. Nothing here adds units.
 */
#include "battle/unit/UnitManager.h"

#include "battle/enemy/Enemy.h"
#include "battle/enemy/Trap.h"
#include "battle/squad/Player.h"
#include "engine/core/Transform.h"
#include "engine/core/Vector2.h"

#include <algorithm>

namespace {

// Erases the first entry that points at this very object and keeps the order of the rest. The
// erase shifts later entries, so it must not run inside a loop over the same list.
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
    // There is no early exit: each filled handle replaces the one before, so empty handles at the
    // end of the list do not hide the last living unit.
    for (const engine::Ref<Player>& player : players)
        if (player) target = player.get();
    if (!target) return engine::Vector3::up;
    return (target->MyPosition() - pt).normalized();
}

engine::Transform* UnitManager::CloseEnemy(engine::Vector3 pt, float maxDis, float minDis) const {
    const Enemy* closest = nullptr;
    float closestOffset = 0.0f;
    for (const engine::Ref<Enemy>& entry : enemys) {
        const Enemy* enemy = entry.get();
        if (!enemy || enemy->isJump || enemy->enemyData.enemyIndex >= 43) continue;
        // Only the height counts; a sideways offset is ignored.
        const float d = enemy->MyPosition().y - pt.y;
        // With minDis 0 and maxDis 10, heights 4, 2 and 2 pick the first 2: it beats 4, and the
        // equal one after it is skipped.
        if (d < minDis || d >= maxDis || d >= 99.0f || (closest && d >= closestOffset)) continue;
        closest = enemy;
        closestOffset = d;
    }
    return closest ? closest->transform() : nullptr;
}

void UnitManager::ComeMagneticEnemy(engine::Vector3 pt) const {
    for (const engine::Ref<Enemy>& entry : enemys) {
        Enemy* enemy = entry.get();
        if (!enemy || enemy->isJump || enemy->enemyData.enemyIndex > 42) continue;
        const engine::Vector3 at = enemy->MyPosition();
        // The distance leaves out z; exactly 3 is still pulled, equal height is not.
        if (at.y <= pt.y || engine::Vector2::Distance({at.x, at.y}, {pt.x, pt.y}) > 3.0f) continue;
        enemy->Magnetic(pt + engine::Vector3::up);
    }
}
