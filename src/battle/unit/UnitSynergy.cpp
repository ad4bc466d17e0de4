/*
 * Overwrites both delay multipliers of each living squad member, so a repeated call replaces the
 * earlier value instead of compounding it.
 */
#include "battle/unit/UnitSynergy.h"

#include "battle/squad/Player.h"
#include "battle/unit/UnitManager.h"

void UnitSynergy::UnitBuffAttackSpeed(float value) {
    for (const engine::Ref<Player>& unit : UnitManager::Instance().players) {
        if (Player* player = unit.get()) {
            player->synergyAttackDelay = value;
            player->synergySkilleDelay = value;
        }
    }
}
