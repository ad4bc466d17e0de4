/*
 * Measures and places a group's children, one axis at a time. Both passes gather the children's
 * sizes afresh, then a LayoutAxis turns them into totals or slots: stacked along the group's own
 * direction, side by side on the other axis. PlaceChild then writes each result to its child.
 */
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

#include "engine/core/RectTransform.h"
#include "engine/ui/LayoutUtility.h"

#include <algorithm>

namespace engine {

LayoutSizes HorizontalOrVerticalLayoutGroup::ChildSizes(const RectTransform& child, int axis) const {
    const bool control = axis == 0 ? childControlWidth : childControlHeight;
    const bool expand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    LayoutSizes asked;
    if (control) {
        asked = LayoutUtility::GetSizes(child, axis);
    } else {
        // With equal minimum and preferred sizes, a tight layout cannot make the child's cell
        // smaller than the child.
        asked.min = asked.preferred = child.sizeDelta()[axis];
    }
    // Only raises the value: 0 becomes 1, while a child asking for 3 keeps its larger share.
    if (expand) asked.flexible = std::max(asked.flexible, 1.0f);
    return asked;
}

// Keeps sizes[i] matched to children[i]. The returned reference is the base class's buffer, so
// another LayoutChildren call overwrites it.
const std::vector<RectTransform*>& HorizontalOrVerticalLayoutGroup::GatherSizes(int axis) {
    const std::vector<RectTransform*>& children = LayoutChildren();
    sizes.clear();
    for (RectTransform* child : children)
        sizes.push_back(ChildSizes(*child, axis));
    return children;
}

void HorizontalOrVerticalLayoutGroup::CalculateLayoutInput(int axis) {
    GatherSizes(axis);
    const LayoutAxis line = Axis(axis, spacing);
    // A row (isVertical false) on axis 1 gives false != true, so heights are taken across.
    const bool across = isVertical != (axis == 1);
    totals[axis] = across ? line.AcrossTotal(sizes) : line.StackedTotal(sizes);
}

void HorizontalOrVerticalLayoutGroup::SetLayout(int axis) {
    const RectTransform* own = gameObject()->rectTransform();
    if (!own) return;
    const std::vector<RectTransform*>& children = GatherSizes(axis);
    const float available = axis == 0 ? own->rect().width : own->rect().height;
    const bool control = axis == 0 ? childControlWidth : childControlHeight;
    const LayoutAxis line = Axis(axis, spacing);

    if (isVertical != (axis == 1)) {
        for (size_t i = 0; i < children.size(); ++i) {
            const LayoutSlot slot = line.Across(sizes[i], available);
            // A size of -1 makes PlaceChild keep the child's own size.
            PlaceChild(*children[i], axis, slot.position, control ? slot.size : -1);
        }
        return;
    }
    line.Stack(sizes, available, slots);
    for (size_t i = 0; i < children.size(); ++i) {
        if (control) {
            PlaceChild(*children[i], axis, slots[i].position, slots[i].size);
        } else {
            // The child keeps its size and sits in its cell by the alignment.
            const float inCell = (slots[i].size - children[i]->sizeDelta()[axis]) * line.alignment;
            // With alignment 0.5, a child of 40 in a cell of 100 moves in by 30.
            PlaceChild(*children[i], axis, slots[i].position + inCell, -1);
        }
    }
}

} // namespace engine
