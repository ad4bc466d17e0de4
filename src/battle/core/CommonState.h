#pragma once

#include <cstdint>

// The state number of a battle unit, which its state machine follows.
enum class CommonState : std::int32_t {
    Idle = -1,
    Death = -2,
    Walk = -3,
    CrowdControl = -4,
    Attack = -5,
    ETC = -6,
};
