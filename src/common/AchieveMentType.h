/*
 * Numbers the achievement kinds from 0 without gaps, so End equals the count of the kinds before
 * it and must stay last.
 */
#pragma once

#include <cstdint>

// The achievements; GameDefine::GetAchieveCondition gives each level's target.
enum class AchieveMentType : std::int32_t {
    CampaignStageClear = 0,
    Login = 1,
    UserLevel = 2,
    HeroTier = 3,
    EpicTiketDraw = 4,
    EndlessPlay = 5,
    SeasonPlay = 6,
    WeeklyPlay = 7,
    UnitMerge = 8,
    HeroLevel = 9,
    UnitLevel = 10,
    EquipmentLevel = 11,
    EquipmentMerge = 12,
    Ads = 13,
    End = 14,
};
