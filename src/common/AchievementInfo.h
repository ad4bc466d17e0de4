#pragma once

#include <cstdint>
#include <memory>
#include <vector>

// One achievement: the gems and gold it grants when claimed. acieveSteps is not in the table.
class AchievementInfo {
public:
    std::int32_t achivementIndex = 0;
    std::int32_t rewardVel = 0;
    std::int32_t rewardGold = 0;
    std::shared_ptr<std::vector<std::int32_t>> acieveSteps;
};
