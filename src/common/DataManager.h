#pragma once

#include "common/AchievementInfo.h"
#include "common/BattlePassInfo.h"
#include "common/ClearRewardInfo.h"
#include "common/DailyQeustInfo.h"
#include "common/DailyShopInfo.h"
#include "common/EnemyData.h"
#include "common/EquipmentInfo.h"
#include "common/EventInfo.h"
#include "common/EventRewardType.h"
#include "common/FictionStageInfo.h"
#include "common/PackageInfo.h"
#include "common/PlayerData.h"
#include "common/ShopPriceInfo.h"
#include "common/Singleton.h"
#include "common/SkillData.h"
#include "common/StageInfo.h"
#include "common/StageType.h"
#include "common/TiketInfo.h"
#include "common/TrapData.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// Every game table in memory for the whole run. A container is absent until the loader has read its
// table; the loader creates it empty (with its fixed keys) right before it files the rows.
class DataManager : public Singleton<DataManager> {
public:
    template <class T> using List = std::vector<std::shared_ptr<T>>;
    template <class T> using Table = std::optional<T>;

    Table<std::map<std::int32_t, List<StageInfo>>> stageInfos;
    Table<std::map<std::int32_t, std::shared_ptr<PlayerData>>> playerDatas;
    Table<std::map<std::int32_t, std::shared_ptr<EnemyData>>> enemyData;
    Table<std::map<std::int32_t, std::shared_ptr<TrapData>>> trapData;
    Table<std::map<StageType, std::map<std::int32_t, List<EventInfo>>>> eventInfos;
    Table<std::map<std::int32_t, std::shared_ptr<SkillData>>> skillData;
    Table<List<AchievementInfo>> achievementInfos;
    Table<List<BattlePassInfo>> battlePassInfos;
    Table<List<BattlePassInfo>> levelPassInfos;
    Table<List<BattlePassInfo>> stagePassInfos;
    Table<List<BattlePassInfo>> eventPass1Infos;
    Table<List<BattlePassInfo>> eventPass2Infos;
    Table<List<ClearRewardInfo>> clearRewardInfos;
    Table<List<DailyQeustInfo>> dailyQeustInfos;
    Table<List<DailyShopInfo>> dailyShopInfos;
    Table<List<EquipmentInfo>> equipmentInfos;
    Table<std::map<std::int32_t, List<EventRewardType>>> eventRewardTypes;
    Table<std::map<std::int32_t, List<PackageInfo>>> packageInfos;
    Table<List<ShopPriceInfo>> shopPriceInfos;
    Table<List<TiketInfo>> tiketInfos;
    Table<std::vector<std::int32_t>> bossIndexs;
    Table<std::map<std::int32_t, List<FictionStageInfo>>> destinyStageInfos;
    Table<std::map<std::int32_t, List<FictionStageInfo>>> iPStageInfos;
    std::vector<std::string> monsterExplanations;

    // The position of `index` in bossIndexs (the boss's number), -1 when it is no boss.
    int GetBossIndexNum(std::int32_t index) const;
};
