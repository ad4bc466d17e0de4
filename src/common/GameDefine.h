#pragma once

#include "common/AchieveMentType.h"
#include "common/AttackType.h"

#include <array>
#include <string>

// The game's rule constants and the small rule formulas built on them.
class GameDefine {
public:
    GameDefine() = delete;

    static constexpr int NormalUnitStartIndex = 1000;
    static constexpr int NormalUnitSize = 15;
    static constexpr int HeroUnitStartIndex = 0;
    static constexpr int HeroUnitSize = 12;
    static constexpr int EquipmentSize = 15;
    static constexpr int MaterialSize = 3;
    static constexpr int scrollSize = 2;
    static constexpr int tictketSize = 4;
    // The squad stays within -limitXpos .. limitXpos across the field.
    static constexpr float limitXpos = 4.0f;
    static constexpr int MaxStageIndex = 300;
    static constexpr int EnemySize = 54;
    static constexpr int DailyQuestSize = 10;
    static constexpr int AchievementQuestSize = 14;
    static constexpr int TutorialSize = 23;
    static constexpr int SeasonPassSize = 20;
    static constexpr int TotalOfflineRewardCount = 8;
    static constexpr int OfflineGiveRewardSecond = 3600;
    static constexpr int LockHeroCount = 2;
    static constexpr int CostEndlessEnergyValue = 5;
    static constexpr int CostEndlessVelValue = 5;
    static constexpr int ActiveItemHornCount = 20;
    static constexpr int TrapTime = 44;

    // Score multipliers of the season and weekly bonus units.
    static constexpr std::array<float, 3> bonusMultiple{2.0f, 1.5f, 1.5f};
    // Target count of each daily quest, indexed by DailyQuestType.
    static constexpr std::array<int, DailyQuestSize> DailyQuestClearCondition{5, 1, 1, 1, 1, 1, 1, 1, 1, 3};

    // The energy cap at an account level.
    static int MaxEnergy(int level);
    // Gold that raises an equipment piece from `level` to the next.
    static int EquipmentLevelUpCost(int level);
    // The power shown for an equipment piece.
    static float EquipmentDamage(int level, int tier);
    // Word keys of the currencies: 0 "Gold", 1 "Vel", 2 "Energy", else "".
    static std::string Goodsname(int index);
    static std::string Moneyname(int index);
    // Word keys of the scrolls: 0 "NormalScroll", 1 "HeroScroll", else "".
    static std::string Scrollsname(int index);
    // The target of an achievement at a quest level; -1 for a value outside the achievements.
    static int GetAchieveCondition(AchieveMentType achieveKind, int questLevel);
    // The skill value of an attack type at a tier.
    static float GetAttackTypeDamageValue(AttackType index, int tier);
};
