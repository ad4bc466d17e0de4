#pragma once

#include "common/CommonStatusInfo.h"
#include "common/ItemType.h"

// A normal unit, an equipment piece or a material.
class Item : public CommonStatusInfo {
public:
    // Amount held (materials only).
    int count = 0;
    ItemType itemType = ItemType::Unit;
    // Equipment: Armor 0 or Weapon 1; material: its group (0 scrolls, 1 tickets, 2 hero pieces).
    int itemKind = 0;
    // Equipment: the hero wearing it, -1 free.
    int useState = -1;
    // Working flag of the merge screen.
    bool mergeAble = false;

    // A material.
    Item(int materialKind, int materialIndex, int materialCount);
    // Any kind; a normal unit gets empty party slots, others none.
    Item(ItemType type, int kind, int itemIndex, int severIndex, int itemListIndex, int itemLevel, int itemTier,
         int wearer);
    // A normal unit from the server.
    Item(int unitIndex, int severIndex, int itemListIndex, int unitLevel, int rank, const SlotIndexs& slots);

    void SetCount(int value) { count = value; }

    // A normal unit with the scrolls for its next level (the player-level cap is not tested).
    bool isLevelUp() const;

    // Puts the piece on the hero (takeOff true) or takes it off (false) and sends the record.
    void WearItem(int unitIndex, bool takeOff);

    void LevelUp(bool& isUp) override;
    // Raised by the merge screen, which pushes the merge itself.
    void TierUp(bool& isUp) override;
    // Normal units only.
    void SetEnterSlot(StageType enterSlotType, int slotIndex) override;
};
