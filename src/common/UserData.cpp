/*
 * Holds the player's local state (currencies, heroes, owned items, quests, passes) and reports
 * changes to the server. Most changes go through the same path: a method alters the state, updates
 * any visible text through the view, then a Send method or SaveUserData builds a request from the
 * values as they now stand. State therefore has to be changed before the send, or the old values
 * go out. Indexes and keys from outside pass through range-checked look-ups, which return null or
 * false instead of reaching past a list. The constructor creates the fixed lists that those
 * look-ups and the reward code rely on.
 */
#include "common/UserData.h"

#include "common/BaseSave.h"
#include "common/DataManager.h"
#include "common/DebugX.h"
#include "common/GameDefine.h"
#include "common/GameStatic.h"
#include "common/SpriteZip.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/io/Application.h"
#include "engine/ui/Text.h"
#include "network/NetWorkManager.h"

#include <algorithm>
#include <cmath>
#include <string_view>

namespace {

// Position of the hero pieces among the material groups. It has to match the order of
// materialCounts in the constructor, where the third entry, index 2, is sized by the number of
// heroes.
constexpr int HeroPieceGroup = 2;
// Heroes that a random piece reward can name, units and equipment that random rewards draw from.
constexpr int RandomPieceHeroes = 10;
constexpr int RandomEquipments = 13;

// A counter that has not been written yet reads as 0, so a first run needs no prepared file.
int ReadCounter(const char* fileName) {
    return BaseSave::FileExist(fileName) ? BaseSave::LoadBinary<int>(fileName) : 0;
}

// Appends one value per slot after the given ones. A record without slots still sends a full set
// taken from NoSlots, so the number of values in the request stays the same either way.
std::vector<RequestValue> WithSlots(std::vector<RequestValue> values,
                                    const std::optional<CommonStatusInfo::SlotIndexs>& slots) {
    for (int slot : slots.value_or(CommonStatusInfo::NoSlots))
        values.emplace_back(slot);
    return values;
}

// Adds one value per flag in array order, so a request grows with the size of the pass array and
// needs no separate count.
template <std::size_t N> void AppendFlags(std::vector<RequestValue>& values, const std::array<bool, N>& flags) {
    for (bool flag : flags)
        values.emplace_back(flag);
}

// The requests SaveUserData builds, by endpoint: the method, the values read from the state at the
// moment of the call, and whether the shop's ticket badges refresh after the reply.
struct SaveRow {
    NetWorkURLType type;
    HTTPMethods method;
    std::vector<RequestValue> (*values)(const UserData& data);
    bool refreshShopNotice;
};

std::vector<RequestValue> NoValues(const UserData&) {
    return {};
}

// An endpoint that is not listed here is silently ignored by SaveUserData. The array size has to
// equal the number of rows: a larger size would leave rows at the end whose values function is
// null. The lambdas capture nothing, which is what lets them be stored as plain function pointers.
constexpr std::array<SaveRow, 24> saveRows{{
    {NetWorkURLType::Get_SeverCurrentTime, HTTPMethods::GET, NoValues, false},
    {NetWorkURLType::Get_SeverStatus, HTTPMethods::GET, NoValues, false},
    {NetWorkURLType::Get_GameVersion, HTTPMethods::GET,
     [](const UserData&) { return std::vector<RequestValue>{engine::Application::version().value_or("")}; }, false},
    {NetWorkURLType::POST_TokenLogin, HTTPMethods::POST,
     [](const UserData& d) { return std::vector<RequestValue>{d.token}; }, false},
    {NetWorkURLType::POST_GuestLogin, HTTPMethods::POST, NoValues, false},
    {NetWorkURLType::POST_AccountDeletion, HTTPMethods::POST,
     [](const UserData&) { return std::vector<RequestValue>{true}; }, false},
    {NetWorkURLType::Get_UserInformationInquiry, HTTPMethods::GET, NoValues, false},
    {NetWorkURLType::Get_Energy, HTTPMethods::GET, NoValues, false},
    {NetWorkURLType::POST_UseEnergy, HTTPMethods::POST,
     [](const UserData& d) { return std::vector<RequestValue>{d.goodsinfo.nowEnergy}; }, false},
    {NetWorkURLType::Get_Moneys, HTTPMethods::GET, NoValues, false},
    {NetWorkURLType::POST_UseMoneys, HTTPMethods::POST,
     [](const UserData& d) {
         // Sends the resulting totals, not the amount gained or spent, so several changes to gold
         // and vel can share one request.
         return std::vector<RequestValue>{d.goodsinfo.gold, d.goodsinfo.vel};
     },
     false},
    {NetWorkURLType::Get_ExpAndTickets, HTTPMethods::GET, NoValues, true},
    {NetWorkURLType::POST_UnitExpAndTickets, HTTPMethods::POST,
     [](const UserData& d) {
         // Values carry no names, so their position identifies them: both scroll counts first,
         // then the four tiket counts. Reordering them would put a count into another field.
         const Goodsinfo& g = d.goodsinfo;
         return std::vector<RequestValue>{
             g.experienceScroll[0], g.experienceScroll[1], g.tiket[0], g.tiket[1], g.tiket[2], g.tiket[3]};
     },
     true},
    {NetWorkURLType::Get_ClearTiket_NotUse, HTTPMethods::GET, NoValues, false},
    {NetWorkURLType::Get_DungeonTiket, HTTPMethods::GET, NoValues, false},
    {NetWorkURLType::Get_EventData, HTTPMethods::GET, NoValues, false},
    {NetWorkURLType::POST_UseBattlePassInfo, HTTPMethods::POST,
     [](const UserData& d) {
         const PassInfo& free = d.passList.at(PassType::Battle0);
         const PassInfo& first = d.passList.at(PassType::Battle1);
         const PassInfo& second = d.passList.at(PassType::Battle2);
         // The two paid-for positions are interleaved, scores first and reward counts after them,
         // and the Battle0 pair closes the list. The order differs from the PassType order, so
         // take care when adding a value.
         return std::vector<RequestValue>{
             d.seasonData[0].seasonNumber, first.currentPassScore, second.currentPassScore, first.currentRewardCount,
             second.currentRewardCount,    free.currentPassScore,  free.currentRewardCount};
     },
     false},
    {NetWorkURLType::Get_MainStageInfo, HTTPMethods::GET, NoValues, false},
    {NetWorkURLType::POST_ClearMainStageInfo, HTTPMethods::POST,
     [](const UserData&) { return std::vector<RequestValue>{true}; }, false},
    {NetWorkURLType::Get_IPDungeonInfo, HTTPMethods::GET, NoValues, false},
    {NetWorkURLType::Get_DestinyDungeonInfo, HTTPMethods::GET, NoValues, false},
    {NetWorkURLType::Get_HeroCharacts, HTTPMethods::GET, NoValues, false},
    {NetWorkURLType::Get_NormalCharacts, HTTPMethods::GET, NoValues, false},
    {NetWorkURLType::Get_Equipments, HTTPMethods::GET, NoValues, false},
}};

// Runs as the callback of a request, so the scene is tested when the reply is handled, not when
// the request was made. By then the player may have left the main scene.
void RefreshShopNotice() {
    if (GameStatic::currentSceneName == "MainScene") UserData::View().RefreshShopNotice();
}

// The top-bar texts and the values they show.
struct TextRow {
    std::string_view name;
    std::string (*value)(const UserData& data);
};

// Two names can show the same value, as with Level and Level2, because each registered text needs
// its own name. A text whose name has no row, such as EnergyTime, can still be registered but is
// not filled from here.
constexpr std::array<TextRow, 7> textRows{{
    {"Gold", [](const UserData& d) { return std::to_string(d.goodsinfo.gold); }},
    {"Jem", [](const UserData& d) { return std::to_string(d.goodsinfo.vel); }},
    {"Energy", [](const UserData& d) { return std::to_string(d.goodsinfo.nowEnergy); }},
    {"Level", [](const UserData& d) { return std::to_string(d.userInfo.userLevel); }},
    {"Level2", [](const UserData& d) { return std::to_string(d.userInfo.userLevel); }},
    {"ID", [](const UserData& d) { return d.userInfo.nickName; }},
    {"ID2", [](const UserData& d) { return d.userInfo.nickName; }},
}};

// The upper bound is excluded: with size 4, the values 0 to 3 pass while -1 and 4 fail. This also
// makes the later casts to std::size_t valid, since a negative value never reaches them.
bool InRange(int value, int size) {
    return value >= 0 && value < size;
}

// The table row of a hero (its index) or of a normal unit (1000 + its index).
const PlayerData* PlayerRow(int key) {
    const auto& rows = DataManager::Instance().playerDatas;
    if (rows) {
        // A row that exists but holds a null pointer is treated like a missing one, so callers
        // need just one null check.
        const auto row = rows->find(key);
        if (row != rows->end() && row->second) return row->second.get();
    }
    engine::Debug::LogError("Player table: no row " + std::to_string(key));
    return nullptr;
}

// Covers three failures with one result: the table is not loaded, the index is out of range, or
// the entry is null. Each gives null and a log line naming the table.
template <class T> const T* ListRow(const std::optional<DataManager::List<T>>& rows, int index, const char* table) {
    if (rows && InRange(index, static_cast<int>(rows->size())) && (*rows)[static_cast<std::size_t>(index)])
        return (*rows)[static_cast<std::size_t>(index)].get();
    engine::Debug::LogError(std::string(table) + " table: no row " + std::to_string(index));
    return nullptr;
}

float Power(float base, int exponent) {
    return std::pow(base, static_cast<float>(exponent));
}

// How a reward type is pictured: its sprite list by kind, and the random picture shown while a
// random kind is not drawn yet (-1: a kind drawn over the list is shown instead).
struct ImageRow {
    RewardType type;
    SpriteZip::Sprites SpriteZip::*sprites;
    int randImage;
    // A second kind that also shows the random picture.
    int alsoRandom;
};

// The first three types have no random picture, marked by -1. The others show an entry of
// SpriteZip::randImage until the draw is known. Only Piece has a second random kind, 12; for Unit
// and Equipment the -1 in the last column merely repeats the normal random kind.
constexpr std::array<ImageRow, 6> imageRows{{
    {RewardType::Money, &SpriteZip::moneys, -1, -1},
    {RewardType::Scroll, &SpriteZip::scrolls, -1, -1},
    {RewardType::Tiket, &SpriteZip::tikets, -1, -1},
    {RewardType::Piece, &SpriteZip::pieces, 1, 12},
    {RewardType::Unit, &SpriteZip::unitNormalIcons, 2, -1},
    {RewardType::Equipment, &SpriteZip::equipments, 3, -1},
}};

// A bad index gives null and a log entry, so callers must accept a reward without a picture.
std::shared_ptr<engine::Sprite> SpriteAt(const SpriteZip::Sprites& sprites, int index) {
    if (InRange(index, static_cast<int>(sprites.size()))) return sprites[static_cast<std::size_t>(index)];
    engine::Debug::LogError("Reward picture " + std::to_string(index) + " does not exist");
    return nullptr;
}

} // namespace

UserData::UserData() {
    // Every unit and equipment index gets an empty list up front. FindItemList can then treat an
    // absent key as an invalid index, while an empty list simply means that nothing of that kind
    // is owned.
    for (ItemType type : {ItemType::Unit, ItemType::Equipment}) {
        const int size = type == ItemType::Unit ? GameDefine::NormalUnitSize : GameDefine::EquipmentSize;
        auto& lists = ownItemList[type];
        for (int i = 0; i < size; ++i)
            lists[i];
    }
    auto& materials = ownItemList[ItemType::Material];
    // One size per material group, in group order. HeroPieceGroup refers to the last position, so
    // a new group must not be placed before it.
    constexpr std::array<int, GameDefine::MaterialSize> materialCounts{GameDefine::scrollSize, GameDefine::tictketSize,
                                                                       GameDefine::HeroUnitSize};
    for (int group = 0; group < GameDefine::MaterialSize; ++group)
        for (int i = 0; i < materialCounts[static_cast<std::size_t>(group)]; ++i)
            materials[group].push_back(std::make_shared<Item>(group, i, 0));

    // Position in heroList, hero index and listIndex are all the same number. FindHero, GetReward
    // and UnitStatus index the list directly and depend on this.
    for (int i = 0; i < GameDefine::HeroUnitSize; ++i) {
        heroList.push_back(std::make_shared<Unit>(UnitType::Hero, i, 1, 0, 0, false));
        heroList.back()->listIndex = i;
    }
    for (int i = 0; i < GameDefine::DailyQuestSize; ++i)
        questList[QuestType::Daily].emplace_back(QuestType::Daily, i);
    for (int i = 0; i < GameDefine::AchievementQuestSize; ++i)
        questList[QuestType::AchieveMent].emplace_back(QuestType::AchieveMent, i);
    // Creates an entry for each pass type before End. The battle pass request reads three of them
    // with at(), which throws if an entry is missing.
    for (int i = 0; i < static_cast<int>(PassType::End); ++i)
        passList[static_cast<PassType>(i)] = PassInfo();
    for (int i = 0; i < 4; ++i) {
        ipDungeon["ip_" + std::to_string(i)] = 0;
        destinyDungeon["destiny_" + std::to_string(i)] = 0;
    }
    // These two counters come from local files, unlike the rest of the state set up here.
    // AddEnergy writes the second one back under the same name.
    killSlimeCount = ReadCounter("KillSlime");
    useEnergeCount = ReadCounter("UseEnergy");
}

// Returns a reference even when no view is set, by falling back to one shared default object, so
// callers can use the result without a null check.
PlayerStateView& UserData::View() {
    static PlayerStateView nothingShown;
    return view ? *view : nothingShown;
}

// Takes ownership and destroys the former view, so a reference obtained from View() must not be
// kept across this call.
void UserData::SetView(std::unique_ptr<PlayerStateView> value) {
    view = std::move(value);
}

// ---- Requests ----

void UserData::Request(NetWorkURLType type, HTTPMethods method, std::vector<RequestValue> values,
                       CallBack::CallBackVoid callback) {
    // The single way out to the network for this class. The callback may be empty, and the values
    // are moved, so the request owns its own copy and later state changes do not affect it.
    NetWorkManager::Instance().GetNetWorkSeverData(
        NetWorkServeDatas(type, method, std::move(callback), std::move(values)));
}

// Call this after changing the state, because the row's function reads the values immediately. For
// example, adding 50 gold to 100 and then saving sends 150; saving first would send 100.
void UserData::SaveUserData(NetWorkURLType netWorkType) {
    const auto row =
        std::find_if(saveRows.begin(), saveRows.end(), [&](const SaveRow& r) { return r.type == netWorkType; });
    if (row == saveRows.end()) return;
    Request(row->type, row->method, row->values(*this), row->refreshShopNotice ? RefreshShopNotice : nullptr);
}

// Identifies the hero by index alone, since there is one record per hero. Normal units and
// equipment can have several copies and so also send severTableIndex.
void UserData::SendHero(const Unit& hero) {
    Request(NetWorkURLType::POST_UseHeroCharacts, HTTPMethods::POST,
            WithSlots({hero.index, hero.isOwn, hero.level, hero.tier, hero.piece}, hero.slotIndexs));
}

// The leading true marks a copy that already has a severTableIndex. AddUnit uses the same endpoint
// with false and -1 to ask for a new one.
void UserData::SendNormalUnit(const Item& unit) {
    Request(NetWorkURLType::POST_UseNormalCharacts, HTTPMethods::POST,
            WithSlots({true, unit.index, unit.severTableIndex, unit.level, unit.tier}, unit.slotIndexs));
}

// useState carries the index of the wearing hero, or -1 when the piece is free, so putting a piece
// on or taking it off is also reported through this request.
void UserData::SendEquipment(const Item& equipment) {
    Request(NetWorkURLType::POST_UseEquipments, HTTPMethods::POST,
            {true, equipment.index, equipment.severTableIndex, equipment.level, equipment.tier, equipment.useState});
}

// Sends nothing when the quest does not exist. The value and the clear flag travel together, so
// both should be up to date before the call.
void UserData::SendDailyQuest(DailyQuestType type) {
    if (const QuestData* quest = Quest(QuestType::Daily, static_cast<int>(type)))
        Request(NetWorkURLType::POST_DailyQuest, HTTPMethods::POST,
                {static_cast<int>(type), quest->currentClearValue, quest->isClear});
}

// Sends the quest level where the daily version sends the clear flag, because the condition of an
// achievement depends on its level.
void UserData::SendAchievement(AchieveMentType type) {
    if (const QuestData* quest = Quest(QuestType::AchieveMent, static_cast<int>(type)))
        Request(NetWorkURLType::POST_Achievement, HTTPMethods::POST,
                {static_cast<int>(type), quest->currentClearValue, quest->questLevel});
}

void UserData::SendBattlePass() {
    Request(NetWorkURLType::POST_UseBattlePass, HTTPMethods::POST,
            {seasonData[0].seasonNumber, userInfo.isBattlePass[0], userInfo.isBattlePass[1]});
}

void UserData::SendLevelPass() {
    std::vector<RequestValue> values{seasonData[0].seasonNumber};
    AppendFlags(values, userInfo.isLevelPass);
    Request(NetWorkURLType::Post_GrowPass, HTTPMethods::POST, std::move(values));
}

void UserData::SendStagePass() {
    std::vector<RequestValue> values{seasonData[0].seasonNumber};
    AppendFlags(values, userInfo.isStagePass);
    Request(NetWorkURLType::Post_SetChapterPass, HTTPMethods::POST, std::move(values));
}

void UserData::SendDungeonRecord(int dungeon) {
    // Dungeon 0 uses the season record, season number and pass flag; any other number uses the
    // second set. The one flag selects the endpoint and all the values, so they cannot be mixed.
    const bool season = dungeon == 0;
    const DungeonData& record = dungeonDatas[season ? 0 : 1];
    Request(season ? NetWorkURLType::POST_UseSeasonDungeonInfo : NetWorkURLType::POST_UseWeeklyDungeonInfo,
            HTTPMethods::POST,
            {seasonData[season ? 0 : 1].seasonNumber, record.score, record.rewardCount, record.rewardCount2,
             season ? userInfo.isSeasonPass : userInfo.isWeeklyPass});
}

// ---- Checked look-ups ----

std::shared_ptr<Unit> UserData::FindHero(int heroIndex, const char* source) {
    // The source text appears only in the log, to show which caller passed the bad index. Callers
    // have to handle the null result.
    if (InRange(heroIndex, static_cast<int>(heroList.size()))) return heroList[static_cast<std::size_t>(heroIndex)];
    engine::Debug::LogError(std::string(source) + ": hero " + std::to_string(heroIndex) + " does not exist; skipped");
    return nullptr;
}

QuestData* UserData::FindQuest(QuestType type, int index, const char* source) {
    if (QuestData* quest = Quest(type, index)) return quest;
    engine::Debug::LogError(std::string(source) + ": " + (type == QuestType::Daily ? "daily quest " : "achievement ") +
                            std::to_string(index) + " does not exist; skipped");
    return nullptr;
}

// The pointer leads into ownItemList itself, so changes through it alter the player's items
// directly. Unlike operator[], the search never creates a list for an unknown index.
UserData::ItemList* UserData::FindItemList(ItemType type, int index, const char* source) {
    const auto lists = ownItemList.find(type);
    if (lists != ownItemList.end()) {
        const auto list = lists->second.find(index);
        if (list != lists->second.end()) return &list->second;
    }
    engine::Debug::LogError(std::string(source) + ": item list " + std::to_string(static_cast<int>(type)) + "/" +
                            std::to_string(index) + " does not exist; skipped");
    return nullptr;
}

// Replaces a whole list and keeps two rules: no null entries, and listIndex equal to the position.
// Returns false and leaves the old list untouched when the type or index is refused.
bool UserData::ReplaceItemList(ItemType type, int index, ItemList items, const char* source) {
    // Material entries are found by position, for example pieces by hero index, so swapping in a
    // list of another length or order would break those look-ups.
    if (type == ItemType::Material) {
        engine::Debug::LogError(std::string(source) + ": the material lists are fixed; skipped");
        return false;
    }
    ItemList* list = FindItemList(type, index, source);
    if (list == nullptr) return false;
    // Nulls go first, because the loop below dereferences every entry and the numbering must have
    // no gaps.
    std::erase(items, nullptr);
    for (std::size_t i = 0; i < items.size(); ++i)
        items[i]->listIndex = static_cast<int>(i);
    *list = std::move(items);
    return true;
}

void UserData::SetTutorialClear(int index, bool isClear, const char* source) {
    if (!InRange(index, static_cast<int>(tutorialIsClear.size()))) {
        engine::Debug::LogError(std::string(source) + ": tutorial " + std::to_string(index) +
                                " does not exist; skipped");
        return;
    }
    tutorialIsClear[static_cast<std::size_t>(index)] = isClear;
}

// Keeps the material list in step with Unit::piece, which holds the same count. Code that changes
// a hero's pieces has to call this as well, as GetReward does. An unknown hero is ignored without
// a log entry.
void UserData::SetHeroPieceCount(int heroIndex, int count) {
    ItemList& pieces = ownItemList[ItemType::Material][HeroPieceGroup];
    if (InRange(heroIndex, static_cast<int>(pieces.size())))
        pieces[static_cast<std::size_t>(heroIndex)]->SetCount(count);
}

// The quiet variant of FindQuest: null for an unknown type or index, with no log. The pointer goes
// into the vector and stops being valid if that list is resized.
QuestData* UserData::Quest(QuestType type, int index) {
    const auto list = questList.find(type);
    if (list == questList.end() || !InRange(index, static_cast<int>(list->second.size()))) return nullptr;
    return &list->second[static_cast<std::size_t>(index)];
}

// ---- Heroes, units and equipment ----

bool UserData::AbleHeroTierUp(int& ableIndex) const {
    // Stops at the first owned hero that qualifies, in list order. When none does, ableIndex
    // becomes -1, so an old value in the caller's variable is not mistaken for a result.
    for (const auto& hero : heroList) {
        if (hero->isOwn && hero->ableTierUp()) {
            ableIndex = hero->index;
            return true;
        }
    }
    ableIndex = -1;
    return false;
}

void UserData::FindEnterSlotUnits(StageType stageType, EnterSlotUnits& unit) const {
    // Cleared before the stage check, so an invalid stage gives an empty line-up and not the
    // caller's previous one.
    unit.fill(nullptr);
    const int stage = static_cast<int>(stageType);
    if (!InRange(stage, static_cast<int>(StageType::End))) return;
    // A record stores one position per stage type. If its entry for this stage is 2, it goes into
    // unit[2]; a value outside the array, such as -1, means it does not take part. If two records
    // name the same position, the later one stays, and normal units are placed after heroes.
    auto place = [&](const std::shared_ptr<CommonStatusInfo>& record) {
        if (!record->slotIndexs) return;
        const int position = (*record->slotIndexs)[static_cast<std::size_t>(stage)];
        if (InRange(position, static_cast<int>(unit.size()))) unit[static_cast<std::size_t>(position)] = record;
    };
    for (const auto& hero : heroList)
        if (hero->isOwn) place(hero);
    for (const auto& [index, copies] : ownItemList.at(ItemType::Unit))
        for (const auto& copy : copies)
            place(copy);
}

// Among the copies of one item, the worn one is the one whose useState equals the unit's index.
// Null means that the unit wears none of them.
std::shared_ptr<Item> UserData::FindWearItem(ItemType itemType, int itemIndex, int unitIndex) {
    const auto lists = ownItemList.find(itemType);
    if (lists == ownItemList.end()) return nullptr;
    const auto list = lists->second.find(itemIndex);
    if (list == lists->second.end()) return nullptr;
    for (const auto& item : list->second)
        if (item->useState == unitIndex) return item;
    return nullptr;
}

// Tells whether the preferred copy is one the unit is not already wearing. Free copies compete by
// tier, then by level. With a worn tier 2 level 3 copy and a free tier 2 level 5 copy, the free
// one is picked and the result is true.
bool UserData::FindAbleItem(ItemType itemType, int itemIndex, int unitIndex) {
    const auto lists = ownItemList.find(itemType);
    if (lists == ownItemList.end()) return false;
    const auto list = lists->second.find(itemIndex);
    if (list == lists->second.end() || list->second.empty()) return false;
    const Item* pick = list->second.front().get();
    for (const auto& item : list->second) {
        const bool better = item->useState == -1 &&
                            (item->tier > pick->tier || (item->tier == pick->tier && item->level > pick->level));
        // The unit's own copy wins a tie, so a free copy of equal tier and level does not count as
        // an improvement.
        const bool ownAtLeast = item->useState == unitIndex && item->tier >= pick->tier && item->level >= pick->level;
        if (better || ownAtLeast) pick = item.get();
    }
    return pick->useState != unitIndex;
}

void UserData::AddUnit(int unitIndex, int unitTier, int level) {
    (void)level;
    // Only asks the server for the unit: no copy is added to ownItemList here. The -1 stands where
    // an existing copy sends its severTableIndex, and the new unit is requested at level 1
    // whatever level was passed.
    Request(NetWorkURLType::POST_UseNormalCharacts, HTTPMethods::POST,
            WithSlots({false, unitIndex, -1, 1, unitTier}, std::nullopt));
}

void UserData::AddEquipment(int equipmentIndex, int equipmentTier) {
    // As in AddUnit, the list stays unchanged and -1 replaces the severTableIndex. The last -1
    // requests the piece as worn by nobody.
    Request(NetWorkURLType::POST_UseEquipments, HTTPMethods::POST, {false, equipmentIndex, -1, 1, equipmentTier, -1});
}

void UserData::GetEquipMent(const CommonStatusInfo& unit, std::shared_ptr<Item>& itemWeapon,
                            std::shared_ptr<Item>& itemArmor) {
    // Both results are reset first, so the early returns for normal units and missing rows leave
    // no item from an earlier call.
    itemWeapon = nullptr;
    itemArmor = nullptr;
    if (unit.unitType != UnitType::Hero) return;
    const PlayerData* row = PlayerRow(unit.index);
    if (row == nullptr) return;
    itemWeapon = FindWearItem(ItemType::Equipment, row->useAbleAttItemIndex, unit.index);
    itemArmor = FindWearItem(ItemType::Equipment, row->useAbleDefItemIndex, unit.index);
}

// Returns damage, range, delay, knock-back and bullet speed in that order, so callers depend on
// the positions. For a hero, listIndex finds the record; for a normal unit it selects a copy
// within the list of unitIndex. A missing record or table row gives five zeros.
std::array<float, 5> UserData::UnitStatus(UnitType unitType, int unitIndex, int listIndex) {
    const bool hero = unitType == UnitType::Hero;
    std::shared_ptr<CommonStatusInfo> record;
    if (hero) {
        record = FindHero(listIndex, "UnitStatus");
    } else if (ItemList* copies = FindItemList(ItemType::Unit, unitIndex, "UnitStatus")) {
        if (InRange(listIndex, static_cast<int>(copies->size())))
            record = (*copies)[static_cast<std::size_t>(listIndex)];
        else
            engine::Debug::LogError("UnitStatus: unit " + std::to_string(unitIndex) + " has no copy " +
                                    std::to_string(listIndex));
    }
    const PlayerData* row = PlayerRow(hero ? unitIndex : unitIndex + GameDefine::NormalUnitStartIndex);
    if (record == nullptr || row == nullptr) return {};

    const int tier = record->tier;
    const float level = static_cast<float>(record->level);
    const float tierValue = static_cast<float>(tier);
    const float attack = row->attackDamage;
    float damage = 0.0f;
    float delay = 0.0f;
    if (hero) {
        const std::shared_ptr<Item> weapon = FindWearItem(ItemType::Equipment, row->useAbleAttItemIndex, record->index);
        const std::shared_ptr<Item> armour = FindWearItem(ItemType::Equipment, row->useAbleDefItemIndex, record->index);
        // A worn weapon adds a flat 1 percent plus 0.2 percent per tier times level. Tier 2 at
        // level 5 gives 1 + 0.02 + 0.01 = 1.03; without a weapon the factor is exactly 1.
        const float weaponFactor =
            weapon ? 1.0f + (0.002f * static_cast<float>(weapon->tier) * static_cast<float>(weapon->level) + 0.01f)
                   : 1.0f;
        // Armour shortens the attack delay. Tier 2 at level 5 gives 0.0002 * 10 = 0.002, so the
        // delay is multiplied by 0.998.
        const float armourFactor =
            armour ? 0.0002f * static_cast<float>(armour->tier) * static_cast<float>(armour->level) : 0.0f;
        // Level adds linearly while tier multiplies. With attack 100, level 1, tier 1 and no
        // weapon, this is 1.5 * (100 + 3) = 154.5.
        damage = weaponFactor * (Power(1.5f, tier) * (attack + attack * 0.03f * level));
        delay = Power(0.98f, tier) * (std::pow(0.998f, level) * row->attackDelay) * (1.0f - armourFactor);
    } else {
        // Normal units grow faster per tier and level than heroes and have no equipment factors.
        // Attack 100 at level 1 and tier 1 gives 1.7 * 105 = 178.5.
        damage = Power(1.7f, tier) * (attack + attack * 0.05f * level);
        delay = Power(0.97f, tier) * (std::pow(0.996f, level) * row->attackDelay);
    }
    // Tier lengthens the range by a percentage and by a fixed amount. At tier 2 a bulletLength of
    // 100 becomes 1.03 * 100 + 5 = 108. Even tier 0 adds 1 percent and 3.
    const float range = ((tierValue + 1.0f) * 0.01f + 1.0f) * row->bulletLength + (tierValue + 3.0f);
    const float knockBack = Power(1.1f, tier) * row->knockBack;
    const float bulletSpeed = Power(1.1f, tier) * row->bulletSpeed;
    return {damage, range, delay, knockBack, bulletSpeed};
}

// The sum of the numbers from 2 up to the level: level 3 gives 2 + 3 = 5 and level 4 gives 9.
// Level 1 gives 0, and the test keeps level 0 from producing -1.
int UserData::UnitRefund(int level) {
    return level >= 2 ? level * (level + 1) / 2 - 1 : 0;
}

// The same sum as for units, multiplied by the first level-up cost, so a level 3 piece returns
// five times that cost.
int UserData::EquipmentRefund(int level) {
    return GameDefine::EquipmentLevelUpCost(0) * UnitRefund(level);
}

namespace {

// Removes the item from its list and renumbers the rest; false when it is not in the list.
bool RemoveItem(UserData::ItemList& list, const Item& item) {
    // Compares addresses, not contents, because two copies may have equal tier and level. An equal
    // copy of the item would not be found.
    const auto found = std::find_if(list.begin(), list.end(), [&](const auto& entry) { return entry.get() == &item; });
    if (found == list.end()) return false;
    list.erase(found);
    for (std::size_t i = 0; i < list.size(); ++i)
        list[i]->listIndex = static_cast<int>(i);
    return true;
}

} // namespace

void UserData::DelEquipment(const Item& item) {
    ItemList* list = FindItemList(ItemType::Equipment, item.index, "DelEquipment");
    if (list == nullptr) return;
    // Read before the removal: erasing the entry may release the last owner of the item, after
    // which the reference could no longer be used.
    const int refund = EquipmentRefund(item.level);
    if (!RemoveItem(*list, item)) {
        engine::Debug::LogError("DelEquipment: the piece is not among the owned equipment; nothing refunded");
        return;
    }
    // Refunds only after the piece was really removed, so a repeated call for a piece no longer in
    // the list pays nothing. The false suppresses the flying-coin effect, but the gold text still
    // updates.
    AddGold(refund, engine::Vector3(), false);
    SaveUserData(NetWorkURLType::POST_UseMoneys);
}

void UserData::DelUnit(const Item& item) {
    ItemList* list = FindItemList(ItemType::Unit, item.index, "DelUnit");
    if (list == nullptr) return;
    const int refund = UnitRefund(item.level);
    if (!RemoveItem(*list, item)) {
        engine::Debug::LogError("DelUnit: the unit is not among the owned units; nothing refunded");
        return;
    }
    // Units are refunded in scrolls of the first kind, not in gold, so the scroll request is the
    // one to send. A level 3 unit gives back 5.
    goodsinfo.experienceScroll[0] += refund;
    SaveUserData(NetWorkURLType::POST_UnitExpAndTickets);
}

// ---- Rewards and currencies ----

void UserData::GetReward(RewardInfo& rewardInfo, engine::Vector3 startPosition, bool multiReward, bool isShow) {
    // Applies one reward and sends the matching request. An invalid kind is mostly dropped without
    // a log entry. When the kind is drawn at random, the result is stored in rewardRandKind so the
    // caller can show what was received; multiReward doubles gold only.
    const int kind = rewardInfo.rewardKind;
    const int count = rewardInfo.rewardCount;
    switch (rewardInfo.rewardType) {
    case RewardType::Money:
        if (kind == 0) {
            AddGold(multiReward ? count * 2 : count, startPosition, isShow);
            SaveUserData(NetWorkURLType::POST_UseMoneys);
        } else if (kind == 1) {
            AddJem(count, startPosition, isShow);
            SaveUserData(NetWorkURLType::POST_UseMoneys);
        } else if (kind == 2) {
            AddEnergy(count, startPosition);
            SaveUserData(NetWorkURLType::POST_UseEnergy);
        } else if (kind == 3) {
            DebugX::Log("NotWork");
        }
        break;
    case RewardType::Scroll:
        if (!InRange(kind, GameDefine::scrollSize)) break;
        goodsinfo.experienceScroll[static_cast<std::size_t>(kind)] += count;
        SaveUserData(NetWorkURLType::POST_UnitExpAndTickets);
        break;
    case RewardType::Tiket:
        if (!InRange(kind, GameDefine::tictketSize)) break;
        goodsinfo.tiket[static_cast<std::size_t>(kind)] += count;
        SaveUserData(NetWorkURLType::POST_UnitExpAndTickets);
        break;
    case RewardType::Piece: {
        // Kinds below -1 are refused. What remains is either a direct hero index below
        // RandomPieceHeroes or a request for a random draw, and -1 and large kinds such as 12 both
        // mean the latter.
        if (kind < -1) break;
        int heroIndex = kind;
        if (kind == -1 || kind >= RandomPieceHeroes) {
            heroIndex = engine::Random::Range(0, RandomPieceHeroes);
            rewardInfo.rewardRandKind = heroIndex;
        }
        Unit& hero = *heroList[static_cast<std::size_t>(heroIndex)];
        hero.piece += count;
        // A hero is unlocked only when this single reward is itself large enough; pieces collected
        // in small amounts do not trigger it here. The price is deducted before GetUnit, and any
        // surplus stays as pieces.
        if (!hero.isOwn && count >= Unit::UnlockPieceCount && hero.piece >= Unit::UnlockPieceCount) {
            hero.piece -= Unit::UnlockPieceCount;
            hero.GetUnit();
        }
        // Copies the final count after the possible deduction, then sends the hero, so the
        // material list and the request agree.
        SetHeroPieceCount(heroIndex, hero.piece);
        SendHero(hero);
        break;
    }
    case RewardType::Unit: {
        if (kind < -1 || kind >= GameDefine::NormalUnitSize) break;
        int unitIndex = kind;
        if (kind == -1) {
            unitIndex = engine::Random::Range(0, GameDefine::NormalUnitSize);
            rewardInfo.rewardRandKind = unitIndex;
        }
        // For units and equipment the reward count is passed as the tier, not as a quantity: a
        // count of 3 requests one unit of tier 3.
        AddUnit(unitIndex, count);
        break;
    }
    case RewardType::Equipment: {
        if (kind < -1 || kind >= GameDefine::EquipmentSize) break;
        int equipmentIndex = kind;
        // Indexes from RandomEquipments up to EquipmentSize are valid but are not given directly;
        // they lead to a draw, just as -1 does.
        if (kind == -1 || kind >= RandomEquipments) {
            equipmentIndex = engine::Random::Range(0, RandomEquipments);
            rewardInfo.rewardRandKind = equipmentIndex;
        }
        AddEquipment(equipmentIndex, count);
        break;
    }
    default:
        break;
    }
}

std::shared_ptr<engine::Sprite> UserData::GetRewardImage(RewardType rewardType, int rewardKind, int randKind) {
    // Finds the picture for a reward. A randKind other than -1 is the result of an earlier draw
    // and takes priority over rewardKind. A type without a row gives null.
    const auto row =
        std::find_if(imageRows.begin(), imageRows.end(), [&](const ImageRow& r) { return r.type == rewardType; });
    if (row == imageRows.end()) return nullptr;
    SpriteZip& zip = SpriteZip::Instance();
    const SpriteZip::Sprites& sprites = zip.*(row->sprites);
    if (row->randImage < 0) {
        // These types have no placeholder, so an undrawn kind shows some picture from the list.
        // The choice is made on each call and can differ from the reward later given.
        if (rewardKind == -1) rewardKind = engine::Random::Range(0, static_cast<int>(sprites.size()));
        return SpriteAt(sprites, randKind == -1 ? rewardKind : randKind);
    }
    if (randKind != -1) return SpriteAt(sprites, randKind);
    // Piece with kind 12 and no draw yet shows randImage[1]; once randKind is 4, the line above
    // returns pieces[4] instead.
    if (rewardKind == -1 || rewardKind == row->alsoRandom) return SpriteAt(zip.randImage, row->randImage);
    return SpriteAt(sprites, rewardKind);
}

// Null outside the main scene, for an unregistered name or for an empty reference. The currency
// methods use it to skip all display work while still changing the amount.
engine::Text* UserData::LobbyText(const std::string& name) {
    if (GameStatic::currentSceneName != "MainScene") return nullptr;
    const auto found = uiTexts.find(name);
    return found == uiTexts.end() ? nullptr : found->second.get();
}

// Changes only the local total and the display; the caller has to send POST_UseMoneys. A negative
// value lowers the total and shows no goods effect.
void UserData::AddGold(int goldValue, engine::Vector3 startPt, bool isShow) {
    // The old amount is kept so the text can count from it to the new one.
    const int old = goodsinfo.gold;
    goodsinfo.gold = old + goldValue;
    if (engine::Text* text = LobbyText("Gold")) {
        View().TextEffect(*text, old, goodsinfo.gold, 1.0f);
        if (goldValue > 0 && isShow) View().GoodsEffect(0, goldValue, startPt);
    }
}

void UserData::AddJem(int jemValue, engine::Vector3 startPt, bool isShow) {
    const int old = goodsinfo.vel;
    goodsinfo.vel = old + jemValue;
    if (engine::Text* text = LobbyText("Jem")) {
        View().TextEffect(*text, old, goodsinfo.vel, 1.0f);
        // The number passed to the effect is capped at 10: 25 jems add 25 to the total but pass
        // 10.
        if (jemValue > 0 && isShow) View().SetGoodsEffect(1, std::min(jemValue, 10), startPt);
    }
}

void UserData::AddEnergy(int value, engine::Vector3 startPt) {
    // Spending is counted separately from the balance. Subtracting a negative value raises the
    // counter, so -5 adds 5, and it is stored at once so the constructor can read it on the next
    // start.
    if (value < 0) {
        useEnergeCount -= value;
        BaseSave::SaveBinary("UseEnergy", useEnergeCount);
    }
    const int old = goodsinfo.nowEnergy;
    goodsinfo.nowEnergy = old + value;
    if (engine::Text* text = LobbyText("Energy")) {
        View().TextEffect(*text, old, goodsinfo.nowEnergy, 1.0f);
        // Energy has no isShow flag. A start position at the origin takes that role, and the small
        // limit avoids comparing floats with exact zero.
        if (value > 0 && startPt.magnitude() >= 1e-5f) View().GoodsEffect(2, value, startPt);
    }
}

void UserData::SetText(const std::vector<std::pair<std::string, engine::Text*>>& texts) {
    for (const auto& [name, text] : texts) {
        engine::Ref<engine::Text>& registered = uiTexts[name];
        // An existing live registration is kept; only an empty one takes the new text. Passing
        // another object under the same name therefore has no effect until the earlier reference
        // is empty.
        if (!registered) registered = engine::Ref<engine::Text>(text);
        SettingUIText(name);
    }
}

void UserData::SettingUIText(const std::string& name) {
    const auto row = std::find_if(textRows.begin(), textRows.end(), [&](const TextRow& r) { return r.name == name; });
    if (row == textRows.end()) return;
    const auto found = uiTexts.find(name);
    if (found == uiTexts.end()) return;
    // Writes the current value straight away, with no counting animation, which suits a text that
    // has just been registered.
    if (engine::Text* text = found->second.get()) text->text = row->value(*this);
}

void UserData::SetEnergyTimeShown(bool shown) {
    const auto found = uiTexts.find("EnergyTime");
    if (found == uiTexts.end()) return;
    if (engine::Text* text = found->second.get()) text->gameObject()->SetActive(shown);
}

// Keeps the global flag and the countdown text opposite to each other: at full energy there is
// nothing to wait for, so the text is hidden.
void UserData::SetMaxEnergyState(bool isMax) {
    GameStatic::isMaxEnergy = isMax;
    SetEnergyTimeShown(!isMax);
}

// ---- Quests, achievements and passes ----

bool UserData::DailyQuestStep(DailyQuestType type, int addValue) {
    // Returns true only when progress was really counted. A quest that has reached its condition
    // refuses further steps, though the last one may overshoot: at 2 of 3, adding 2 gives 4.
    QuestData* quest = Quest(QuestType::Daily, static_cast<int>(type));
    if (quest == nullptr) return false;
    if (quest->currentClearValue >= GameDefine::DailyQuestClearCondition[static_cast<std::size_t>(type)]) return false;
    quest->currentClearValue += addValue;
    // The check comes before the send so that the message already carries the new clear flag.
    DailyQuestCheck(type);
    SendDailyQuest(type);
    return true;
}

void UserData::DailyQuestClear(DailyQuestType dailyQuestType, int addValue) {
    // A step refused because the quest was already complete must not advance the counting quest
    // either.
    if (!DailyQuestStep(dailyQuestType, addValue)) return;
    // Every step of another daily quest is also one step of the quest that counts them.
    if (dailyQuestType != DailyQuestType::DailyClear) DailyQuestStep(DailyQuestType::DailyClear, 1);
}

void UserData::DailyQuestCheck(DailyQuestType dailyQuestType) {
    QuestData* quest = Quest(QuestType::Daily, static_cast<int>(dailyQuestType));
    // An already cleared quest returns here, so the change from 0 to 1 is made and reported once.
    if (quest == nullptr || quest->isClear != 0) return;
    if (quest->currentClearValue < GameDefine::DailyQuestClearCondition[static_cast<std::size_t>(dailyQuestType)])
        return;
    quest->isClear = 1;
    SendDailyQuest(dailyQuestType);
}

// Adds progress and sends it without testing the condition; AchievementCheck does that separately.
void UserData::AchievemnetClear(AchieveMentType achieveMentType, int addValue) {
    if (QuestData* quest = Quest(QuestType::AchieveMent, static_cast<int>(achieveMentType))) {
        quest->currentClearValue += addValue;
        SendAchievement(achieveMentType);
    }
}

// For achievements that track a reached value rather than a sum. The new value replaces the old
// one even if it is lower.
void UserData::AchievemnetClearSetValue(AchieveMentType achieveMentType, int value) {
    if (QuestData* quest = Quest(QuestType::AchieveMent, static_cast<int>(achieveMentType))) {
        quest->currentClearValue = value;
        SendAchievement(achieveMentType);
    }
}

void UserData::AchievementCheck(AchieveMentType achieveMentType) {
    QuestData* quest = Quest(QuestType::AchieveMent, static_cast<int>(achieveMentType));
    if (quest == nullptr || quest->isClear != 0) return;
    // The target depends on questLevel, so the same progress can be enough at one level and not at
    // the next. This sets only the local flag and sends nothing.
    if (quest->currentClearValue >= GameDefine::GetAchieveCondition(achieveMentType, quest->questLevel))
        quest->isClear = 1;
}

// Gives the same score to every listed pass, then sends one request for all of them, since that
// request contains the three battle passes together. Types without an entry are skipped.
void UserData::AddPassScore(int exp, const std::vector<PassType>& passTypes) {
    for (PassType type : passTypes) {
        const auto pass = passList.find(type);
        if (pass != passList.end()) pass->second.SetAddExp(exp);
    }
    SaveUserData(NetWorkURLType::POST_UseBattlePassInfo);
}

void UserData::DailyGetReward(DailyQuestType dailyQuestType) {
    const DailyQeustInfo* row =
        ListRow(DataManager::Instance().dailyQeustInfos, static_cast<int>(dailyQuestType), "Daily quest");
    // A row without a reward also ends the call, so no pass score is given either. The clear flag
    // is neither read nor changed here; that is left to the caller.
    if (row == nullptr || row->rewardInfo == nullptr) return;
    GetReward(*row->rewardInfo, engine::Vector3(), false, true);
    AddPassScore(row->passAddScore, {PassType::Battle0, PassType::Battle1, PassType::Battle2});
}

void UserData::AchieveGetReward(AchieveMentType achieveMentType, engine::Vector3 startPosition) {
    const AchievementInfo* row =
        ListRow(DataManager::Instance().achievementInfos, static_cast<int>(achieveMentType), "Achievement");
    if (row == nullptr) return;
    // Both currencies change before the single request, which carries both totals. Sending after
    // each one would report an intermediate state.
    AddJem(row->rewardVel, startPosition, true);
    AddGold(row->rewardGold, startPosition, true);
    SaveUserData(NetWorkURLType::POST_UseMoneys);
}
