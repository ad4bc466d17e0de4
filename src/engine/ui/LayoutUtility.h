#pragma once

#include "engine/ui/LayoutAxis.h"

namespace engine {

class RectTransform;

// What the enabled layout sources on an object ask for along an axis (0 horizontal, 1 vertical):
// the highest priority with a say wins, the largest among equals; none says 0. The preferred
// size is at least the minimum.
class LayoutUtility {
public:
    static float GetMinSize(const RectTransform& rect, int axis);
    static float GetPreferredSize(const RectTransform& rect, int axis);
    static float GetFlexibleSize(const RectTransform& rect, int axis);
    static LayoutSizes GetSizes(const RectTransform& rect, int axis);
};

} // namespace engine
