#pragma once

#include "common/UnitBaseData.h"

#include <cstdint>

// One row of the trap table; attack is the trap's attack type, -1 for none.
class TrapData : public UnitBaseData {
public:
    std::int32_t trapindex = 0;
    std::int32_t summontype = 0;
    std::int32_t attack = 0;
};
