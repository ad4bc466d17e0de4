/*
 * Numbers the daily quests from 0 without gaps because they serve as indexes; End is their count,
 * 10.
 */
#pragma once

#include <cstdint>

// The daily quests; indexes GameDefine::DailyQuestClearCondition.
enum class DailyQuestType : std::int32_t {
    DailyClear = 0,
    DayLogin = 1,
    CampaignPlay = 2,
    SeasonPlay = 3,
    EndlessPlay = 4,
    ShopUse = 5,
    WeeklyPlay = 6,
    UnitLevelUp = 7,
    EquipmentMerge = 8,
    Ads = 9,
    End = 10,
};
