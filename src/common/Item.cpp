/*
 * Builds items of the three kinds and carries out the changes a player makes to them. The
 * constructors only fill fields, while wearing, levelling and slot changes also send the changed
 * item through the UserData singleton. LevelUp takes its price from the gold and scrolls held
 * there, so the item and the player's goods change together. TierUp changes the item alone.
 */
#include "common/Item.h"

#include "common/GameDefine.h"
#include "common/UserData.h"

Item::Item(int materialKind, int materialIndex, int materialCount)
    : count(materialCount), itemType(ItemType::Material), itemKind(materialKind) {
    // These fields are inherited, so they are assigned in the body; an initialiser list cannot
    // name members of a base class.
    index = materialIndex;
    level = -1;
    tier = -1;
}

Item::Item(ItemType type, int kind, int itemIndex, int severIndex, int itemListIndex, int itemLevel, int itemTier,
           int wearer)
    : itemType(type), itemKind(kind), useState(wearer) {
    index = itemIndex;
    severTableIndex = severIndex;
    listIndex = itemListIndex;
    level = itemLevel;
    tier = itemTier;
    if (type == ItemType::Unit) slotIndexs = NoSlots;
}

Item::Item(int unitIndex, int severIndex, int itemListIndex, int unitLevel, int rank, const SlotIndexs& slots)
    : itemType(ItemType::Unit) {
    index = unitIndex;
    severTableIndex = severIndex;
    listIndex = itemListIndex;
    level = unitLevel;
    tier = rank;
    slotIndexs = slots;
    unitType = UnitType::Normal;
}

// Tests the same price that LevelUp charges a unit: level 4 needs 5 scrolls.
bool Item::isLevelUp() const {
    return itemType == ItemType::Unit && UserData::Instance().goodsinfo.experienceScroll[0] >= level + 1;
}

void Item::WearItem(int unitIndex, bool takeOff) {
    useState = takeOff ? unitIndex : -1;
    UserData::Instance().SendEquipment(*this);
}

// isUp stays false, and nothing is spent, when the level has reached the player's level, the gold
// or scrolls fall short, or the item is a material.
void Item::LevelUp(bool& isUp) {
    isUp = false;
    UserData& userData = UserData::Instance();
    if (level >= userData.UserLevel()) return;
    if (itemType == ItemType::Equipment) {
        const int cost = GameDefine::EquipmentLevelUpCost(level);
        if (userData.goodsinfo.gold < cost) return;
        userData.AchievemnetClear(AchieveMentType::EquipmentLevel, 1);
        userData.AddGold(-cost, engine::Vector3(), true);
        userData.SaveUserData(NetWorkURLType::POST_UseMoneys);
        // Raised after the cost was taken from the old level and before the send, which gets this
        // item with its new level.
        level += 1;
        userData.SendEquipment(*this);
        isUp = true;
    } else if (itemType == ItemType::Unit) {
        const int cost = level + 1;
        int& unitScrolls = userData.goodsinfo.experienceScroll[0];
        if (unitScrolls < cost) return;
        unitScrolls -= cost;
        level += 1;
        userData.DailyQuestClear(DailyQuestType::UnitLevelUp);
        userData.AchievemnetClear(AchieveMentType::UnitLevel, 1);
        userData.SaveUserData(NetWorkURLType::POST_UnitExpAndTickets);
        userData.SendNormalUnit(*this);
        isUp = true;
    }
}

void Item::TierUp(bool& isUp) {
    isUp = true;
    tier += 1;
}

void Item::SetEnterSlot(StageType enterSlotType, int slotIndex) {
    // A slot change is sent only when WriteSlot returns true.
    if (WriteSlot(enterSlotType, slotIndex)) UserData::Instance().SendNormalUnit(*this);
}
