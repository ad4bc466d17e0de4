#pragma once

#include "common/AttackKind.h"

#include <cstdint>

// The attack facts shared by the squad, enemy, skill and trap rows. attackDelay counts sixtieths of
// a second, bulletLength hundredths of a unit.
class UnitBaseData {
public:
    AttackKind attackKind = AttackKind::None;
    float attackDelay = 0.0f;
    float bulletLength = 0.0f;
    float bulletSpeed = 0.0f;
    std::int32_t bulletImageType = 0;
    std::int32_t bulletEffectImageDestroy = 0;
    std::int32_t bulletEffectImageDamage = 0;
};
