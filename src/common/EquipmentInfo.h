#pragma once

#include <cstdint>

// One piece of equipment: its index, kind and the hero who can wear it.
class EquipmentInfo {
public:
    std::int32_t itemIndex = 0;
    std::int32_t equipmentType = 0;
    std::int32_t ownerIndex = 0;

    EquipmentInfo() = default;
    EquipmentInfo(std::int32_t item, std::int32_t type, std::int32_t owner)
        : itemIndex(item), equipmentType(type), ownerIndex(owner) {}
};
