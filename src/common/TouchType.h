#pragma once

#include <cstdint>

// The battle control scheme, stored in the device save "TouchType".
enum class TouchType : std::int32_t {
    PC = 0,
    DirectOne = 1,
    DirectTwo = 2,
    Button2 = 3,
    Rectangle = 4,
};
