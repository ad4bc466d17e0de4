#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

#include "engine/core/RectTransform.h"
#include "engine/ui/LayoutUtility.h"

#include <algorithm>

namespace engine {

LayoutSizes HorizontalOrVerticalLayoutGroup::ChildSizes(const RectTransform& child, int axis) const {
    const bool control = axis == 0 ? childControlWidth : childControlHeight;
    const bool expand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    LayoutSizes sizes;
    if (control) {
        sizes = LayoutUtility::GetSizes(child, axis);
    } else {
        sizes.min = sizes.preferred = child.sizeDelta()[axis];
    }
    if (expand) sizes.flexible = std::max(sizes.flexible, 1.0f);
    return sizes;
}

void HorizontalOrVerticalLayoutGroup::CalculateLayoutInput(int axis) {
    std::vector<LayoutSizes> sizes;
    for (RectTransform* child : LayoutChildren())
        sizes.push_back(ChildSizes(*child, axis));
    const LayoutAxis line = Axis(axis, spacing);
    const bool across = isVertical != (axis == 1);
    totals[axis] = across ? line.AcrossTotal(sizes) : line.StackedTotal(sizes);
}

void HorizontalOrVerticalLayoutGroup::SetLayout(int axis) {
    const std::vector<RectTransform*> children = LayoutChildren();
    const RectTransform* own = gameObject()->rectTransform();
    if (!own) return;
    const float available = axis == 0 ? own->rect().width : own->rect().height;
    const bool control = axis == 0 ? childControlWidth : childControlHeight;
    const LayoutAxis line = Axis(axis, spacing);
    std::vector<LayoutSizes> sizes;
    for (RectTransform* child : children)
        sizes.push_back(ChildSizes(*child, axis));

    if (isVertical != (axis == 1)) {
        for (size_t i = 0; i < children.size(); ++i) {
            const LayoutSlot slot = line.Across(sizes[i], available);
            PlaceChild(*children[i], axis, slot.position, control ? slot.size : -1);
        }
        return;
    }
    const std::vector<LayoutSlot> slots = line.Stack(sizes, available);
    for (size_t i = 0; i < children.size(); ++i) {
        if (control) {
            PlaceChild(*children[i], axis, slots[i].position, slots[i].size);
        } else {
            // The child keeps its size and sits in its cell by the alignment.
            const float inCell = (slots[i].size - children[i]->sizeDelta()[axis]) * line.alignment;
            PlaceChild(*children[i], axis, slots[i].position + inCell, -1);
        }
    }
}

} // namespace engine
