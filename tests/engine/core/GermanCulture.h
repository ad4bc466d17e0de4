#pragma once

#include "engine/core/Culture.h"

namespace engine::test {

// A culture with "," as decimal mark and "." between groups.
inline const Culture& German() {
    static const Culture culture = Culture::Make("de", ',', '.');
    return culture;
}

} // namespace engine::test
