/*
 * Writes one delay multiplier to both the attack and the skill delay of the squad's set members.
 */
#include "battle/UnitSynergy.h"

#include "battle/Player.h"
#include "battle/UnitManager.h"

void UnitSynergy::UnitBuffAttackSpeed(float value) {
    for (const engine::Ref<Player>& unit : UnitManager::Instance().players) {
        if (Player* player = unit.get()) {
            player->synergyAttackDelay = value;
            player->synergySkilleDelay = value;
        }
    }
}
