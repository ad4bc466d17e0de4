/*
 * Answers an attack's questions about its unit, whatever kind of unit it is. The constructor looks
 * once for the IAttackUnit interface, and each method asks that first; without it, image, aim and
 * row come from the unit itself, and the rest gives zero or does nothing.
 */
#include "battle/attack/AttackUnit.h"

#include "battle/Enemy.h"
#include "battle/Player.h"
#include "battle/Trap.h"
#include "battle/UnitBase.h"
#include "battle/attack/IAttackUnit.h"

namespace {

// The row of a unit of no known kind: no kind, no speed, no range, no effects.
const UnitBaseData NoRow{};

} // namespace

// The cast gives null for a null unit as well as for one without the interface, so the methods
// need to test `own` alone before using it.
AttackUnit::AttackUnit(UnitBase* unit) : unit(unit), own(dynamic_cast<IAttackUnit*>(unit)) {}

int AttackUnit::GetAttackImage(bool isSkille) {
    if (own) return own->GetAttackImage(isSkille);
    return unit ? unit->GetAttackImage(isSkille) : 0;
}

float AttackUnit::GetApplyStats(int index) const {
    return own ? own->GetApplyStats(index) : 0.0f;
}

// Without the interface `value` keeps what the caller put in, so it should be set beforehand.
void AttackUnit::GetDataValue(int index, float& value) {
    if (own) own->GetDataValue(index, value);
}

void AttackUnit::GetBuffValue(int index, float& value) {
    if (own) own->GetBuffValue(index, value);
}

void AttackUnit::GetStats(int& value) {
    if (own) own->GetStats(value);
}

void AttackUnit::ActiveOnElement(bool isActive) {
    if (own) own->ActiveOnElement(isActive);
}

const UnitBaseData& AttackUnit::UnitRow() const {
    if (own) return own->UnitRow();
    if (const auto* player = dynamic_cast<const Player*>(unit)) return player->playerData;
    if (const auto* enemy = dynamic_cast<const Enemy*>(unit)) return enemy->enemyData;
    // A trap may have no row yet; NoRow is static, so the returned reference stays valid.
    if (const auto* trap = dynamic_cast<const Trap*>(unit)) return trap->trapData ? *trap->trapData : NoRow;
    return NoRow;
}

engine::Vector3 AttackUnit::ShootTarget() const {
    if (own) return own->ShootTarget();
    return unit ? unit->shootTarget : engine::Vector3::zero;
}

void AttackUnit::SetOnceAttack(bool onceAttack) {
    if (own) own->SetOnceAttack(onceAttack);
}

void AttackUnit::SetLastAttack(Attack& attack) {
    if (own) own->SetLastAttack(attack);
}
