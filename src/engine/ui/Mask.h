#pragma once

#include "engine/core/Component.h"

namespace engine {

// Clips what is under it to the graphic on its object (headless: to its rectangle), for drawing
// and for pointer rays. `showMaskGraphic` draws that graphic too.
class Mask : public Component {
public:
    bool showMaskGraphic = true;
};

} // namespace engine
