#pragma once

#include <cstdint>

// A daily quest or an achievement.
enum class QuestType : std::int32_t {
    Daily = 0,
    AchieveMent = 1,
};
