#pragma once

#include "common/AchieveMentType.h"
#include "common/CommonStatusInfo.h"
#include "common/DailyQuestType.h"
#include "common/DungeonData.h"
#include "common/Goodsinfo.h"
#include "common/Item.h"
#include "common/ItemType.h"
#include "common/LetterInfo.h"
#include "common/PassInfo.h"
#include "common/PassType.h"
#include "common/PlayerStateView.h"
#include "common/QuestData.h"
#include "common/QuestType.h"
#include "common/RewardInfo.h"
#include "common/SeasonData.h"
#include "common/Singleton.h"
#include "common/StageType.h"
#include "common/Unit.h"
#include "common/UnitType.h"
#include "common/UserInfo.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "network/NetWorkServeDatas.h"

#include <array>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace engine {
class Sprite;
class Text;
} // namespace engine

// The player's whole state in memory. The game server holds the authoritative copy: every operation
// changes the state first and then pushes the change as one request, and the server's replies are
// written back into the same records. Main thread only.
//
// The containers are built with their fixed keys and lengths by the constructor; writers replace
// values, never add or remove entries (the unit and equipment lists excepted). Records are shared:
// screens, parties and the battle hold the same hero and item objects as the lists.
class UserData : public Singleton<UserData> {
public:
    using ItemList = std::vector<std::shared_ptr<Item>>;
    using EnterSlotUnits = std::array<std::shared_ptr<CommonStatusInfo>, 3>;

    // Campaign stage chosen for the next battle.
    int choiceStage = 0;
    // Position of the chosen dungeon stage within its dungeon's stage list.
    int dungeonStage = 0;
    UserInfo userInfo;
    Goodsinfo goodsinfo;
    // Unit: normal unit index 0 to 14 -> owned copies; Equipment: index 0 to 14 -> owned pieces;
    // Material: 0 the two scrolls, 1 the four tickets, 2 the twelve hero pieces.
    std::map<ItemType, std::map<int, ItemList>> ownItemList;
    // The twelve heroes; position = hero index.
    std::vector<std::shared_ptr<Unit>> heroList;
    // Daily: ten quests by DailyQuestType; AchieveMent: fourteen by AchieveMentType.
    std::map<QuestType, std::vector<QuestData>> questList;
    std::map<PassType, PassInfo> passList;
    // [0] season dungeon, [1] weekly dungeon, [2] endless mode.
    std::array<DungeonData, 3> dungeonDatas{};
    // [0] the current season, [1] the current week.
    std::array<SeasonData, 2> seasonData{};
    std::map<std::string, int> ipDungeon;
    std::map<std::string, int> destinyDungeon;
    // Enemies of species 0 defeated; device save "KillSlime".
    int killSlimeCount = 0;
    // Energy spent; device save "UseEnergy".
    int useEnergeCount = 0;
    std::string isDailyShopDay;
    std::array<int, 3> dailyShopIndex{};
    std::array<bool, 3> dailyShopbuy{};
    std::array<int, 54> collectionList{};
    // The lobby top bar's texts by name.
    std::map<std::string, engine::Ref<engine::Text>> uiTexts;
    // The heroes and units entering the next battle.
    std::vector<std::shared_ptr<CommonStatusInfo>> enterUnits;
    // The unit taken into endless mode: kind, unit index (-1 none), tier.
    std::tuple<UnitType, int, int> endlessEnterUnit{UnitType::Normal, 0, 0};
    // The login token: sent by the token login and the request envelope, never logged or shown.
    std::string token;
    std::array<bool, 50> tutorialIsClear{};
    std::vector<LetterInfo> letterInfoList;
    // The highest server row index of each normal-unit and equipment kind.
    std::array<int, 15> unitLastIndexs{};
    std::array<int, 15> equipmentLastIndexs{};
    // The season of the growth and chapter passes.
    int seasonNumber = 0;

    UserData();

    int UserLevel() const { return userInfo.userLevel; }
    // The chosen campaign stage is the furthest reached.
    bool CheckFirstStage() const { return userInfo.campaignStage == choiceStage; }

    // What the state shows beyond its texts; survives Clear.
    static PlayerStateView& View();
    static void SetView(std::unique_ptr<PlayerStateView> view);

    // ---- Requests ----
    // Builds one packet and queues it.
    static void Request(NetWorkURLType type, HTTPMethods method, std::vector<RequestValue> values,
                        CallBack::CallBackVoid callback = {});
    // Builds and queues the request of an endpoint from the current state; endpoints without a
    // request of their own send nothing.
    void SaveUserData(NetWorkURLType netWorkType);
    void SendHero(const Unit& hero);
    void SendNormalUnit(const Item& unit);
    void SendEquipment(const Item& equipment);
    void SendDailyQuest(DailyQuestType type);
    void SendAchievement(AchieveMentType type);
    void SendBattlePass();
    void SendLevelPass();
    void SendStagePass();
    // 0 the season dungeon, 1 the weekly dungeon.
    void SendDungeonRecord(int dungeon);

    // ---- Checked look-ups for values that come from the server or a save ----
    // None, after an error in the log naming `source`, for an index outside the fixed layout.
    std::shared_ptr<Unit> FindHero(int heroIndex, const char* source);
    QuestData* FindQuest(QuestType type, int index, const char* source);
    ItemList* FindItemList(ItemType type, int index, const char* source);
    // Replaces the list of one unit or equipment index with the server's records, numbering them in
    // order; false for an index outside the layout (logged, nothing changed).
    bool ReplaceItemList(ItemType type, int index, ItemList items, const char* source);
    void SetTutorialClear(int index, bool isClear, const char* source);
    // Mirrors a hero's pieces into its hero-piece material.
    void SetHeroPieceCount(int heroIndex, int count);

    // ---- Heroes, units and equipment ----
    // The first owned hero that can tier up.
    bool AbleHeroTierUp(int& ableIndex) const;
    void FindEnterSlotUnits(StageType stageType, EnterSlotUnits& unit) const;
    std::shared_ptr<Item> FindWearItem(ItemType itemType, int itemIndex, int unitIndex);
    // Whether a better piece than the one the unit wears is free in that index's list.
    bool FindAbleItem(ItemType itemType, int itemIndex, int unitIndex);
    // Sends a new normal unit of a tier; the caller refreshes the lists. `level` is not used.
    void AddUnit(int unitIndex, int unitTier, int level = 1);
    // Sends a new equipment piece of a tier; the caller refreshes the lists.
    void AddEquipment(int equipmentIndex, int equipmentTier);
    // Refunds what the piece's level-ups cost and removes it.
    void DelEquipment(const Item& item);
    // Refunds the scrolls the unit's level-ups cost and removes it.
    void DelUnit(const Item& item);
    // The weapon and armour a hero wears (none for normal units and for a hero without its table row).
    void GetEquipMent(const CommonStatusInfo& unit, std::shared_ptr<Item>& itemWeapon,
                      std::shared_ptr<Item>& itemArmor);
    // {damage, range, delay, knock-back, bullet speed} of a hero (listIndex = hero index) or of one
    // copy of a normal unit, in single precision. Zeros, with an error in the log, for a record or a
    // table row that does not exist.
    std::array<float, 5> UnitStatus(UnitType unitType, int unitIndex, int listIndex);
    // Gold refunded for an equipment piece of a level, scrolls for a normal unit.
    static int EquipmentRefund(int level);
    static int UnitRefund(int level);

    // ---- Rewards and currencies ----
    // Applies one reward; a random kind is drawn and noted in the reward's rewardRandKind.
    void GetReward(RewardInfo& rewardInfo, engine::Vector3 startPosition, bool multiReward, bool isShow);
    void AddGold(int goldValue, engine::Vector3 startPt, bool isShow);
    void AddJem(int jemValue, engine::Vector3 startPt, bool isShow);
    void AddEnergy(int value, engine::Vector3 startPt);
    bool IsJem(int jemValue) const { return goodsinfo.vel >= jemValue; }
    // The picture of a reward; none for a type without pictures or a picture that does not exist.
    std::shared_ptr<engine::Sprite> GetRewardImage(RewardType rewardType, int rewardKind, int randKind);
    // Registers the top-bar texts and shows their values.
    void SetText(const std::vector<std::pair<std::string, engine::Text*>>& texts);
    void SettingUIText(const std::string& name);
    // GameStatic::isMaxEnergy, with the refill countdown hidden at the cap and shown below it.
    void SetMaxEnergyState(bool isMax);

    // ---- Quests, achievements and passes ----
    void DailyQuestClear(DailyQuestType dailyQuestType, int addValue = 1);
    void DailyQuestCheck(DailyQuestType dailyQuestType);
    void AchievemnetClear(AchieveMentType achieveMentType, int addValue);
    void AchievemnetClearSetValue(AchieveMentType achieveMentType, int value);
    void AchievementCheck(AchieveMentType achieveMentType);
    void AddPassScore(int exp, const std::vector<PassType>& passTypes);
    // Grants a claimed daily quest's reward and its battle-pass score.
    void DailyGetReward(DailyQuestType dailyQuestType);
    // Grants a claimed achievement's gems and gold.
    void AchieveGetReward(AchieveMentType achieveMentType, engine::Vector3 startPosition);

private:
    // One step of a daily quest; false when the quest was already at its target.
    bool DailyQuestStep(DailyQuestType type, int addValue);
    QuestData* Quest(QuestType type, int index);
    // Counts a registered currency text from its old value in the lobby.
    engine::Text* LobbyText(const std::string& name);
    void SetEnergyTimeShown(bool shown);

    static inline std::unique_ptr<PlayerStateView> view;
};
