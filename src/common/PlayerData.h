#pragma once

#include "common/ShieldType.h"
#include "common/UnitBaseData.h"
#include "engine/core/Vector3.h"

#include <cstdint>
#include <memory>
#include <vector>

// One row of the squad table: a hero (index 0 to 11) or a normal unit (1000 + unit index).
class PlayerData : public UnitBaseData {
public:
    std::int32_t playerIndex = 0;
    float attackDamage = 0.0f;
    float knockBack = 0.0f;
    std::int32_t attackType = 0;
    // Shared with the copies made by SetData.
    std::shared_ptr<std::vector<std::int32_t>> skilles = std::make_shared<std::vector<std::int32_t>>();
    engine::Vector3 attackPosition;
    std::int32_t useAbleAttItemIndex = 0;
    std::int32_t useAbleDefItemIndex = 0;
    std::int32_t myItemAttUseListIndex = 0;
    std::int32_t myItemDefUseListIndex = 0;
    ShieldType shieldType = ShieldType::None;

    // Copies every field of `playerData`; the skill list is shared.
    void SetData(const PlayerData& playerData) { *this = playerData; }
};
