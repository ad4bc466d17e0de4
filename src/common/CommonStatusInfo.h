#pragma once

#include "common/CallBack.h"
#include "common/StageType.h"
#include "common/UnitType.h"

#include <array>
#include <optional>

// Everything the player owns that can level and tier: a hero, a normal unit, an equipment piece or a
// material. Plain data: the fields are public; the operations that push a change are virtual.
class CommonStatusInfo {
public:
    // One party position (0, 1 or 2) per StageType value, -1 outside that party; entries 7 to 9 are
    // never set.
    using SlotIndexs = std::array<int, 10>;
    static constexpr SlotIndexs NoSlots{-1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
    // slotPlusValues of a record that stands in no party.
    static constexpr int NoPartyValue = -10;

    int index = 0;
    int level = -1;
    int tier = 0;
    // Set while the record is in the running battle's squad.
    bool enterCheck = false;
    // None for equipment and materials.
    std::optional<SlotIndexs> slotIndexs;
    UnitType unitType = UnitType::Normal;
    int listIndex = 0;
    // The server's row of the record; -1 for a record not stored yet.
    int severTableIndex = -1;
    // Installed by the party screen's slot; the model never calls it.
    CallBack::CallBackBool callBackBool;

    virtual ~CommonStatusInfo() = default;

    // Sum of the party positions; NoPartyValue when the record stands in no party (and for records
    // without party slots).
    int slotPlusValues() const;

    // Base: refused, with the interface sound of a refused press.
    virtual void LevelUp(bool& isUp);
    virtual void TierUp(bool& isUp) { isUp = false; }
    virtual void SetEnterSlot(StageType enterSlotType, int slotIndex) { (void)enterSlotType, (void)slotIndex; }

protected:
    // Writes a party position; false, with an error in the log, for a record without party slots or
    // a stage kind outside the parties.
    bool WriteSlot(StageType enterSlotType, int slotIndex);
};
