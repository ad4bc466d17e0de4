#pragma once

#include "common/EnemyType.h"
#include "common/MoveType.h"
#include "common/ShieldType.h"
#include "common/UnitBaseData.h"

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

// One row of the enemy table. The four attack lists hold one element per attack.
class EnemyData : public UnitBaseData {
public:
    template <class T> using List = std::shared_ptr<std::vector<T>>;

    std::int32_t enemyIndex = 0;
    EnemyType enemyType = EnemyType::None;
    bool bossCheck = false;
    float hp = 0.0f;
    std::int32_t ratio = 0;
    bool flyUse = false;
    MoveType moveType = MoveType::None;
    float sideSpeed = 0.0f;
    float sideRange = 0.0f;
    float forwardSpeed = 0.0f;
    List<std::int32_t> attackType = std::make_shared<std::vector<std::int32_t>>();
    List<float> attackPercentage = std::make_shared<std::vector<float>>();
    List<float> attackFrame = std::make_shared<std::vector<float>>();
    List<float> frameTime = std::make_shared<std::vector<float>>();
    ShieldType shieldType = ShieldType::None;
    std::int32_t reward = 0;
    std::int32_t item = 0;
    std::int32_t colSize = 0;
    std::int32_t enemySpecies = 0;

    EnemyData() = default;
    // An enemy holding the four attack lists given (which the loader makes beside its row).
    EnemyData(List<std::int32_t> attackType, List<float> attackPercentage, List<float> attackFrame,
              List<float> frameTime)
        : attackType(std::move(attackType)), attackPercentage(std::move(attackPercentage)),
          attackFrame(std::move(attackFrame)), frameTime(std::move(frameTime)) {}

    // Copies every field of `enemyData`; the lists are shared.
    void SetData(const EnemyData& enemyData) { *this = enemyData; }
};
