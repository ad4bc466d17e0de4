#pragma once

#include <cstdint>

// The font style a screen text was given in its scene; kept with the text, read by nothing.
enum class LanguegeFont : std::int32_t {
    Regular = 0,
    Blod = 1,
};
