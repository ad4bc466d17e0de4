/*
 * Parents orbiting attacks to one centre and that centre to a unit, so they follow the unit;
 * without a centre neither call parents anything.
 */
#include "battle/attack/CircleAttackManager.h"

#include "battle/attack/Attack.h"
#include "battle/unit/UnitBase.h"

void CircleAttackManager::SetUnit(UnitBase& unit) {
    player = &unit;
    if (!circleCenterObject) return;
    circleCenterObject->SetParent(unit.transform());
    circleCenterObject->SetLocalPosition(engine::Vector3::zero);
}

void CircleAttackManager::SetAttack(Attack& attack) {
    if (circleCenterObject) attack.transform()->SetParent(circleCenterObject.get());
}
