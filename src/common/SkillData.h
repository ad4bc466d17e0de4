#pragma once

#include "common/UnitBaseData.h"

#include <cstdint>

// One row of the skill table.
class SkillData : public UnitBaseData {
public:
    std::int32_t skilleIndex = 0;
    float attackDamage = 0.0f;
    float knockBack = 0.0f;
    std::int32_t attackType = 0;
    std::int32_t bulletCount = 0;
};
