#pragma once

#include "engine/ui/LayoutGroup.h"

namespace engine {

// Children in a row or a column, with `spacing` between them. With childControl on an axis the
// group sets the children's sizes on it (from what they ask for); childForceExpand makes every
// child flexible on that axis, so they share the space left over.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float spacing = 0;
    bool childForceExpandWidth = true;
    bool childForceExpandHeight = true;
    bool childControlWidth = true;
    bool childControlHeight = true;

    void CalculateLayoutInput(int axis) override;
    void SetLayout(int axis) override;

protected:
    explicit HorizontalOrVerticalLayoutGroup(bool vertical) : isVertical(vertical) {}

private:
    LayoutSizes ChildSizes(const RectTransform& child, int axis) const;
    // What the children ask for along an axis, into `sizes`.
    const std::vector<RectTransform*>& GatherSizes(int axis);

    bool isVertical;
    // Kept from pass to pass, so that a warm layout allocates nothing.
    std::vector<LayoutSizes> sizes;
    std::vector<LayoutSlot> slots;
};

} // namespace engine
