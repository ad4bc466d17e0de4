#pragma once

#include "engine/ui/PointerEventData.h"

namespace engine {

// Takes the mouse wheel (or a touchpad's two-finger scroll) over it: PointerEventData::scrollDelta.
class IScrollHandler {
public:
    virtual ~IScrollHandler() = default;
    virtual void OnScroll(PointerEventData& eventData) = 0;
};

} // namespace engine
